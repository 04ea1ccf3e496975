#include "clock/HoraLineMain.h"

#include <QApplication>
#include <algorithm>

#include "messages/MessageIds.h"
#include "platform/KeptCopies.h"
#include "ui/FrmStart.h"
#include "ui/FrmTaal.h"
#include "ui/InterruptedSaves.h"
#include "ui/Settings.h"
#include "clock/ClkCom.h"
#include "clock/ClockContext.h"
#include "clock/FrmKlokken.h"
#include "clock/ClkLiveTest.h"
#include "clock/ClkTexts.h"
#include "clock/FrmClkEdit.h"
#include "clock/FrmSelectClkAct.h"
#include "clock/FrmSelectClkActCaptions.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/StoragePage.h"
#include "platform/Memory.h"
#include "platform/EventLoop.h"
#include "platform/PosixSerialPort.h"
#include "platform/SerialPorts.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/ProcessStart.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/ProgramSignals.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/StartProbe.h"
#include "platform/qt/StartStyle.h"

namespace clk {

std::unique_ptr<FrmKlokken> StartHoraLine(ClockContext& ctx) {
  model::Env& env = ctx.env;
  env.program = model::Program::Clock;
  const auto readSettings = [&] {
    ui::ReadSettings(env, ctx.settingsPath, *ctx.wd, [&] { return ui::ChooseLanguage(env); });
    ReadClkSettings(ctx.settingsPath, env.prj.ProjectFile, ctx.TimeSet, env.settingsHeld);
  };
  readSettings();
  model::WarnIfPageLacksLanguage(env);
  // The saves in place that did not end, named once the language is known, before any file is
  // read but the settings, which are read again where they were put back.
  const std::vector<std::string> putBack = ui::TellInterruptedSaves(env, platform::FindInterruptedSaves());
  if (std::find(putBack.begin(), putBack.end(), platform::KeptName(ctx.settingsPath)) != putBack.end()) readSettings();

  auto splash = std::make_unique<ui::FrmStart>();
  splash->setCursor(Qt::WaitCursor);
  platform::ShowWindow(*splash);
  splash->repaint();
  QApplication::processEvents();

  auto main = std::make_unique<FrmKlokken>(ctx);
  main->Load();
  AttachClkEditor(*main, ctx);
  FrmKlokken* w = main.get();
  main->SetTransfer([&ctx, w](bool send) { ShowClockTransfer(ctx, w, send); });
  splash.reset();
  platform::ShowWindow(*main);

  std::string stored = env.prj.ProjectFile;
  env.prj.ProjectFile.clear();
  // A stored project that is gone or is no project file: ask for one as without a setting.
  if (!stored.empty() && OpenClockProject(env, stored, true)) main->ShowProjectTexts();
  bool asked = false;
  while (env.prj.ProjectFile.empty()) {
    platform::Answer a = model::MsgBox(env, model::GetMsg(env, msg::YouMustFirstReadAVuvTrameloFile),
                                       platform::Buttons::OKCancel);
    if (a == platform::Answer::Cancel) return nullptr;
    asked = true;
    main->Commands().FileOpenVuv();
  }
  // Ended by a signal from now on, the program stores its settings as its close does.
  platform::ProgramSignals::OnEnd([&ctx] { StoreClockSettings(ctx); });
  if (asked) model::MsgBox(env, model::GetMsg(env, msg::YouCanNowUseTheDataOfTheTrameloFile));
  main->Commands().FileNew();
  main->DrawDayBands();
  ShowStartChooser(*main, env);
  main->ScrWeeks_Change();
  return main;
}

int RunHoraLine(int argc, char** argv) {
  platform::KeepFreedMemory();
  if (!platform::PrepareProcess("HoraLine275")) return 1;
  platform::FontWarmUp fonts;
  QApplication qapp(argc, argv);
  fonts.Wait();
  platform::StartStyle::Install();
  QApplication::setApplicationName("HoraLine275");
  // The start ends with the week on the screen and the start chooser over it.
  platform::StartProbe::InstallIfAsked(
      {platform::ObjectName(klokken::kWindow), platform::ObjectName(selectclkact::kWindow)});
  ClockContext ctx;
  platform::ProgramSignals programSignals;
  platform::QtUi ui([&] { return ctx.env.codePage; });
  platform::QtFileDialogs dialogs([&] { return ctx.env.codePage; });
  platform::ProcessWorkingDir wd;
  ctx.env.ui = &ui;
  ctx.dialogs = &dialogs;
  ctx.wd = &wd;
  ctx.settingsPath = ui::SettingsPath();
  std::unique_ptr<FrmKlokken> main = StartHoraLine(ctx);
  if (!main) return 0;
  // The live test has a link of its own for each press, on the port the settings name.
  main->SetLiveTest([&ctx](const ClkLine* line) {
    ui::FollowPresentPort(ctx.env, [&ctx] { return platform::PortsNow(ctx.settingsPath); });
    platform::RealEventLoop loop;
    platform::PosixSerialPort port(loop, [&ctx](int n) { return platform::DeviceForNow(ctx.settingsPath, n); });
    comm::Vantorix vx(loop, port, model::Program::Clock);
    return TestClockLine(vx, ctx.env, line);
  });
  return programSignals.Exec();
}

}  // namespace clk

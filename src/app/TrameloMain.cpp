#include "app/TrameloMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "app/FrmSelectAct.h"
#include "app/FrmTramelo.h"
#include "app/FrmTrameloCaptions.h"
#include "ui/AppContext.h"
#include "ui/FrmStart.h"
#include "ui/FrmTaal.h"
#include "ui/InterruptedSaves.h"
#include "app/MainScreen.h"
#include "ui/Settings.h"
#include "app/StoredProjectFiles.h"
#include "app/Editors.h"
#include "editors/FormInteractie.h"
#include "model/StoragePage.h"
#include "platform/KeptCopies.h"
#include "platform/Memory.h"
#include "platform/SystemInfo.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/ProcessStart.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/ProgramSignals.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/StartProbe.h"
#include "platform/qt/StartStyle.h"

namespace app {
namespace {

// Handles the events that follow a show until the window is exposed, and with that painted, or
// `limit` has passed; what the user types or clicks meanwhile waits for the next loop.
void PaintWhenExposed(QWidget& w, std::chrono::milliseconds limit) {
  QWindow* window = w.windowHandle();
  if (!window) return;
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer wake;  // a wait for more events ends at the limit even when none come
  wake.setSingleShot(true);
  wake.start(limit);
  while (!window->isExposed() && elapsed.elapsed() < limit.count())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

// The project file named on the command line, a relative name taken from the folder the program
// was started in; empty when none is named.
std::string StartPath(const std::vector<std::string>& args, const std::string& startDir) {
  std::string path = CommandLinePath(args);
  if (!path.empty() && path.front() != '/' && !startDir.empty()) path = startDir + "/" + path;
  return path;
}

}  // namespace

std::unique_ptr<FrmTramelo> StartTramelo(ui::AppContext& ctx, const std::vector<std::string>& args,
                                         const std::string& startDir) {
  const auto readSettings = [&] {
    ui::ReadSettings(ctx.env, ctx.settingsPath, *ctx.wd, [&] { return ui::ChooseLanguage(ctx.env); });
  };
  readSettings();
  // Ended by a signal from now on, the program stores its settings as its close does.
  platform::ProgramSignals::OnEnd(
      [&ctx] { ui::StoreSettings(ctx.env, ctx.settingsPath, *ctx.wd, ctx.settingsNotStoredSaid); });
  model::WarnIfPageLacksLanguage(ctx.env);
  const std::string path = StartPath(args, startDir);
  // The saves in place that did not end, named once the language is known; the project named on
  // the command line names its own as it is opened. Settings put back are read again.
  const std::vector<std::string> putBack = ui::TellInterruptedSaves(ctx.env, platform::FindInterruptedSaves(), {path});
  if (std::find(putBack.begin(), putBack.end(), platform::KeptName(ctx.settingsPath)) != putBack.end()) readSettings();

  auto splash = std::make_unique<ui::FrmStart>();
  splash->setCursor(Qt::WaitCursor);
  platform::ShowWindow(*splash);
  splash->repaint();
  QApplication::processEvents();

  auto main = std::make_unique<FrmTramelo>(ctx);
  main->Load();
  if (ctx.env.ui) ctx.env.ui->SetBusy(true);
  splash.reset();
  // Without a project named, the window's first paint shows all the start shows.
  if (path.empty()) platform::StartProbe::Shown(*main);
  platform::ShowWindow(*main);
  // The main window is on the screen before a project given is read into it (its questions and
  // problems come over it), or the start dialog is built over it.
  PaintWhenExposed(*main, std::chrono::milliseconds(200));
  // A file that cannot be read has been reported by the reader, and one the user chose not to open
  // (it is open in another program) was asked about: go on as without one.
  bool opened = false;
  if (!path.empty()) {
    opened = main->Commands().OpenAtStart(path);
    platform::StartProbe::Shown(*main);
  }
  if (ctx.env.ui) ctx.env.ui->SetBusy(false);
  if (!opened) ShowStartDialog(ctx, *main);
  return main;
}

int RunTramelo(int argc, char** argv) {
  platform::KeepFreedMemory();
  if (!platform::PrepareProcess("Tramelo275")) return 1;
  platform::FontWarmUp fonts;
  QApplication qapp(argc, argv);
  fonts.Wait();
  platform::StartStyle::Install();
  QApplication::setApplicationName("Tramelo275");
  platform::StartProbe::InstallIfAsked({platform::ObjectName(mainwindow::kWindow)}, true);
  ui::AppContext ctx;
  platform::ProgramSignals programSignals;
  platform::QtUi ui([&] { return ctx.env.codePage; });
  platform::QtFileDialogs dialogs([&] { return ctx.env.codePage; });
  platform::QtHelpViewer help;
  platform::ProcessWorkingDir wd;
  StoredProjectFiles files;
  ctx.env.ui = &ui;
  ctx.dialogs = &dialogs;
  ctx.help = &help;
  ctx.wd = &wd;
  ctx.files = &files;
  ctx.settingsPath = ui::SettingsPath();
  ctx.ports = [&ctx] { return platform::PortsNow(ctx.settingsPath); };
  std::string dir = platform::ProgramDirectory();
  ctx.helpDirs = {dir, dir + "/../share/tramelo", dir + "/help"};

  const std::string startDir = wd.Get();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Editors register themselves with the dispatcher by kind; a kind without one only beeps.
  editors::FormInteractie dispatcher(ctx);
  editors::RegisterEditors(dispatcher);
  ctx.editFunctionDialog = [&](int kind, int index) {
    return dispatcher.EditFunctionDialog(int16_t(kind), int16_t(index));
  };
  ctx.itemEditors = &dispatcher;
  ctx.newFunctionDialog = [&](int kind) { return dispatcher.NewItem(int16_t(kind)); };
  std::unique_ptr<FrmTramelo> main = StartTramelo(ctx, args, startDir);
  dispatcher.SetMainWindow(main.get());
  const int result = programSignals.Exec();
  ctx.editFunctionDialog = nullptr;
  ctx.itemEditors = nullptr;
  ctx.newFunctionDialog = nullptr;
  return result;
}

}  // namespace app

// The windows of both programs in each language: every caption fits its control. With TRAMELO_SHOTS naming a folder, the windows are saved there as
// pictures to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/AppDoubles.h"
#include "app/FrmTramelo.h"
#include "app/TrameloMain.h"
#include "clock/ClockContext.h"
#include "clock/FrmClkEdit.h"
#include "clock/FrmKlokken.h"
#include "clock/FrmSelectClkAct.h"
#include "editors/Editors.h"
#include "editors/FormInteractie.h"
#include "lists/FrmList.h"
#include "lists/FrmOutput.h"
#include "model/Codes.h"
#include "model/Models.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "platform/qt/Modal.h"
#include "support/CaptionFit.h"
#include "support/TestApplication.h"

namespace {

struct Language {
  int32_t base;
  const char* name;
};

class TranslatedWindows : public ::testing::TestWithParam<Language>, protected testsupport::AppDoubles {
 protected:
  void SetUp() override {
    testsupport::App();
    platform::SetModalHandler([this](QDialog& d) {
      if (steps.empty()) {
        ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
        return int(QDialog::Rejected);
      }
      auto step = std::move(steps.front());
      steps.erase(steps.begin());
      step(d);
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override {
    main.reset();
    platform::SetModalHandler(nullptr);
    EXPECT_TRUE(steps.empty());
  }

  // Checks the window's captions and saves its picture as <window>-<language>.png.
  void Look(QWidget& w, const std::string& suffix = "") {
    w.show();
    QApplication::processEvents();
    for (const std::string& c : testsupport::CutCaptions(w))
      ADD_FAILURE() << GetParam().name << " " << w.objectName().toStdString() << ": " << c;
    if (const char* dir = std::getenv("TRAMELO_SHOTS"))
      w.grab().save(QString("%1/%2%3-%4.png")
                        .arg(dir, w.objectName(), QString::fromStdString(suffix), GetParam().name));
  }

  std::vector<std::function<void(QDialog&)>> steps;
  std::unique_ptr<app::FrmTramelo> main;
};

TEST_P(TranslatedWindows, CaptionsFitTheirControls) {
  const int32_t base = GetParam().base;
  dir.Write("Tramelo.ini", "[Global]\nLanguage=" + std::to_string(base) + "\n");
  steps.push_back([&](QDialog& d) { Look(d); });  // the start dialog; closing it keeps a new project
  main = app::StartTramelo(ctx, {}, "/p");
  ASSERT_TRUE(main);
  ASSERT_EQ(ctx.env.prj.Options.LanguageBase, base);
  main->resize(820, 560);
  main->show();
  Look(*main);

  steps.push_back([&](QDialog& d) {
    auto* tabs = testsupport::Child<QTabWidget>(d, "TabOption");
    for (int page = 0; tabs && page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      Look(d, "_" + std::to_string(page));
    }
  });
  main->Tlb_ButtonClick("Opt");

  steps.push_back([&](QDialog& d) { Look(d); });
  main->FilePrint();

  // A new project in the language, with a relay module whose first output is named.
  model::NewProject(ctx.env, 19200, base);
  model::SetSystemModel(ctx.env, model::sysmodel::Nuvelo);
  model::FillTextTables(ctx.env);
  model::OutputModuleRecord& m = ctx.env.prj.OutputModules[5];
  m.Name = "Hall";
  m.Type = model::otype::Relay;
  m.Address = 3;
  m.Channel[0].Name = "Ceiling";
  m.Channel[0].Room = 2;
  m.Channel[0].Icon = model::icon::Light;
  steps.push_back([&](QDialog& d) { Look(d); });
  lists::OutputEditorState state;
  lists::ShowOutputModuleEditor(ctx.env, state, {}, 5, 5, 5, main.get());

  // The list window in each of its modes, with the group the main window's menu opens.
  const std::pair<int, int> lists[] = {{lists::mode::Outputs, 5}, {lists::mode::Interfaces, 6},
                                       {lists::mode::Functions, 8}, {lists::mode::Rooms, 101}};
  for (const auto& [mode, group] : lists) {
    lists::FrmList list(ctx, nullptr, nullptr, main.get());
    list.SetMode(mode);
    list.CreateList(group);
    // The live-test panel of a switched output, with the button its first report brings.
    list.SetNewOCXFnc(model::fnc::Switch, 0, 25);
    testsupport::Child<QWidget>(list, "CmdFncOn")->show();
    Look(list, "_" + std::to_string(mode));
  }
}

TEST_P(TranslatedWindows, FlagAndRoomEditorsFit) {
  const int32_t base = GetParam().base;
  ctx.env.prj.Options.LanguageBase = base;
  model::FillTextTables(ctx.env);
  model::NewProject(ctx.env, 19200, base);
  ctx.env.prj.Flags[0].Name = "Night";
  ctx.env.prj.Modules[2].Name = "Screen";  // a screen interface shows the flag's room and icon
  ctx.env.prj.Modules[2].Type = model::itype::Palven;
  editors::FormInteractie dispatcher(ctx);
  editors::RegisterEditors(dispatcher);
  steps.push_back([&](QDialog& d) { Look(d); });
  dispatcher.EditFunctionDialog(model::fnc::Flag, 0);
  steps.push_back([&](QDialog& d) { Look(d); });
  dispatcher.EditFunctionDialog(model::fnc::Room, 1);
}

TEST_P(TranslatedWindows, ClockWindowsFit) {
  clk::ClockContext clock;
  clock.env.ui = &ui;
  clock.dialogs = &dialogs;
  clock.wd = &wd;
  clock.settingsPath = dir / "Tramelo.ini";
  clock.env.program = model::Program::Clock;
  model::SetSystemModel(clock.env, model::sysmodel::Miralex);
  clock.env.prj.Options.LanguageBase = GetParam().base;
  clk::FrmKlokken week(clock);
  week.Load();
  week.resize(900, 640);
  Look(week);
  clk::AttachClkEditor(week, clock);
  steps.push_back([&](QDialog& d) { Look(d); });  // the clock-line dialog of a new line
  week.mmuNieuw_Click(0);
  clk::FrmSelectClkAct start(week, clock.env);
  Look(start);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindows,
                         ::testing::Values(Language{0, "en"}, Language{10000, "nl"}, Language{20000, "fr"},
                                           Language{30000, "de"}, Language{40000, "es"}, Language{50000, "it"},
                                           Language{60000, "pt"}, Language{5000, "he"}, Language{15000, "hu"},
                                           Language{25000, "ru"}, Language{35000, "zh"}, Language{45000, "lv"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

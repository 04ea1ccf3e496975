#include "WindowWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <map>

#include "ui/FrmStart.h"
#include "ui/FrmTaal.h"
#include "app/TrameloMain.h"
#include "centraltables/TableBlock.h"
#include "clock/ClockContext.h"
#include "clock/FrmClkEdit.h"
#include "clock/FrmKlokken.h"
#include "clock/FrmSelectClkAct.h"
#include "app/Editors.h"
#include "app/FrmSelectActCaptions.h"
#include "app/OptionsDialog.h"
#include "app/Windows.h"
#include "clock/FrmClkEditCaptions.h"
#include "clock/FrmKlokkenCaptions.h"
#include "clock/FrmSelectClkActCaptions.h"
#include "editors/DispmsgEditor.h"
#include "editors/FncSelectorRow.h"
#include "editors/FrmCondCaptions.h"
#include "editors/FrmGenMoodCaptions.h"
#include "editors/FrmLocMoodCaptions.h"
#include "editors/FrmNameCaptions.h"
#include "editors/FrmRoomCaptions.h"
#include "editors/TwoFunctionEditor.h"
#include "link/FrmComCaptions.h"
#include "link/FrmCom.h"
#include "link/Vantorix.h"
#include "lists/FrmList.h"
#include "lists/FrmListCaptions.h"
#include "lists/FrmOutput.h"
#include "lists/FrmOutputCaptions.h"
#include "clock/WeekPicture.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "model/Fixtures.h"
#include "modules/FrmPalvenCaptions.h"
#include "modules/FrmTouchDef.h"
#include "modules/FrmTvCaptions.h"
#include "modules/PalvenOpener.h"
#include "modules/TouchDefView.h"
#include "peers/MemoryLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/qt/Modal.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/TextQt.h"
#include "print/FrmPrintCaptions.h"
#include "print/FrmPrinting.h"
#include "print/FrmPrintingCaptions.h"
#include "projectfile/ProjectFile.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "ui/FrmStartControls.h"
#include "ui/FrmTaalControls.h"

namespace windowwalk {

using testsupport::Child;

void Walk::SetUp() {
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_CTYPE");
  ::setenv("LANG", "C.UTF-8", 1);
  testsupport::App();
  editors::RegisterEditors(dispatcher);
  platform::SetModalHandler([this](QDialog& d) {
    if (steps_.empty()) {
      ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
      return int(QDialog::Rejected);
    }
    auto step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    step(d);
    return d.result();
  });
}

QWidget* ActiveFocus(QWidget& w) {
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
  return QApplication::focusWidget();
}
void Walk::See(QWidget& w, const std::string& state) {
  seen_.insert(w.objectName().toStdString());
  if (auto* editor = qobject_cast<editors::EditorForm*>(&w)) seenKinds_.insert(editor->NewFnc);
  Look(w, state);
}

void ShownWalk::Look(QWidget& w, const std::string& state) {
  if (Is(w, kRowHost)) return;
  if (w.isVisible()) return Check(w, state);
  if (auto* dialog = qobject_cast<QDialog*>(&w); dialog && !Is(w, print::printing::kWindow)) {
    Then([this, state](QDialog& d) { Check(d, state); });
    platform::ShowModal(*dialog);
    return;
  }
  if (Is(w, print::printing::kWindow)) w.show();
  else platform::ShowWindow(w);
  Check(w, state);
}

void Walk::CheckEveryListedWindowWasSeen() const {
  std::set<std::string> listed = {std::string(kRowHost.Name())};
  std::set<int16_t> editorKinds;
  for (const app::WindowEntry& entry : app::Windows()) {
    const std::string name(entry.name.Name());
    listed.insert(name);
    EXPECT_TRUE(seen_.count(name)) << name << " is listed but the walk never opens it";
    if (!entry.editor) continue;
    for (int16_t kind : entry.kinds) {
      editorKinds.insert(kind);
      EXPECT_TRUE(seenKinds_.count(kind)) << name << " was never opened for kind " << kind;
    }
  }
  for (const std::string& name : seen_) EXPECT_TRUE(listed.count(name)) << name << " is not in the list of windows";
  const std::vector<int16_t> registered = dispatcher.Kinds();
  EXPECT_EQ(std::set<int16_t>(registered.begin(), registered.end()), editorKinds);
}

void Walk::TearDown() {
  main.reset();
  platform::SetModalHandler(nullptr);
  EXPECT_TRUE(steps_.empty());
}

void SmallProject(model::Env& env, int32_t base) {
  using namespace model;
  NewProject(env, 19200, base);
  SetSystemModel(env, sysmodel::Nuvelo);
  FillTextTables(env);
  Project& prj = env.prj;
  OutputModuleRecord& relays = modeltest::PutOutputModule(prj, 5, otype::Relay, 3, "Hall");
  modeltest::PutChannel(relays, 0, "Ceiling", 2, icon::Light);
  modeltest::PutChannel(relays, 1, "Garden lamp", 1, icon::Light);
  modeltest::PutChannel(modeltest::PutOutputModule(prj, 6, otype::Dimmer, 1, "Lounge"), 0, "Spots", 2, icon::Light);
  modeltest::PutChannel(modeltest::PutOutputModule(prj, 7, otype::CoraviaMotor, 4, "Blinds"), 0, "South", 1);
  prj.Modules[2].Name = "Hall screen";
  prj.Modules[2].Type = itype::Palven;
  prj.Modules[7].Name = "Hall panel";
  prj.Modules[7].Type = itype::Panel4;
  prj.Sensors[0].Name = "Lounge";
  prj.Sensors[0].SensorSettings[0] = 1;  // a temperature sensor that heats
  prj.Sensors[0].SensorSettings[4] = 50;
  prj.Processes[0].Name = "Watch";
  prj.IfThenElses[0].Name = "Choice";
  prj.TimedFncs[0].Name = "Stairs";
  prj.Motors[0].Name = "Blinds up";
  prj.Fans[0].Name = "Bathroom";
  prj.Transparents[0].Name = "Pass";
  prj.LocalMoods[0].Name = "Welcome";
  prj.TimedLocalMoods[0].Name = "Evening";
  prj.GeneralMoods[0].Name = "All off";
  prj.Conditions[0].Name = "Dark";
  prj.DisplayMessages[0].Name = "Doorbell";
  prj.Flags[0].Name = "Nightfall";
  for (int i = 0; i < 3; ++i) {
    prj.TvPresets.Name[size_t(i)] = "TV " + std::to_string(i + 1);
    prj.TvPresets.FreqCode[size_t(i)] = int16_t(1394 + 100 * i);
    prj.RadioPresets.Name[size_t(i)] = "Radio " + std::to_string(i + 1);
    prj.DoorPresets.Name[size_t(i)] = "Door " + std::to_string(i + 1);
  }
}

namespace {

// Shows the dialog on each page of its tab strip `name`; returns the strip (null where the dialog
// has none).
QTabWidget* SeeEachTab(Walk& w, QDialog& d, const char* name) {
  auto* tabs = Child<QTabWidget>(d, name);
  for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    w.See(d, "_" + std::to_string(tab));
  }
  return tabs;
}

// A new project made in the page the settings gave: its default names are the block's texts,
// whole, and a save and an open give them back byte for byte.
void NewProjectKeepsItsNames(Walk& w) {
  model::Env& env = w.env();
  model::NewProject(env, 19200, env.prj.Options.LanguageBase);
  model::SetSystemModel(env, model::sysmodel::Nuvelo);
  const model::MessageCatalog& texts = model::MessageCatalog::Builtin(model::Program::Configuration);
  const auto shown = [&](int msg) {
    std::string text = texts.Text(env.prj.Options.LanguageBase, msg::FromNumber(msg));
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  for (int room = 0; room < 5; ++room)
    EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Rooms[size_t(room)].Name.RightTrimmed()), shown(1060 + room))
        << "room " << room;
  const model::Project made = env.prj;
  const platform::CodePage page = env.codePage;
  const std::string path = w.dir / "new.vuv";
  ASSERT_TRUE(projectfile::SaveProjectFile(env, path));
  model::NewProject(env, 19200, 0);
  ASSERT_TRUE(projectfile::OpenProjectFile(env, path));
  EXPECT_EQ(env.codePage, page);
  for (size_t i = 0; i < made.Rooms.size(); ++i) EXPECT_EQ(env.prj.Rooms[i].Name.View(), made.Rooms[i].Name.View());
  for (size_t i = 0; i < made.Modules.size(); ++i)
    EXPECT_EQ(env.prj.Modules[i].Name.View(), made.Modules[i].Name.View());
}

// The configuration program: settings in the language, the start dialog, the main window.
void MainWindow(Walk& w) {
  const int32_t base = w.GetParam().base;
  // No code page named: a desktop in the plain C locale, as a new user has it.
  w.dir.Write("Tramelo.ini", "[Global]\nLanguage=" + std::to_string(base) + "\n");
  w.Then([&w](QDialog& d) { w.See(d); });  // the start dialog; closing it keeps a new project
  w.main = app::StartTramelo(w.ctx, {}, "/p");
  ASSERT_TRUE(w.main);
  ASSERT_EQ(w.env().prj.Options.LanguageBase, base);
  NewProjectKeepsItsNames(w);
  SmallProject(w.env(), base);
  w.Arrange(*w.main, 820, 560);
  w.See(*w.main);
  w.main->View_Click();  // the tree of outputs and their users
  w.See(*w.main, "_tree");
  w.main->View_Click();
}

void Options(Walk& w) {
  w.Then([&w](QDialog& d) {
    QTabWidget* tabs = SeeEachTab(w, d, "TabOption");
    // A heating and a cooling type show their cycle texts.
    tabs->setCurrentIndex(2);
    for (const char* list : {"CmbHeat", "CmbCool"})
      if (auto* c = Child<QComboBox>(d, list); c && c->count() > 1) c->setCurrentIndex(1);
    w.See(d, "_2cycles");
  });
  w.main->Tlb_ButtonClick("Opt");
  // Without a touch screen the presets button is off and a label says why.
  model::ModuleRecord& screen = w.env().prj.Modules[2];
  const int16_t type = screen.Type;
  screen.Type = 0;
  w.Then([&w](QDialog& d) {
    if (auto* tabs = Child<QTabWidget>(d, "TabOption")) tabs->setCurrentIndex(4);
    w.See(d, "_4noscreen");
  });
  w.main->Tlb_ButtonClick("Opt");
  screen.Type = type;
}

void Print(Walk& w) {
  w.Then([&w](QDialog& d) { w.See(d); });
  w.main->FilePrint();
  print::FrmPrinting box(w.env());
  box.SetText(platform::ToQt(w.env().codePage, model::GetMsg(w.env(), msg::PleaseWait)));
  w.See(box);
}

void Splash(Walk& w) {
  ui::FrmStart splash;
  w.See(splash);
  ui::FrmTaal language(w.env());
  w.Then([&w](QDialog& d) { w.See(d); });
  platform::ShowModal(language);  // as the program shows it
}

// The transfer dialog on a line that nothing answers, in each of its modes.
void Transfer(Walk& w) {
  platform::VirtualEventLoop loop;
  peers::MemoryLine line(loop);
  auto blocks = std::make_unique<centraltables::TableBlocks>();
  const auto services = [&](bool clock) {
    comm::TransferServices s{loop, line.Port(), comm::PlaceholderLoginConstants()};
    s.portLabel = [](int n) { return "COM" + std::to_string(n) + " (ttyUSB" + std::to_string(n - 1) + ")"; };
    if (clock)
      s.clock = comm::ClockTransferCommands{[](comm::TransferJob&, bool, bool) { return uint16_t(0); },
                                            [](comm::TransferJob&, bool) { return uint16_t(0); }, true};
    return s;
  };
  for (const char* mode : {"ALL", "CLKTRANS", "CLKRCV"}) {
    comm::FrmCom com(w.env(), *blocks, services(mode[0] == 'C'), mode, w.main.get());
    w.See(com, std::string("_") + mode);
  }
}

void OutputEditor(Walk& w) {
  lists::OutputEditorState state;
  for (int slot : {5, 6, 7}) {  // relay, dimmer, motor
    w.Then([&w, slot](QDialog& d) { w.See(d, "_" + std::to_string(slot)); });
    lists::ShowOutputModuleEditor(w.env(), state, {}, 5, slot, slot, w.main.get());
  }
}

// The list window in each mode and group, and its live-test panel waiting for the unit, showing
// its report, saying that its port was lost, that the user may not open it, and that the computer
// has no serial port.
void Lists(Walk& w) {
  // The groups shown in each of the list window's modes; the modes are the list of windows' own.
  const std::map<int, std::vector<int>> groupsOf = {{lists::mode::Outputs, {5, 2, 3, 4}},
                                                    {lists::mode::Interfaces, {6, 8}},
                                                    {lists::mode::Functions, {8, 15, 3}},
                                                    {lists::mode::Rooms, {101}}};
  platform::VirtualEventLoop loop;
  peers::MemoryLine line(loop);
  peers::SimulatedLiveUnit unit(loop, line.Peer());
  unit.states[{1, 25}] = 255;
  comm::Vantorix live(loop, line.Port());
  for (int16_t mode : app::WindowNamed(lists::listwindow::kWindow).kinds) {
    const auto groups = groupsOf.find(mode);
    if (groups == groupsOf.end()) {
      ADD_FAILURE() << "The walk shows no group of the list window's mode " << mode;
      continue;
    }
    lists::FrmList list(w.ctx, nullptr, nullptr, w.main.get());
    list.SetMode(mode);
    for (int group : groups->second) {
      list.CreateList(group);
      w.See(list, "_" + std::to_string(mode) + "_" + std::to_string(group));
    }
  }
  lists::FrmList list(w.ctx, nullptr, &live, w.main.get());
  list.SetMode(lists::mode::Outputs);
  list.CreateList(2);
  list.SetNewOCXFnc(model::fnc::Switch, 0, 25);
  w.See(list, "_waiting");
  unit.SendReport(1, 25, 255);
  loop.RunUntil([] { return false; }, loop.Now() + platform::Millis(50));
  w.See(list, "_report");
  line.FailAfter(0);  // the adapter unplugged, and not back
  line.FailOpen(platform::PortError::NoSuchPort);
  list.SetNewOCXFnc(model::fnc::Switch, 0, 26);
  w.See(list, "_portLost");
  line.FailOpen(platform::PortError::NoPermission);
  list.SetNewOCXFnc(model::fnc::Switch, 0, 25);
  w.See(list, "_noPermission");

  peers::MemoryLine none(loop);
  comm::Vantorix noPort(loop, none.Port());
  lists::FrmList first(w.ctx, nullptr, &noPort, w.main.get());  // the port never opens
  first.SetMode(lists::mode::Outputs);
  first.CreateList(2);
  none.FailAfter(0);
  none.FailOpen(platform::PortError::NoPorts);
  first.SetNewOCXFnc(model::fnc::Switch, 0, 25);
  w.See(first, "_noPorts");
}

// The flag editor with and without a screen interface (which adds its room and icon), the room editor.
void NameAndRoom(Walk& w) {
  w.Edit(model::fnc::Flag, 0, [&w](QDialog& d) { w.See(d, "_screen"); });
  const model::Text<50> screen = w.env().prj.Modules[2].Name;
  w.env().prj.Modules[2].Name = model::NotUsedName;
  w.Edit(model::fnc::Flag, 0);
  w.env().prj.Modules[2].Name = screen;
  w.Edit(model::fnc::Room, 2);
}

// The touch-screen editor of the screen at bus address 2: its room list, an item list, and the
// media kind's groups.
void Screen(Walk& w) {
  modules::PalvenSession session;
  w.Then([&w](QDialog& d) {
    w.See(d, "_rooms");
    auto* rooms = Child<QTreeWidget>(d, "ListRoom");
    testsupport::ClickItem(*rooms, 1);  // room 2, where the lights are
    if (auto* b = d.findChild<QPushButton*>("CmdRoom")) b->click();
    w.See(d, "_items");
    if (auto* kind = d.findChild<QAbstractButton*>("IconChk_3")) kind->click();
    w.See(d, "_media");
  });
  modules::CmdPalvenClick(w.env(), w.dispatcher, session, 2, 2);
}

void Presets(Walk& w) {
  w.Edit(model::fnc::TvPreset, 0, [&w](QDialog& d) { SeeEachTab(w, d, "TabTV"); });
}

// The editor of each function kind, mood, condition and message, as it opens; the general mood
// on each of its pages.
void FunctionEditors(Walk& w) {
  namespace fnc = model::fnc;
  const platform::WindowName windows[] = {editors::twofunction::kWindow, editors::dispmsg::kWindow,
                                          editors::locmood::kWindow, editors::cond::kWindow};
  for (platform::WindowName window : windows)
    for (int16_t kind : app::WindowNamed(window).kinds)
      w.Edit(kind, 0, [&w, kind](QDialog& d) { w.See(d, "_" + std::to_string(kind)); });
  w.Edit(fnc::GeneralMood, 0, [&w](QDialog& d) { SeeEachTab(w, d, "fraOutput"); });
}

// The input-module editor on a module of each kind of page: keys (panel and screen), sensors,
// security zones, audio zones, the telephone interface's ID code.
void InputModules(Walk& w) {
  namespace itype = model::itype;
  const struct {
    int address;
    int16_t type;
  } extra[] = {{10, itype::AnalogInput}, {12, itype::AudioAccess}, {14, itype::AlarmPanel}, {16, itype::Telephone}};
  for (const auto& e : extra) {
    w.env().prj.Modules[size_t(e.address)].Name = "Module";
    w.env().prj.Modules[size_t(e.address)].Type = e.type;
  }
  for (int address : {7, 2, 10, 12, 14, 16}) {
    w.Then([&w, address](QDialog& d) { w.See(d, "_" + std::to_string(address)); });
    modules::ShowInputModuleEditor(w.ctx, &w.dispatcher, 100, address);
  }
  for (const auto& e : extra) {
    w.env().prj.Modules[size_t(e.address)].Name = model::NotUsedName;
    w.env().prj.Modules[size_t(e.address)].Type = 0;
  }
}

// The function row that the editors share, on a window of its own, with long level texts: an
// alternating row on a sensor's setting, a dimmer and the buzzer.
void FunctionRow(Walk& w) {
  QDialog host;
  host.setObjectName(platform::ObjectName(kRowHost));
  host.resize((editors::kFncRowRight + 120) / 15, 900 / 15);
  editors::FncSelectorRow row(w.env(), host, 0, 240);
  const model::FncRef refs[] = {{model::fnc::SensorFunctions, 91, 0, 3, 0},
                                {model::fnc::Dimming, 0x35, 25, 255, 0},
                                {model::fnc::Buzzer, 0, 1, 255, 0}};
  for (const model::FncRef& ref : refs) {
    row.Selector().SetTarget(model::fnc::IfThenElse, 0, 0);
    editors::WriteSelectorRow(row.Selector(), ref);
    w.See(host, "_" + std::to_string(ref.Fnc));
  }
}

// The clock program: the week with a line selected, the clock-line dialog of a new line, of a
// line that repeats and of a workday line, the start chooser.
void ClockWindows(Walk& w) {
  clk::ClockContext clock;
  clock.env.ui = &w.ui;
  clock.dialogs = &w.dialogs;
  clock.wd = &w.wd;
  clock.settingsPath = w.dir / "Tramelo.ini";
  clock.env.program = model::Program::Clock;
  clock.env.codePage = w.env().codePage;  // from the same settings
  SmallProject(clock.env, w.GetParam().base);
  clk::FrmKlokken week(clock);
  week.Load();
  w.Arrange(week, 900, 640);
  w.See(week);
  const clk::Moment now = clock.Now();
  clk::ClkLine& line = clock.state.ClkLines[0];
  clk::SetClkDate(line, now);
  line.Hour = 12;
  line.Table = 0;
  line.RepeatUnit = 2;
  line.RepeatCount = 3;
  line.ClkFnc = {model::fnc::Switch, 0, 25, 255, 0};
  week.ScrWeeks_Change();
  const QRect marker = clk::MarkerRect(week.View().Klok[0]);
  week.Pic_MouseDown(1, 0, marker.center().x(), marker.center().y());
  week.Pic_MouseUp(1, 0, marker.center().x(), marker.center().y());
  w.See(week, "_selected");
  clk::AttachClkEditor(week, clock);
  w.Then([&w](QDialog& d) { w.See(d, "_repeat"); });
  week.mmuEditProp_Click();
  line.Table = 1;  // a workday line: neither date nor repeat
  w.Then([&w](QDialog& d) { w.See(d, "_work"); });
  week.mmuEditProp_Click();
  line.Table = 0;
  w.Then([&w](QDialog& d) { w.See(d); });  // a new line
  week.mmuNieuw_Click(0);
  clk::FrmSelectClkAct start(week, clock.env);
  w.See(start);
}

struct WindowBuilder {
  std::vector<platform::WindowName> windows;  // what the builder opens
  void (*open)(Walk&);
};

// Every window of both programs; a window that lands adds its line here, in the order the
// configuration program's windows need (the main window first).
const WindowBuilder kWindows[] = {
    {{app::selectact::kWindow, app::mainwindow::kWindow}, MainWindow},
    {{app::options::kWindow}, Options},
    {{print::printdialog::kWindow, print::printing::kWindow}, Print},
    {{ui::start::kWindow, ui::taal::kWindow}, Splash},
    {{comm::frmcom::kWindow}, Transfer},
    {{lists::output::kWindow}, OutputEditor},
    {{lists::listwindow::kWindow}, Lists},
    {{editors::flagname::kWindow, editors::room::kWindow}, NameAndRoom},
    {{modules::palven::kWindow}, Screen},
    {{modules::tv::kWindow}, Presets},
    {{editors::twofunction::kWindow, editors::dispmsg::kWindow, editors::locmood::kWindow, editors::cond::kWindow,
      editors::genmood::kWindow},
     FunctionEditors},
    {{modules::touchdef::kWindow}, InputModules},
    {{kRowHost}, FunctionRow},
    {{clk::klokken::kWindow, clk::clkedit::kWindow, clk::selectclkact::kWindow}, ClockWindows},
};

std::string NamesOf(const std::vector<platform::WindowName>& windows) {
  std::string names;
  for (platform::WindowName w : windows) names += (names.empty() ? "" : ", ") + std::string(w.Name());
  return names;
}

}  // namespace

void OpenEveryWindow(Walk& w) {
  for (const WindowBuilder& b : kWindows) {
    SCOPED_TRACE(NamesOf(b.windows));
    b.open(w);
    if (::testing::Test::HasFatalFailure()) return;
  }
  w.CheckEveryListedWindowWasSeen();
}

}  // namespace windowwalk

#include "lists/FrmList.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QFocusEvent>
#include <QTableWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include "platform/qt/ScreenFit.h"

#include "editors/FncSelector.h"
#include "link/PortOpen.h"
#include "link/Vantorix.h"
#include "model/ProjectSetup.h"
#include "model/Slots.h"
#include "platform/qt/Modal.h"
#include "model/TextTables.h"
#include "peers/MemoryLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/EventLoop.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"

using testsupport::Child;
using testsupport::KeyToFocus;

namespace {

// Creates a flag named "New flag" in the first free slot, as the flag editor's OK would.
struct FlagEditors : editors::ItemEditors {
  model::Env& env;
  explicit FlagEditors(model::Env& e) : env(e) {}
  int NewItem(int16_t kind) override {
    const int16_t slot = model::FindFreeSlot(env, kind, true);
    if (slot >= 0) env.prj.Flags[size_t(slot)].Name = "New flag";
    made = slot;
    return slot;
  }
  void EditItem(int16_t, int16_t) override { ++edits; }
  int edits = 0;
  int made = -1;
};

// A list window's surroundings: the text tables filled and the boxes scripted.
struct FrmList : ::testing::Test {
  QApplication& app = testsupport::App();
  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  model::Env& env = ctx.env;
  FrmList() {
    env.ui = &ui;
    model::FillTextTables(env);
  }
  // New, with its menu choosing item `choice` (as QMenu::exec, the item has triggered before it
  // returns) and the editor that opens ended by `button`; none: its close box. The windows that
  // opened come back, and `offered` holds the menu's shown items.
  QStringList NewFromMenu(lists::FrmList& list, const char* choice, const char* button) {
    list.popup = [&](QMenu& m) -> QAction* {
      offered.clear();
      for (QAction* a : m.actions())
        if (a->isVisible()) offered << a->text() + (a->isEnabled() ? "" : " [disabled]");
      QAction* chosen = m.findChild<QAction*>(choice);
      chosen->trigger();
      return chosen;
    };
    QStringList opened;
    platform::SetModalHandler([&](QDialog& d) {
      opened << d.objectName();
      if (!button) return int(QDialog::Rejected);
      d.show();
      Child<QPushButton>(d, button)->click();
      return d.result();
    });
    Child<QPushButton>(list, "cmdListNew")->click();
    platform::SetModalHandler(nullptr);
    return opened;
  }
  QStringList offered;
  // The list of functions open on its flags, the first of them named `names`.
  std::unique_ptr<lists::FrmList> ShownFlagList(editors::ItemEditors& editors,
                                                std::initializer_list<const char*> names = {}) {
    int flag = 1;
    for (const char* name : names) env.prj.Flags[size_t(flag++)].Name = name;
    auto list = std::make_unique<lists::FrmList>(ctx, &editors, nullptr);
    list->SetMode(lists::mode::Functions);
    list->CreateList(15);
    list->show();
    return list;
  }
};

// A port the user may not open: the panel waits as ever, and under the window's frames it says
// why, in the transfer dialog's words, the window taller by what the words need; once the port
// opens the words and the room go.
TEST_F(FrmList, APortTheUserMayNotOpenSaysWhyUnderTheFramesUntilItOpens) {
  platform::VirtualEventLoop loop;
  peers::MemoryLine line(loop);
  peers::SimulatedLiveUnit unit(loop, line.Peer());
  comm::Vantorix live(loop, line.Port());
  env.IniComPort = 1;
  env.prj.Options.LinkBaudrate = 19200;
  line.FailOpen(platform::PortError::NoPermission);
  lists::FrmList list(ctx, nullptr, &live);
  list.SetMode(lists::mode::Outputs);
  list.CreateList(2);
  list.show();
  const int height = list.height();
  line.FailOpen(platform::PortError::NoPermission);
  list.SetNewOCXFnc(model::fnc::Switch, 0, 1);
  auto* why = Child<QLabel>(list, "LblPortProblem");
  EXPECT_TRUE(why->isVisible());
  EXPECT_EQ(why->text().toStdString(),
            comm::PortErrorText(env, platform::SerialPortError(platform::PortError::NoPermission, "")));
  EXPECT_EQ(Child<QLabel>(list, "LblConn")->text(), "No Connection");
  EXPECT_GT(list.height(), height);
  EXPECT_LE(why->geometry().bottom(), list.height());
  testsupport::SaveShot(list, "FrmList_noPermission.png");

  list.SetNewOCXFnc(model::fnc::Switch, 0, 2);
  EXPECT_FALSE(why->isVisible());
  EXPECT_EQ(list.height(), height);
}

// Typing an item's number or the start of its name selects its row, as a click does: the
// buttons follow the selection.
TEST_F(FrmList, TypingAnItemsNumberOrNameSelectsItsRow) {
  for (int i = 1; i <= 12; ++i) env.prj.Flags[size_t(i)].Name = "Flag " + std::to_string(i);
  env.prj.Flags[5].Name = "Night";
  FlagEditors editors(env);
  const std::unique_ptr<lists::FrmList> shown = ShownFlagList(editors);
  lists::FrmList& list = *shown;
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  auto rowText = [&] {
    QStringList cols;
    for (int c = 0; c < grid->columnCount(); ++c)
      if (const QTableWidgetItem* i = grid->item(grid->currentRow(), c)) cols << i->text();
    return cols.join('|').toStdString();
  };
  struct Case {
    const char* typed;
    const char* shows;
  };
  for (const Case c : {Case{"05", "Night"}, Case{"12", "Flag 12"}, Case{"nig", "Night"}}) {
    QFocusEvent leave(QEvent::FocusOut);  // a new search
    QApplication::sendEvent(grid, &leave);
    testsupport::TypeKeys(*grid, c.typed);
    EXPECT_NE(rowText().find(c.shows), std::string::npos) << c.typed << ": " << rowText();
    EXPECT_TRUE(Child<QPushButton>(list, "cmdListEdit")->isEnabled()) << c.typed;
  }
}

TEST_F(FrmList, NewDeleteAndTheButtonsOfAFlagList) {
  FlagEditors editors(env);
  const std::unique_ptr<lists::FrmList> shown = ShownFlagList(editors, {"Holiday", "Night"});
  lists::FrmList& list = *shown;
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  auto* edit = Child<QPushButton>(list, "cmdListEdit");
  auto* copy = Child<QPushButton>(list, "cmdListCopy");
  auto* del = Child<QPushButton>(list, "cmdListDelete");
  EXPECT_EQ(list.windowTitle(), "List Functions");
  EXPECT_EQ(Child<QGroupBox>(list, "fraListSelect")->title(), "Select Function:");
  EXPECT_EQ(Child<QComboBox>(list, "cboGroup")->currentText(), "Flags");
  ASSERT_EQ(grid->rowCount(), 3);  // the hidden header and the two flags
  EXPECT_EQ(grid->rowHeight(0), 0);
  EXPECT_FALSE(edit->isEnabled() || copy->isEnabled() || del->isEnabled());

  Child<QPushButton>(list, "cmdListNew")->click();
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_TRUE(ctx.Changed());
  const int made = grid->currentRow();
  ASSERT_GT(made, 0);
  QStringList cols;
  for (int c = 0; c < grid->columnCount(); ++c) cols << grid->item(made, c)->text();
  EXPECT_TRUE(cols.join('|').contains("New flag")) << cols.join('|').toStdString();
  EXPECT_TRUE(edit->isEnabled() && del->isEnabled());
  EXPECT_FALSE(copy->isEnabled());

  // A flag can be tried on the unit: the panel waits for its report.
  EXPECT_TRUE(Child<QGroupBox>(list, "FraTest")->isVisible());
  EXPECT_TRUE(Child<QLabel>(list, "LblConn")->isVisible());
  EXPECT_EQ(Child<QLabel>(list, "LblConn")->text(), "No Connection");

  testsupport::SaveShot(list, "FrmList.png");

  // Cancel in the question keeps the flag; OK removes it and its row, and nothing is selected.
  ctx.SetChanged(false);
  ui.Expect("Delete ", platform::Answer::Cancel);
  del->click();
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_FALSE(ctx.Changed());
  ui.Expect("Delete ", platform::Answer::OK);
  del->click();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].title, "VANTORIX Domotic System");
  EXPECT_EQ(ui.boxes[1].buttons, platform::Buttons::OKCancel);
  EXPECT_EQ(ui.boxes[1].defaultButton, 2);
  EXPECT_EQ(grid->rowCount(), 3);
  ASSERT_GE(editors.made, 0);
  EXPECT_TRUE(env.prj.Flags[size_t(editors.made)].Name.IsBlank());
  EXPECT_EQ(env.prj.Flags[1].Name.Trimmed(), "Holiday");
  EXPECT_TRUE(ctx.Changed());
  EXPECT_FALSE(edit->isEnabled() || del->isEnabled());

  // Edit opens the editor of the selected row and selects that row again.
  grid->setCurrentCell(2, 0);
  edit->click();
  EXPECT_EQ(editors.edits, 1);
  EXPECT_EQ(grid->currentRow(), 2);

  // Alt+S changes the program's sort order and lists the group again.
  QKeyEvent altS(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, "s");
  QApplication::sendEvent(&list, &altS);
  EXPECT_EQ(env.SortMode, 1);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_FALSE(edit->isEnabled());
  ui.VerifyDone();
}

// Row 0, the header, is hidden: the keys pass it by. From no selection the first Down, Up, Home
// or Page Up selects the first item and enables Edit; from a lower row Up, Ctrl+Home and Page Up
// go no further than it.
TEST_F(FrmList, TheKeysPassTheHiddenHeaderRowBy) {
  for (int i = 1; i <= 3; ++i) env.prj.Flags[size_t(i)].Name = "Flag " + std::to_string(i);
  FlagEditors editors(env);
  const struct {
    int from;  // -1: no row selected
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
  } cases[] = {{-1, Qt::Key_Down},   {-1, Qt::Key_Up}, {-1, Qt::Key_Home},
               {-1, Qt::Key_PageUp}, {1, Qt::Key_Up},  {3, Qt::Key_Home, Qt::ControlModifier},
               {3, Qt::Key_PageUp}};
  for (const auto& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " from row " + std::to_string(c.from));
    lists::FrmList list(ctx, &editors, nullptr);
    list.SetMode(lists::mode::Functions);
    list.CreateList(15);
    list.show();
    QApplication::setActiveWindow(&list);
    auto* grid = Child<QTableWidget>(list, "lstListSelect");
    ASSERT_EQ(grid->rowCount(), 4);
    grid->setFocus();
    if (c.from >= 0) grid->setCurrentCell(c.from, 0);
    testsupport::PressKey(*grid, c.key, {}, c.mods);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(Child<QPushButton>(list, "cmdListEdit")->isEnabled());
  }
}

// Tab goes from the grid to the buttons that act on the row chosen and on to OK, and Shift+Tab
// back; the arrows move in the grid and pass its columns of no width by; Delete of a row chosen
// by the keys is pressed by the keys. In every mode of the window.
TEST_F(FrmList, TabLeavesTheGridForItsButtonsAndTheArrowsMoveInIt) {
  model::Project& prj = env.prj;
  prj.Rooms[1].Name = "Kitchen";
  prj.Flags[1].Name = "Holiday";
  prj.Modules[7].Name = "Hall panel";
  prj.Modules[7].Type = 9;
  prj.OutputModules[3].Name = "Hall";
  prj.OutputModules[3].Type = model::otype::Relay;
  const struct {
    int16_t mode;
    int group;
    bool deletes;
  } cases[] = {{lists::mode::Rooms, 101, true},
               {lists::mode::Functions, 15, true},
               {lists::mode::Interfaces, 6, true},
               {lists::mode::Outputs, 5, true},
               {lists::mode::Outputs, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " group " + std::to_string(c.group));
    lists::FrmList list(ctx, nullptr, nullptr);
    list.SetMode(c.mode);
    list.CreateList(c.group);
    list.show();
    QApplication::setActiveWindow(&list);
    auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
    ASSERT_EQ(focused(), "cboGroup");
    KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(focused(), "lstListSelect");
    auto* grid = Child<QTableWidget>(list, "lstListSelect");
    KeyToFocus(Qt::Key_Down);
    ASSERT_EQ(grid->currentRow(), 1);
    for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}) {
      KeyToFocus(k);
      EXPECT_EQ(focused(), "lstListSelect");
      EXPECT_GT(grid->columnWidth(grid->currentColumn()), 0) << "column " << grid->currentColumn();
      EXPECT_FALSE(grid->isColumnHidden(grid->currentColumn()));
    }
    EXPECT_EQ(grid->currentRow(), 1);
    std::vector<std::string> stops;
    for (int i = 0; i < 6 && (stops.empty() || stops.back() != "lstListSelect"); ++i) {
      KeyToFocus(Qt::Key_Tab);
      stops.push_back(focused());
    }
    std::vector<std::string> expected = {"cmdListNew", "cmdListEdit", "cmdListOK", "cboGroup", "lstListSelect"};
    if (c.deletes) expected.insert(expected.begin() + 2, "cmdListDelete");
    EXPECT_EQ(stops, expected);
    std::vector<std::string> back;
    for (size_t i = 0; i < expected.size(); ++i) {
      KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
      back.push_back(focused());
    }
    std::vector<std::string> reversed(expected.rbegin() + 1, expected.rend());
    reversed.push_back("lstListSelect");
    EXPECT_EQ(back, reversed);
    if (!c.deletes) continue;
    while (focused() != "cmdListDelete") KeyToFocus(Qt::Key_Tab);
    ui.Expect("Delete ", platform::Answer::Cancel);
    KeyToFocus(Qt::Key_Space);
    ui.VerifyDone();
  }
}

// Edit, Delete and the sort key pressed by the keys leave the focus where the keys go on: on Edit
// after the editor, on the grid once the row is deleted or the list sorted, on New once no row is
// left (not on OK, where the next key would close the window).
TEST_F(FrmList, EditAndDeleteByTheKeysLeaveTheFocusInTheList) {
  FlagEditors editors(env);
  const std::unique_ptr<lists::FrmList> shown = ShownFlagList(editors, {"Holiday", "Night"});
  lists::FrmList& list = *shown;
  QApplication::setActiveWindow(&list);
  auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(focused(), "lstListSelect");
  KeyToFocus(Qt::Key_Down);
  KeyToFocus(Qt::Key_Tab);
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(focused(), "cmdListEdit");
  KeyToFocus(Qt::Key_Space);
  EXPECT_EQ(editors.edits, 1);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(focused(), "cmdListEdit");
  KeyToFocus(Qt::Key_Space);
  EXPECT_EQ(editors.edits, 2);
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(focused(), "cmdListDelete");
  ui.Expect("Delete ", platform::Answer::OK);
  KeyToFocus(Qt::Key_Space);
  ui.VerifyDone();
  EXPECT_TRUE(env.prj.Flags[1].Name.IsBlank());
  EXPECT_EQ(focused(), "lstListSelect");
  KeyToFocus(Qt::Key_Down);
  EXPECT_EQ(grid->item(grid->currentRow(), 1)->text().trimmed(), "Night");
  EXPECT_TRUE(Child<QPushButton>(list, "cmdListDelete")->isEnabled());
  // The sort key on Edit sorts the list afresh, no row chosen: the focus goes to the grid.
  KeyToFocus(Qt::Key_Tab);
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(focused(), "cmdListEdit");
  KeyToFocus(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(focused(), "lstListSelect");
  // A Delete cancelled leaves it on Delete; the list's last row deleted, on New.
  KeyToFocus(Qt::Key_Down);
  for (int i = 0; i < 3; ++i) KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(focused(), "cmdListDelete");
  for (const platform::Answer answer : {platform::Answer::Cancel, platform::Answer::OK}) {
    ui.Expect("Delete ", answer);
    KeyToFocus(Qt::Key_Space);
  }
  ui.VerifyDone();
  EXPECT_TRUE(env.prj.Flags[2].Name.IsBlank());
  EXPECT_EQ(focused(), "cmdListNew");
}

// Where the window scrolls on a small screen, the row the keys move to is in sight, at the top
// of the grid as at its end.
TEST_F(FrmList, TheRowTheKeysChooseIsInSight) {
  for (int i = 1; i <= 40; ++i) env.prj.Flags[size_t(i)].Name = "Flag " + std::to_string(i);
  FlagEditors editors(env);
  lists::FrmList list(ctx, &editors, nullptr);
  list.SetMode(lists::mode::Functions);
  list.CreateList(15);
  platform::FitWindowToScreen(list);
  list.show();
  QApplication::setActiveWindow(&list);
  KeyToFocus(Qt::Key_Tab);
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  ASSERT_EQ(QApplication::focusWidget(), grid);
  auto inSight = [&] {
    QApplication::processEvents();
    return grid->viewport()->visibleRegion().boundingRect().contains(grid->visualRect(grid->currentIndex()));
  };
  for (int key : {Qt::Key_Down, Qt::Key_Up}) {
    for (int i = 0; i < 40; ++i) {
      testsupport::PressKey(*grid, key);
      EXPECT_TRUE(inSight()) << "row " << grid->currentRow();
    }
  }
  EXPECT_EQ(grid->currentRow(), 1);
}

// New in the output list offers the output-module kinds in a menu. A kind without a free module
// address stays in its place, disabled, and says so. The chosen module opens in the output-module
// editor: OK keeps it, listed and selected; Cancel (or the close box) takes it away again.
TEST_F(FrmList, NewOutputModuleStaysOnOkAndGoesOnCancel) {
  // A NUVELO has three dimmer module addresses: all taken.
  for (int a = 0; a < 3; ++a) {
    model::OutputModuleRecord& m = env.prj.OutputModules[size_t(a)];
    m.Name = "Dimmers";
    m.Type = model::otype::Dimmer;
    m.Address = uint8_t(a);
  }
  lists::FrmList list(ctx, nullptr, nullptr);
  list.SetMode(lists::mode::Outputs);
  list.CreateList(5);
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  const int before = grid->rowCount();
  const auto usedModules = [&] {
    int used = 0;
    for (const model::OutputModuleRecord& m : ctx.env.prj.OutputModules) used += !m.Name.IsBlank();
    return used;
  };
  const int usedBefore = usedModules();
  for (const char* button : {"CmdCancel", static_cast<const char*>(nullptr), "CmdOK"}) {
    SCOPED_TRACE(button ? button : "close box");
    const bool ok = button && std::string(button) == "CmdOK";
    EXPECT_EQ(NewFromMenu(list, "mnuKeuze_0", button), QStringList{"FrmOutput"});
    EXPECT_EQ(offered,
              (QStringList{"Relais interface", "Dimmer interface: no more free space! [disabled]", "Motor interface"}));
    EXPECT_EQ(grid->rowCount(), before + ok);
    EXPECT_EQ(usedModules(), usedBefore + ok);
    EXPECT_EQ(ctx.Changed(), ok);
  }
  EXPECT_EQ(grid->currentRow(), before);
}

// The same in the interface list: Cancel in the input-module editor takes the new module away.
TEST_F(FrmList, NewInputModuleGoesOnCancel) {
  lists::FrmList list(ctx, nullptr, nullptr);
  list.SetMode(lists::mode::Interfaces);
  list.CreateList(6);
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  const int before = grid->rowCount();
  EXPECT_EQ(NewFromMenu(list, "mnuKeuze_3", "CmdCancel"), QStringList{"FrmTouchDef"});
  EXPECT_EQ(grid->rowCount(), before);
  for (const model::ModuleRecord& m : env.prj.Modules) EXPECT_TRUE(m.Name.IsBlank()) << m.Name.Trimmed();
  EXPECT_FALSE(ctx.Changed());
}

// Whatever kind New makes, its editor left without OK leaves the file a save writes as it was
// before New, to the byte: the free record the module was made in holds again what it held.
TEST_F(FrmList, NewLeftWithoutOkLeavesTheSavedFileAsItWas) {
  model::NewProject(env, 19200, 0);
  model::SetSystemModel(env, model::sysmodel::Nuvelo);
  env.prj.OutputModules[3].Address = 4;  // a free record as a file may hold it
  const struct {
    int mode, group;
    const char* choice;
    const char* editor;
  } kinds[] = {
      {lists::mode::Outputs, 5, "mnuKeuze_0", "FrmOutput"},
      {lists::mode::Outputs, 5, "mnuKeuze_1", "FrmOutput"},
      {lists::mode::Outputs, 5, "mnuKeuze_2", "FrmOutput"},
      {lists::mode::Interfaces, 6, "mnuKeuze_3", "FrmTouchDef"},
      {lists::mode::Interfaces, 6, "mnuKeuze_4", "FrmTouchDef"},
      {lists::mode::Interfaces, 6, "mnuKeuze_5", "FrmTouchDef"},
      {lists::mode::Interfaces, 6, "mnuKeuze_6", "FrmTouchDef"},
      {lists::mode::Interfaces, 6, "mnuKeuze_7", "FrmTouchDef"},
  };
  for (const auto& k : kinds) {
    for (const char* button : {"CmdCancel", static_cast<const char*>(nullptr)}) {
      SCOPED_TRACE(std::string(k.choice) + (button ? " CmdCancel" : " close box"));
      lists::FrmList list(ctx, nullptr, nullptr);
      list.SetMode(k.mode);
      list.CreateList(k.group);
      const model::Project before = env.prj;
      EXPECT_EQ(NewFromMenu(list, k.choice, button), QStringList{k.editor});
      EXPECT_TRUE(env.prj == before);
      EXPECT_FALSE(ctx.Changed());
    }
  }
}

// New opens its menu below the button on its first item, whether the button is clicked or
// pressed with Space: Enter would choose that item, Down goes on to the next.
TEST_F(FrmList, NewOpensItsMenuBelowTheButtonOnItsFirstItem) {
  const struct {
    int mode, group;
    const char* first;
  } lists[] = {{lists::mode::Outputs, 5, "Relais interface"}, {lists::mode::Interfaces, 6, "General interface"}};
  for (const auto& l : lists) {
    lists::FrmList list(ctx, nullptr, nullptr);
    list.SetMode(l.mode);
    list.CreateList(l.group);
    list.show();
    QApplication::setActiveWindow(&list);
    auto* add = Child<QPushButton>(list, "cmdListNew");
    for (bool key : {false, true}) {
      SCOPED_TRACE(std::string(l.first) + (key ? ", Space" : ", a click"));
      QPoint at;
      QString active;
      QTimer::singleShot(0, [&] {  // in the menu's own loop, once it shows
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        at = menu->geometry().topLeft();
        if (menu->activeAction()) active = menu->activeAction()->text();
        testsupport::PressKey(*menu, Qt::Key_Escape);
      });
      if (key) {
        add->setFocus();
        testsupport::PressKey(*add, Qt::Key_Space, " ");
      } else {
        testsupport::MouseClick(*add, add->rect().center());
      }
      EXPECT_EQ(at, add->mapToGlobal(QPoint(0, add->height())));
      EXPECT_EQ(active, l.first);
    }
  }
}

// When no kind of the list has a free slot, New says so and shows no menu.
TEST_F(FrmList, NewWithEveryKindFullSaysSo) {
  for (int s = 0; s < env.prj.Limits.MaxOutputModules; ++s) {
    env.prj.OutputModules[size_t(s)].Name = "Relays";
    env.prj.OutputModules[size_t(s)].Type = model::otype::Relay;
  }
  lists::FrmList list(ctx, nullptr, nullptr);
  list.SetMode(lists::mode::Outputs);
  list.CreateList(5);
  list.popup = [](QMenu&) -> QAction* {
    ADD_FAILURE() << "a menu of full kinds";
    return nullptr;
  };
  ui.Expect("Unable to create a new interface");
  Child<QPushButton>(list, "cmdListNew")->click();
  EXPECT_EQ(ui.boxes.size(), 1u);
}

// Deleting a key row takes the whole input module: the grid is listed again, so none of the
// module's other rows stays.
TEST_F(FrmList, DeleteListsTheGroupAgain) {
  for (int a : {7, 8}) {
    ctx.env.prj.Modules[size_t(a)].Name = "Inputs";
    ctx.env.prj.Modules[size_t(a)].Type = 9;
  }
  lists::FrmList list(ctx, nullptr, nullptr);
  list.SetMode(lists::mode::Interfaces);
  list.CreateList(8);
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  ASSERT_EQ(grid->rowCount(), 17);
  grid->setCurrentCell(3, 0);  // the third key of the module at address 7
  ui.Expect("Delete ", platform::Answer::OK);
  Child<QPushButton>(list, "cmdListDelete")->click();
  EXPECT_EQ(grid->rowCount(), 9);
  for (int r = 1; r < grid->rowCount(); ++r) EXPECT_EQ(grid->item(r, 0)->data(Qt::UserRole).toInt() & 0xFF, 8) << r;
  EXPECT_FALSE(Child<QPushButton>(list, "cmdListDelete")->isEnabled());
  ui.VerifyDone();
}

}  // namespace

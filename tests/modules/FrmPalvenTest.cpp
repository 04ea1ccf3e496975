// The touch-screen editor offscreen, opened as the input-module editor's button opens it and
// driven by its controls' names.
#include "modules/FrmPalven.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/AppContext.h"
#include "app/Editors.h"
#include "model/Palven.h"
#include "model/TextTables.h"
#include "modules/PalvenOpener.h"
#include "support/ModalScript.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"

using testsupport::Child;

namespace {

// Single flag values of a list's EntryFlags; the tests compare whole flag bytes against them.
constexpr uint8_t kHidden = model::palvenflag::Hidden;
constexpr uint8_t kPassword = model::palvenflag::Password;

// Column 0 of each top-level row, in display order.
QStringList Texts(QTreeWidget* list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
  return out;
}

// Rows of the shown-only view and the media kind's group rows are expected to lack this flag.
bool Checkable(QTreeWidget* list, int row) { return list->topLevelItem(row)->flags() & Qt::ItemIsUserCheckable; }

// A user's click on a row.
void ClickRow(QDialog& d, const char* list, int row) {
  // The dialog is shown before the click so the list has a visible geometry to click into.
  d.show();
  testsupport::ClickItem(*Child<QTreeWidget>(d, list), row);
}

// Clicks a button found by object name; a missing button records a non-fatal failure, and the test
// goes on.
void Press(QDialog& d, const char* button) {
  if (auto* b = d.findChild<QAbstractButton*>(button)) b->click();
  else ADD_FAILURE() << button;
}

// Builds the screen environment around a scripted UI, fills the text tables, adds a third bedroom
// light, and registers the editors with the dispatcher before any test opens a dialog.
struct FrmPalvenTest : ::testing::Test {
  FrmPalvenTest() {
    testsupport::App();
    ctx.env = testsupport::ScreenEnv();
    ctx.env.ui = &ui;
    model::FillTextTables(ctx.env);
    // A third light in room 3, beside "Ceiling" and "Wall".
    model::OutputModuleRecord& relays = ctx.env.prj.OutputModules[0];
    // Channel 4 named Lamp in room 3 makes the bedroom's lights Ceiling, Wall, Lamp.
    relays.Channel[4].Name = "Lamp";
    relays.Channel[4].Room = 3;
    relays.Channel[4].Icon = model::icon::Light;
    editors::RegisterEditors(dispatcher);
  }
  // The input-module editor of the screen at address 5 presses its button.
  void OpenScreen(std::function<void(QDialog&)> step) {
    // The step is queued before the button handler runs because the editor is modal and the script
    // runs the step while it is open; activating it first gives keys and default buttons a window
    // to go to.
    script.Then([step](QDialog& d) {
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      step(d);
    });
    // Opens the touch-screen editor for the module at address 5, which makes the module's record
    // when it has none.
    modules::CmdPalvenClick(ctx.env, dispatcher, session, 5, 5);
    EXPECT_TRUE(script.AllShown());
  }
  // PalvenMap turns address 5 into the index of its record in Palvens.
  const model::PalvenRecord& Stored() { return ctx.env.prj.Palvens.at(ctx.env.prj.PalvenMap[5]); }
  // Bedroom's lights in front, the third selected.
  static void BedroomLights(QDialog& d) {
    // Row 2 is Bedroom; CmdRoom then switches the view from the rooms to that room's items.
    ClickRow(d, "ListRoom", 2);
    Press(d, "CmdRoom");
    ClickRow(d, "ListItem", 2);
  }

  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  // Initialized from ctx, so it must stay declared after ctx.
  editors::FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
  modules::PalvenSession session;
};

}  // namespace

TEST_F(FrmPalvenTest, AModuleWithoutRecordOpensOnANewRecordWithItsRoomsInOrder) {
  // Set beforehand so the test can show that Cancel leaves it alone.
  dispatcher.EditResult = true;
  OpenScreen([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Screen");
    auto* rooms = Child<QTreeWidget>(d, "ListRoom");
    EXPECT_EQ(Texts(rooms), (QStringList{"Kitchen", "Living", "Bedroom", "Garden"}));
    // Column 1 holds the room's number.
    EXPECT_EQ(rooms->topLevelItem(0)->text(1), "RM  1");
    EXPECT_EQ(rooms->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(rooms->headerItem()->text(0), "Rooms");
    EXPECT_TRUE(rooms->isVisible());
    EXPECT_EQ(rooms->currentItem(), rooms->topLevelItem(0));
    EXPECT_EQ(Child<QPushButton>(d, "CmdRoom")->text(), "Kitchen");
    EXPECT_TRUE(Child<QToolButton>(d, "IconChk_0")->isChecked());
    EXPECT_EQ(Child<QTreeWidget>(d, "ListItem")->topLevelItemCount(), 0);  // no lights in the kitchen
    EXPECT_FALSE(Child<QPushButton>(d, "CmdUp")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(d, "ChkPW")->isVisible());
    BedroomLights(d);
    EXPECT_EQ(Texts(Child<QTreeWidget>(d, "ListItem")), (QStringList{"Ceiling", "Wall", "Lamp"}));
    EXPECT_EQ(Child<QTreeWidget>(d, "ListItem")->headerItem()->text(0), "Show name");
    testsupport::SaveShot(d, "FrmPalven.png");
    Press(d, "CmdCancel");
  });
  // The record outlives Cancel because opening made it, at index 1, with one entry per room.
  EXPECT_EQ(ctx.env.prj.PalvenCount, 1);
  EXPECT_EQ(ctx.env.prj.PalvenMap[5], 1);
  EXPECT_EQ(Stored().RoomList.EntryCount, 4);
  EXPECT_TRUE(dispatcher.EditResult);  // Cancel leaves the result as it was
  EXPECT_FALSE(ctx.Changed());         // making the record marks nothing
}

TEST_F(FrmPalvenTest, AnUntickedRoomStaysUntickedAndShowSelectedOnlyLeavesItOut) {
  OpenScreen([](QDialog& d) {
    // Unticking Living, the second room, is stored as the Hidden flag on OK.
    Child<QTreeWidget>(d, "ListRoom")->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    Press(d, "CmdOK");
  });
  EXPECT_EQ(Stored().RoomList.EntryFlags[1], kHidden);
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_TRUE(ctx.Changed());
  OpenScreen([](QDialog& d) {
    auto* rooms = Child<QTreeWidget>(d, "ListRoom");
    EXPECT_EQ(rooms->topLevelItem(1)->checkState(0), Qt::Unchecked);
    Child<QCheckBox>(d, "ChkSel")->setChecked(true);
    EXPECT_EQ(Texts(rooms), (QStringList{"Kitchen", "Bedroom", "Garden"}));
    // With ChkSel on, Living is left out and the remaining rows can no longer be ticked.
    EXPECT_FALSE(Checkable(rooms, 0));
    // Nothing can be moved while only the shown rooms are listed.
    ClickRow(d, "ListRoom", 1);
    EXPECT_FALSE(Child<QPushButton>(d, "CmdDown")->isEnabled());
    Press(d, "CmdDown");
    EXPECT_EQ(Texts(rooms), (QStringList{"Kitchen", "Bedroom", "Garden"}));
    Press(d, "CmdOK");
  });
  // Entry 1 still refers to room 2, Living: the filtered view neither reordered nor dropped it.
  EXPECT_EQ(Stored().RoomList.EntryLoad[1], 2);
  EXPECT_EQ(Stored().RoomList.EntryFlags[1], kHidden);
}

TEST_F(FrmPalvenTest, MovingAnItemTwiceIsDroppedByCancelAndStoredByOk) {
  // Two presses of CmdUp carry Lamp from third to first place, where CmdUp turns off; column 3
  // shows the new position as 001.
  auto moveLampToTop = [](QDialog& d) {
    BedroomLights(d);
    auto* up = Child<QPushButton>(d, "CmdUp");
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d, "CmdDown")->isEnabled());
    Press(d, "CmdUp");
    Press(d, "CmdUp");
    EXPECT_EQ(Texts(Child<QTreeWidget>(d, "ListItem")), (QStringList{"Lamp", "Ceiling", "Wall"}));
    EXPECT_EQ(Child<QTreeWidget>(d, "ListItem")->currentItem()->text(3), "001");
    EXPECT_FALSE(up->isEnabled());
  };
  // The record is made before opening so that a copy taken in the editor can be compared with what
  // Cancel leaves.
  ASSERT_EQ(model::PreparePalvenRecord(ctx.env, 5), 1);
  model::PalvenRecord before;
  OpenScreen([&](QDialog& d) {
    before = Stored();
    moveLampToTop(d);
    // reject is what the close box does, so this takes Cancel's path without the button.
    d.reject();  // the close box is Cancel
  });
  EXPECT_EQ(Stored(), before);
  EXPECT_FALSE(ctx.Changed());
  OpenScreen([&](QDialog& d) {
    moveLampToTop(d);
    Press(d, "CmdOK");
  });
  // List of kind 0 for room 2; its loads now start with the lamp's 5, followed by 3 and 4.
  const model::PalvenList& lights = Stored().List(0, 2);
  EXPECT_EQ(std::vector<int>(lights.EntryLoad.begin(), lights.EntryLoad.begin() + 3), (std::vector<int>{5, 3, 4}));
  EXPECT_EQ(lights.EntryCount, 3);
  EXPECT_TRUE(ctx.Changed());
}

TEST_F(FrmPalvenTest, MediaKindShowsItsThreeGroupsWithoutTicks) {
  // A named preset in slot 0 gives the media kind one item.
  ctx.env.prj.TvPresets.FreqCode[0] = 1394;
  ctx.env.prj.TvPresets.Name[0] = "News";
  OpenScreen([](QDialog& d) {
    auto* kind = Child<QToolButton>(d, "IconChk_3");
    // Kind buttons are exclusive: checking kind 3 unchecks kind 0.
    kind->click();
    EXPECT_TRUE(kind->isChecked());
    EXPECT_FALSE(Child<QToolButton>(d, "IconChk_0")->isChecked());
    auto* items = Child<QTreeWidget>(d, "ListItem");
    EXPECT_TRUE(items->isVisible());
    EXPECT_EQ(Texts(items), QStringList{"News"});
    Press(d, "CmdRoom");
    auto* rooms = Child<QTreeWidget>(d, "ListRoom");
    // The media kind's three groups take the place of the rooms and can be neither ticked nor
    // moved.
    EXPECT_EQ(Texts(rooms), (QStringList{"TV", "RADIO", "CAMERA"}));
    EXPECT_FALSE(Checkable(rooms, 0));
    ClickRow(d, "ListRoom", 1);
    EXPECT_FALSE(Child<QPushButton>(d, "CmdUp")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d, "CmdDown")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(d, "CmdRoom")->text(), "RADIO");
    Press(d, "CmdDown");
    EXPECT_EQ(Texts(rooms), (QStringList{"TV", "RADIO", "CAMERA"}));
    Press(d, "CmdCancel");
  });
}

// A TV preset defined after the screen's record was made (and saved): the editor lists it, and only
// its OK puts it into the record; opening and cancelling leaves the project as it was.
TEST_F(FrmPalvenTest, APresetDefinedSinceTheRecordWasMadeReachesItOnlyByOk) {
  ASSERT_EQ(model::PreparePalvenRecord(ctx.env, 5), 1);
  ctx.env.prj.TvPresets.FreqCode[0] = 1394;
  ctx.env.prj.TvPresets.Name[0] = "News";
  const model::PalvenRecord before = Stored();
  // Opens the editor, switches to the media kind, checks the new preset is listed, and ends with
  // the given button.
  const auto open = [this](const char* end) {
    OpenScreen([end](QDialog& d) {
      Child<QToolButton>(d, "IconChk_3")->click();
      EXPECT_EQ(Texts(Child<QTreeWidget>(d, "ListItem")), QStringList{"News"}) << end;
      Press(d, end);
    });
  };
  open("CmdCancel");
  EXPECT_EQ(Stored(), before);
  open("CmdOK");
  // Only the OK round adds the preset, as one entry of the preset function in the first media
  // list.
  const model::PalvenList& tv = Stored().List(model::palvenkind::Media, 0);
  EXPECT_EQ(tv.EntryCount, 1);
  EXPECT_EQ(tv.EntryFnc[0], model::fnc::TvPreset);
}

TEST_F(FrmPalvenTest, LeftAndRightWrapRoundTheRooms) {
  OpenScreen([](QDialog& d) {
    auto* room = Child<QPushButton>(d, "CmdRoom");
    // From the first room, Left wraps to the last, which can move up but not down; Right from
    // there wraps back to the first.
    Press(d, "CmdLeft");
    EXPECT_EQ(room->text(), "Garden");
    EXPECT_TRUE(Child<QPushButton>(d, "CmdUp")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d, "CmdDown")->isEnabled());
    Press(d, "CmdRight");
    EXPECT_EQ(room->text(), "Kitchen");
    Press(d, "CmdRight");
    EXPECT_EQ(room->text(), "Living");
    Press(d, "CmdCancel");
  });
}

// Enter on a room button presses it, not OK, the default: the editor stays open.
TEST_F(FrmPalvenTest, EnterPressesTheFocusedRoomButton) {
  OpenScreen([](QDialog& d) {
    auto* room = Child<QPushButton>(d, "CmdRoom");
    // The key must click exactly the focused button, and the dialog must stay open afterwards.
    for (const char* name : {"CmdLeft", "CmdRight", "CmdRoom"}) {
      EXPECT_EQ(testsupport::ButtonsClickedByKey(d, *Child<QPushButton>(d, name), Qt::Key_Return), QStringList{name});
      EXPECT_TRUE(d.isVisible()) << name;
    }
    EXPECT_EQ(room->text(), "Kitchen");  // Left, then Right: the room it opened on
    Press(d, "CmdCancel");
  });
}

TEST_F(FrmPalvenTest, PasswordIconSetsBitOneAndFollowsItsRoomWhenMoved) {
  ASSERT_EQ(model::PreparePalvenRecord(ctx.env, 5), 1);
  // Flags set on the stored record stand for a project loaded from a file.
  ctx.env.prj.Palvens[1].RoomList.EntryFlags[0] = kPassword;  // the kitchen, from a file
  OpenScreen([](QDialog& d) {
    // Working is the editor's own copy, read live while the dialog is open; the stored record
    // changes only on OK.
    const model::PalvenRecord& work = dynamic_cast<modules::FrmPalven&>(d).Working();
    auto* rooms = Child<QTreeWidget>(d, "ListRoom");
    EXPECT_FALSE(rooms->topLevelItem(0)->icon(0).isNull());
    ClickRow(d, "ListRoom", 1);
    ClickRow(d, "ListRoom", 0);
    // Moving Kitchen down takes its password flag, and the icon, with it to row 1.
    Press(d, "CmdDown");
    EXPECT_EQ(Texts(rooms), (QStringList{"Living", "Kitchen", "Bedroom", "Garden"}));
    EXPECT_EQ(work.RoomList.EntryFlags[0], 0);
    EXPECT_EQ(work.RoomList.EntryFlags[1], kPassword);
    EXPECT_FALSE(rooms->topLevelItem(1)->icon(0).isNull());

    ClickRow(d, "ListRoom", 2);
    Press(d, "CmdRoom");
    ClickRow(d, "ListItem", 1);
    // ChkPW appears once an item is selected and shows that item's flag; checking it sets the flag
    // in the working list and adds the row's icon.
    auto* pw = Child<QCheckBox>(d, "ChkPW");
    EXPECT_TRUE(pw->isVisible());
    EXPECT_FALSE(pw->isChecked());
    pw->setChecked(true);
    auto* items = Child<QTreeWidget>(d, "ListItem");
    EXPECT_FALSE(items->topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(work.List(0, 2).EntryFlags[1], kPassword);
    // Selecting another item and then coming back reloads the box from each item's own flag.
    ClickRow(d, "ListItem", 0);
    EXPECT_FALSE(pw->isChecked());
    ClickRow(d, "ListItem", 1);
    EXPECT_TRUE(pw->isChecked());
    pw->setChecked(false);
    EXPECT_TRUE(items->topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(work.List(0, 2).EntryFlags[1], 0);
    Press(d, "CmdOK");
  });
  // Kitchen, room 1, is second now and keeps its flag in the stored record.
  EXPECT_EQ(Stored().RoomList.EntryLoad[1], 1);
  EXPECT_EQ(Stored().RoomList.EntryFlags[1], kPassword);
}

// A click on the row that is already current, and a key that cannot move further, still run the
// row's click: the first room (current since the load) and the first item (current since the list
// took the focus) behave as every other row.
TEST_F(FrmPalvenTest, TheCurrentRowAnswersClicksAndKeysAsEveryOtherRow) {
  OpenScreen([](QDialog& d) {
    auto* down = Child<QPushButton>(d, "CmdDown");
    auto* pw = Child<QCheckBox>(d, "ChkPW");
    auto* items = Child<QTreeWidget>(d, "ListItem");
    // Row 0 has been current since the load, yet a click on it must still enable CmdDown.
    ClickRow(d, "ListRoom", 0);
    EXPECT_TRUE(down->isEnabled()) << "the kitchen can move down";

    ClickRow(d, "ListRoom", 2);  // the bedroom's lights, nothing current
    Press(d, "CmdRoom");
    // Focus alone makes the first item current without running its click; the click that follows
    // must still run it.
    items->setFocus(Qt::TabFocusReason);
    ClickRow(d, "ListItem", 0);
    EXPECT_TRUE(pw->isVisible()) << "Ceiling, clicked";
    EXPECT_TRUE(down->isEnabled());

    // Up and Home cannot move from the first item and Down can; each key must leave the current
    // item selected and ChkPW shown.
    for (int key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_Down}) {
      // Going to the rooms and back reloads the item list, so that no item has been clicked yet.
      Press(d, "CmdRoom");
      ClickRow(d, "ListRoom", 2);
      Press(d, "CmdRoom");
      items->setFocus(Qt::TabFocusReason);
      EXPECT_FALSE(pw->isVisible());
      testsupport::PressKey(*items, key);
      EXPECT_TRUE(pw->isVisible()) << key;
      EXPECT_TRUE(items->currentItem()->isSelected()) << key;
    }
    Press(d, "CmdCancel");
  });
}

TEST_F(FrmPalvenTest, WithoutRoomsTheListsStayEmptyAndTheButtonsDoNothing) {
  // Rooms 1 to 4 lose their names, which leaves the screen with no rooms to list.
  for (int r = 1; r < 5; ++r) ctx.env.prj.Rooms[size_t(r)].Name = "";
  OpenScreen([](QDialog& d) {
    EXPECT_EQ(Child<QTreeWidget>(d, "ListRoom")->topLevelItemCount(), 0);
    EXPECT_EQ(Child<QPushButton>(d, "CmdRoom")->text(), "");
    // Every press runs against empty lists and must change nothing.
    for (const char* b : {"CmdLeft", "CmdRight", "CmdUp", "CmdDown", "CmdRoom", "CmdUp", "CmdLeft", "IconChk_2"})
      Press(d, b);
    EXPECT_EQ(Child<QTreeWidget>(d, "ListItem")->topLevelItemCount(), 0);
    Child<QCheckBox>(d, "ChkSel")->setChecked(true);
    Press(d, "CmdOK");
  });
  EXPECT_EQ(Stored().RoomList.EntryCount, 0);
  // No message box was raised along the way.
  EXPECT_TRUE(ui.boxes.empty());
}

// The touch-screen editor's rows of a record and their way back: what a row shows, what is left
// out while only the shown entries are listed, and which bytes a write-back touches.
#include "modules/PalvenLists.h"

#include <gtest/gtest.h>

#include "model/Palven.h"
#include "model/Messages.h"
#include "model/TextTables.h"
#include "support/ScreenFixture.h"

using namespace modules;
using model::PalvenList;
using model::PalvenRecord;

namespace {

struct PalvenListsTest : ::testing::Test {
  PalvenListsTest() {
    model::FillTextTables(env);
    // Each test starts from this synced record, in which room list 0 holds four rooms and item
    // list (0, 2) two items.
    model::SyncPalvenRecord(env, record, true);
  }
  model::Env env = testsupport::ScreenEnv();
  PalvenRecord record;
};

}  // namespace

TEST_F(PalvenListsTest, RowsShowNameCodeAndFlagsOfTheLiveEntries) {
  record.RoomList.EntryFlags[1] = model::palvenflag::Hidden;
  record.RoomList.EntryFlags[2] = model::palvenflag::Password;
  // Kind 0 with false lists every room, hidden ones included; passing true leaves out rows whose
  // shown flag would be false.
  std::vector<PalvenRow> rooms = RoomRows(env, record, 0, false);
  ASSERT_EQ(rooms.size(), 4u);
  // Room 1 is visible and has no password. The hidden flag set on room 2 above turns into shown
  // false on rows[1], and the password flag on room 3 into password true.
  EXPECT_EQ(rooms[0], (PalvenRow{"Kitchen", "RM  1", 101, 1, true, false}));
  EXPECT_FALSE(rooms[1].shown);
  EXPECT_TRUE(rooms[2].password);
  EXPECT_EQ(RoomRows(env, record, 0, true).size(), 3u);  // the hidden room left out

  std::vector<PalvenRow> items = ItemRows(env, record, 0, 2, false);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Ceiling");
  EXPECT_EQ(items[0].fnc, 1);
  EXPECT_EQ(items[0].load, 3);
  // The item's code text ends with its load, here " 3".
  EXPECT_EQ(items[0].code.substr(items[0].code.size() - 2), " 3");
  EXPECT_TRUE(ItemRows(env, record, 0, 0, false).empty());

  // A list ends at its count, or earlier at an empty entry.
  record.List(0, 2).EntryFnc[1] = 0;
  // Zeroing EntryFnc[1] ends the list after its first entry even though EntryCount still says
  // more.
  EXPECT_EQ(ItemRows(env, record, 0, 2, false).size(), 1u);
}

TEST_F(PalvenListsTest, MediaKindListsTheThreeGroups) {
  std::vector<PalvenRow> groups = RoomRows(env, record, model::palvenkind::Media, false);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].text, "TV");
  EXPECT_EQ(groups[1].text, "RADIO");
  EXPECT_EQ(groups[2].text, "CAMERA");
  env.prj.Options.LanguageBase = model::lang::German;
  EXPECT_EQ(RoomRows(env, record, model::palvenkind::Media, false)[2].text, "KAMERA");
  // RowOfSlot returns the row that holds a slot, or -1 when no row does.
  EXPECT_EQ(RowOfSlot(groups, 2), 2);
  EXPECT_EQ(RowOfSlot(groups, 5), -1);
  // Kind 3 writes no room order back.
  const PalvenRecord before = record;
  UpdateRooms(record, groups, model::palvenkind::Media, false);
  EXPECT_EQ(record, before);
}

TEST_F(PalvenListsTest, WriteBackMovesOrderHiddenAndPasswordButNotTheCount) {
  std::vector<PalvenRow> rooms = RoomRows(env, record, 0, false);
  rooms[0].password = true;
  // Moving row 0 down by one swaps it with row 1, so rooms[0] now holds the room with load 2 and
  // the password just set travels to row 1.
  ASSERT_TRUE(MoveRow(rooms, 0, 1));
  rooms[0].shown = false;
  record.RoomList.EntryFlags[0] |= 0x80;  // an unused bit stays with its place
  UpdateRooms(record, rooms, 0, false);
  const PalvenList& list = record.RoomList;
  EXPECT_EQ(list.EntryLoad[0], 2);
  // The hidden flag follows the row now at slot 0, and the 0x80 bit stays on slot 0 rather than
  // moving with its room.
  EXPECT_EQ(list.EntryFlags[0], 0x80 | model::palvenflag::Hidden);
  EXPECT_EQ(list.EntryLoad[1], 1);
  EXPECT_EQ(list.EntryFlags[1], model::palvenflag::Password);  // the password moved with its room
  EXPECT_EQ(list.EntryCount, 4);

  std::vector<PalvenRow> items = ItemRows(env, record, 0, 2, false);
  // Row 1 moves up by one, so the item with load 4 becomes first; slot 2 stays empty after the
  // write-back.
  ASSERT_TRUE(MoveRow(items, 1, -1));
  items[0].password = true;
  UpdateList(record, 0, 2, items, false);
  EXPECT_EQ(record.List(0, 2).EntryLoad[0], 4);
  EXPECT_EQ(record.List(0, 2).EntryFlags[0], model::palvenflag::Password);
  EXPECT_EQ(record.List(0, 2).EntryLoad[1], 3);
  EXPECT_EQ(record.List(0, 2).EntryFnc[2], 0);
}

TEST_F(PalvenListsTest, NothingIsWrittenWhileOnlyTheShownEntriesAreListed) {
  record.RoomList.EntryFlags[0] = model::palvenflag::Hidden;
  const PalvenRecord before = record;
  std::vector<PalvenRow> rooms = RoomRows(env, record, 0, true);
  ASSERT_TRUE(MoveRow(rooms, 0, 1));
  // With the shown-only flag set, neither write-back touches the record, not even an empty row
  // list given to UpdateList.
  UpdateRooms(record, rooms, 0, true);
  UpdateList(record, 0, 2, {}, true);
  EXPECT_EQ(record, before);
}

TEST(PalvenRowsMove, MoveAndWrapStayInsideTheList) {
  std::vector<PalvenRow> rows(3);
  // MoveRow refuses any move that would leave 0 .. size-1, and a start of -1.
  EXPECT_FALSE(MoveRow(rows, 0, -1));
  EXPECT_FALSE(MoveRow(rows, 2, 1));
  EXPECT_FALSE(MoveRow(rows, -1, 1));
  struct Case {
    int count, row, step, expected;
  };
  // WrapRow wraps past either end; from -1 (no row) a step forward gives 0 and a step back the
  // last row, while an empty list gives -1.
  for (const Case& c : {Case{3, 2, 1, 0}, Case{3, 0, -1, 2}, Case{3, 1, 1, 2}, Case{3, -1, 1, 0}, Case{3, -1, -1, 2},
                        Case{0, -1, 1, -1}, Case{1, 0, -1, 0}})
    EXPECT_EQ(WrapRow(c.count, c.row, c.step), c.expected) << c.count << " " << c.row << " " << c.step;
  // The sort text is the value plus one, zero-padded to three digits.
  EXPECT_EQ(SortText(0), "001");
  EXPECT_EQ(SortText(41), "042");
}

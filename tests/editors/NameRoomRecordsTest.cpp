// What the flag and room editors load into their boxes and store on OK, on in-memory lists.
#include <gtest/gtest.h>

#include "editors/NameRoomRecords.h"
#include "model/Codes.h"
#include "model/TestTexts.h"
#include "support/MemoryControls.h"

using testsupport::MemoryList;

namespace {

model::Env ProjectWithRooms(bool screen) {
  model::Env env = modeltest::MakeShippedEnv();
  env.prj.Rooms[0].Name = "Kitchen";
  env.prj.Rooms[3].Name = "Hall";
  if (screen) {
    env.prj.Modules[2].Name = "Screen";
    env.prj.Modules[2].Type = model::itype::Palven;
  }
  return env;
}

// Gives the item data of the chosen entry, or -999 when nothing is chosen, so that "no choice"
// can't be confused with the -1 that "None" carries.
int32_t Selected(const MemoryList& l) { return l.ListIndex() < 0 ? -999 : l.ItemData(l.ListIndex()); }

TEST(FlagEditing, WithoutScreenTheBoxesStayEmptyAndOkClearsRoomAndIcon) {
  // Without a screen module the flag editor offers neither box, and LoadFlagBoxes returns false.
  model::Env env = ProjectWithRooms(false);
  env.prj.Flags[4].Room = 3;
  env.prj.Flags[4].Icon = 2;
  MemoryList rooms, icons;
  EXPECT_FALSE(editors::LoadFlagBoxes(env, 4, rooms, icons));
  EXPECT_EQ(rooms.ListCount(), 0);
  EXPECT_EQ(icons.ListCount(), 0);
  // The stored room 3 and icon 2 are dropped to zero, and the name is padded to 50 characters.
  editors::WriteFlag(env, 4, "  Alarm set", rooms, icons);
  EXPECT_EQ(env.prj.Flags[4].Name.RightTrimmed(), "  Alarm set");  // leading blanks kept
  EXPECT_EQ(env.prj.Flags[4].Name.View().size(), 50u);
  EXPECT_EQ(env.prj.Flags[4].Room, 0);
  EXPECT_EQ(env.prj.Flags[4].Icon, 0);
}

TEST(FlagEditing, WithScreenTheStoredRoomAndIconArePreselectedOrFallBack) {
  struct Case {
    uint8_t room, icon;
    uint8_t storedRoom, storedIcon;
  };
  // Icon 4 is not offered for flags and room 9 does not exist: the first entries are taken.
  for (const Case& c : {Case{3, 7, 3, 7}, Case{9, 4, 0, 0}, Case{0, 8, 0, 8}}) {
    model::Env env = ProjectWithRooms(true);
    env.prj.Flags[1].Room = c.room;
    env.prj.Flags[1].Icon = c.icon;
    MemoryList rooms, icons;
    ASSERT_TRUE(editors::LoadFlagBoxes(env, 1, rooms, icons));
    EXPECT_EQ(icons.Data(), (std::vector<int32_t>{0, 8, 2, 1, 7}));
    // Only the two named rooms, Kitchen and Hall, are listed.
    EXPECT_EQ(rooms.ListCount(), 2);
    editors::WriteFlag(env, 1, "Flag", rooms, icons);
    EXPECT_EQ(env.prj.Flags[1].Room, c.storedRoom) << int(c.room);
    EXPECT_EQ(env.prj.Flags[1].Icon, c.storedIcon) << int(c.icon);
  }
}

TEST(FlagEditing, ScreenRemovedWhileOpenStoresNoRoomOrIcon) {
  model::Env env = ProjectWithRooms(true);
  MemoryList rooms, icons;
  ASSERT_TRUE(editors::LoadFlagBoxes(env, 0, rooms, icons));
  rooms.SetListIndex(1);
  icons.SetListIndex(2);
  // The screen goes after loading. WriteFlag checks the project again, so the selections at
  // entries 1 and 2 are ignored and zero is stored.
  env.prj.Modules[2].Name = model::NotUsedName;
  editors::WriteFlag(env, 0, "Flag", rooms, icons);
  EXPECT_EQ(env.prj.Flags[0].Room, 0);
  EXPECT_EQ(env.prj.Flags[0].Icon, 0);
}

// Holds one audio list and five sensor lists. Sensors() passes their addresses in order, one box
// for each of the first five Sensor entries.
struct RoomBoxes {
  MemoryList audio;
  std::array<MemoryList, 5> sens;
  editors::SensorBoxes Sensors() { return {&sens[0], &sens[1], &sens[2], &sens[3], &sens[4]}; }
};

TEST(RoomEditing, StoredZonesAreSelectedAndWrittenBack) {
  model::Env env = modeltest::MakeShippedEnv();
  env.prj.AudioZones[2].Name = "Living";
  env.prj.Sensors[1].Name = "Hall sensor";
  env.prj.Sensors[4].Name = "Attic";
  model::RoomRecord room;
  room.Name = "Hall";
  room.AudioZone = 3;
  // A stored value n names sensor n-1, whose box data is 20*256+(n-1). Stored 2 selects 20*256+1,
  // and 0 selects "None". The missing sensor 30 falls back to the first sensor and is written back
  // as 2.
  room.Sensor = {2, 0, 5, 5, 30, 17};  // sensor 30 is gone; entry 5 is not edited here
  RoomBoxes b;
  editors::LoadRoomBoxes(env, room, b.audio, b.Sensors());
  // Audio zone 3 is the third zone, data 31*256+2, listed after "None" because that zone has a
  // name.
  EXPECT_EQ(b.audio.Data(), (std::vector<int32_t>{-1, 31 * 256 + 2}));
  EXPECT_EQ(Selected(b.audio), 31 * 256 + 2);
  EXPECT_EQ(Selected(b.sens[0]), 20 * 256 + 1);
  EXPECT_EQ(Selected(b.sens[1]), -1);            // "None"
  EXPECT_EQ(Selected(b.sens[4]), 20 * 256 + 1);  // the first sensor after "None"
  editors::ReadRoomBoxes(room, "A very long room name that is cut", b.audio, b.Sensors());
  // The room name is cut to 25 characters.
  EXPECT_EQ(room.Name.View(), "A very long room name tha");
  EXPECT_EQ(room.AudioZone, 3);
  EXPECT_EQ(room.Sensor, (std::array<uint8_t, 6>{2, 0, 5, 5, 2, 17}));
}

TEST(RoomEditing, WithoutZonesEveryBoxHoldsOnlyNoneAndStoresZero) {
  model::Env env = modeltest::MakeShippedEnv();
  model::RoomRecord room;
  room.AudioZone = 4;
  room.Sensor = {1, 2, 3, 4, 5, 6};
  RoomBoxes b;
  editors::LoadRoomBoxes(env, room, b.audio, b.Sensors());
  EXPECT_EQ(b.audio.Data(), std::vector<int32_t>{-1});
  // The stored zone 4 is not listed and "None" is not a fallback, so nothing is selected. On read,
  // all five edited entries store 0 and entry 5 keeps 6.
  EXPECT_EQ(b.audio.ListIndex(), -1);  // nothing to fall back to
  editors::ReadRoomBoxes(room, "Empty", b.audio, b.Sensors());
  EXPECT_EQ(room.AudioZone, 0);
  EXPECT_EQ(room.Sensor, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 6}));
}

}  // namespace

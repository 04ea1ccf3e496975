/*
 * Exercises palven records: their byte layout, how allocation and SyncPalvenRecord fill the room
 * list and item lists from the project, the limits of InsertPalvenItem and PreparePalvenRecord,
 * and PutNameField24 writing a name into an image. Entries flattens a list's used slots into
 * triples, so a whole list compares in one assertion, and PrintTo lets gtest print those triples
 * on failure. Records are first filled by allocation and then edited by hand, so later syncs show
 * what they keep and what they change.
 */
#include "model/Palven.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ScreenFixture.h"

using namespace model;
using testsupport::ScreenEnv;

namespace {

struct Entry {
  int fnc, load, flags;
  bool operator==(const Entry&) const = default;
};
// Only the first EntryCount slots are copied, so stale values past the count never show up here.
// Tests that care about those slots read them directly.
std::vector<Entry> Entries(const PalvenList& list) {
  std::vector<Entry> out;
  for (int j = 0; j < list.EntryCount; ++j) out.push_back({list.EntryFnc[j], list.EntryLoad[j], list.EntryFlags[j]});
  return out;
}
void PrintTo(const Entry& e, std::ostream* os) { *os << "(" << e.fnc << "," << e.load << "," << e.flags << ")"; }

// Every sync in these tests passes false as the third argument.
void Sync(Env& env, PalvenRecord& rec) { SyncPalvenRecord(env, rec, false); }

}  // namespace

TEST(PalvenRecord, LayoutIsByteExact) {
  PalvenRecord rec;
  rec.RoomList.EntryLoad[1] = 7;
  rec.RoomList.EntryCount = 4;
  rec.List(1, 1).EntryFlags[2] = 9;  // list 51
  rec.List(7, 49).EntryCount = 5;    // list 399, the last one
  // Reading the record as raw bytes relies on a layout without padding. Each list is 151 bytes: 50
  // fnc, 50 load and 50 flag bytes, then the count. Item list kind*50+room follows the room list,
  // so list 399 starts at 151 + 151*399 = 60400 and its count sits at 60550.
  const auto* b = reinterpret_cast<const uint8_t*>(&rec);
  EXPECT_EQ(b[51], 7);
  EXPECT_EQ(b[150], 4);
  EXPECT_EQ(b[151 + 151 * 51 + 100 + 2], 9);
  EXPECT_EQ(b[60550], 5);
}

TEST(PalvenSync, NewRecordListsRoomsAndItemsWhereTheyBelong) {
  Env env = ScreenEnv();
  Project& prj = env.prj;
  prj.AudioZones[0].Name = "Music";
  prj.Rooms[2].AudioZone = 1;
  prj.Rooms[5].Name = "Study";
  prj.Rooms[5].AudioZone = 1;
  prj.Sensors[1].Name = "Only sixth byte";
  prj.Rooms[1].Sensor[5] = 2;
  prj.Sensors[2].Name = "Hall";
  prj.Rooms[4].Sensor[4] = 3;
  prj.LocalMoods[0].Name = "No room";
  prj.LocalMoods[0].Icon = icon::Mood;
  prj.LocalMoods[1].Name = "Heating";
  prj.LocalMoods[1].Room = 1;
  prj.LocalMoods[1].Icon = icon::HeatingCooling;
  for (int i = 1; i <= 10; ++i) prj.TvPresets.FreqCode[i] = 1000;  // preset 0 unused

  // The new record gets index 1, and PalvenMap ties address 5 to it.
  ASSERT_EQ(AllocatePalvenRecord(env, 5), 1);
  EXPECT_EQ(prj.PalvenCount, 1);
  EXPECT_EQ(prj.PalvenMap[5], 1);
  ASSERT_EQ(prj.Palvens.size(), 2u);
  const PalvenRecord& rec = prj.Palvens[1];
  EXPECT_EQ(Entries(rec.RoomList),
            (std::vector<Entry>{{101, 1, 0}, {101, 2, 0}, {101, 3, 0}, {101, 4, 0}, {101, 5, 0}}));
  EXPECT_EQ(Entries(rec.List(palvenkind::Lights, 2)), (std::vector<Entry>{{1, 3, 0}, {1, 4, 0}}));
  // Rooms[2] and Rooms[5] carry audio zone 1. They land in audio lists 1 and 4, one below the room
  // index, each as a single entry with function 31 and load 0.
  EXPECT_EQ(Entries(rec.List(palvenkind::Audio, 1)), (std::vector<Entry>{{31, 0, 0}}));
  EXPECT_EQ(Entries(rec.List(palvenkind::Audio, 4)), (std::vector<Entry>{{31, 0, 0}}));
  // Rooms[4].Sensor[4] = 3 gives sensor list 3 one entry of function 20 with load 2, so the list
  // and the load both sit one below the stored numbers.
  EXPECT_EQ(Entries(rec.List(palvenkind::Sensors, 3)), (std::vector<Entry>{{20, 2, 0}}));
  int listed = 0;
  // Two light entries, two audio entries and one sensor entry make the 5. Anything else synced in
  // would raise the total.
  for (const PalvenList& l : rec.Items) listed += l.EntryCount;
  EXPECT_EQ(listed, 5) << "the mood without a room, the heating icon, the sixth sensor byte and the TV presets stay off";
}

TEST(PalvenSync, FollowsIconAndRoomChangesKeepingTheUsersOrderAndFlags) {
  Env env = ScreenEnv();
  Project& prj = env.prj;
  AllocatePalvenRecord(env, 5);
  PalvenRecord& rec = prj.Palvens[1];
  PalvenList& lights = rec.List(palvenkind::Lights, 2);
  // The user put Wall first, hid it and protected it.
  std::swap(lights.EntryLoad[0], lights.EntryLoad[1]);
  lights.EntryFlags[0] = palvenflag::Hidden | palvenflag::Password;
  rec.RoomList.EntryFlags[2] = palvenflag::Hidden;

  prj.OutputModules[0].Channel[2].Icon = icon::Mood;  // Ceiling becomes a mood
  Sync(env, rec);
  // The second sync must find nothing to change: no duplicate entries, and Wall keeps first place
  // and the flags set above, which show as 3.
  Sync(env, rec);
  EXPECT_EQ(Entries(lights), (std::vector<Entry>{{1, 4, 3}}));
  EXPECT_EQ(Entries(rec.List(palvenkind::Moods, 2)), (std::vector<Entry>{{1, 3, 0}}));
  // The room list's flags survive the sync as well.
  EXPECT_EQ(rec.RoomList.EntryFlags[2], palvenflag::Hidden);

  prj.OutputModules[0].Channel[3].Room = 0;  // Wall leaves every room
  Sync(env, rec);
  EXPECT_TRUE(Entries(lights).empty());
  // The freed slot is cleared, not just dropped from the count.
  EXPECT_EQ(lights.EntryFnc[0], 0);
}

TEST(PalvenSync, DropsAdjacentDeletedRoomsInOnePass) {
  Env env = ScreenEnv();
  AllocatePalvenRecord(env, 5);
  env.prj.Rooms[2].Name = "";
  env.prj.Rooms[3].Name = "   ";
  PalvenRecord& rec = env.prj.Palvens[1];
  // Room 2 is empty and room 3 holds only blanks, so both count as deleted. Removing the first
  // must not skip the second, which shifts into its slot.
  Sync(env, rec);
  EXPECT_EQ(Entries(rec.RoomList), (std::vector<Entry>{{101, 1, 0}, {101, 4, 0}}));
  EXPECT_EQ(rec.RoomList.EntryFnc[2], 0);
}

TEST(PalvenSync, RadioGroupHoldsVolumeOnceAndNeverOverruns) {
  Env env = ScreenEnv();
  for (int i = 0; i < 50; ++i) env.prj.RadioPresets.FreqCode[i] = int16_t(2000 + i);
  AllocatePalvenRecord(env, 5);
  PalvenRecord& rec = env.prj.Palvens[1];
  const PalvenList& radio = rec.List(palvenkind::Media, 1);
  // The volume entry takes slot 0, so presets 0 to 48 fill slots 1 to 49.
  ASSERT_EQ(radio.EntryCount, 50);
  EXPECT_EQ(radio.EntryFnc[0], kVolumeFnc);
  EXPECT_EQ(radio.EntryLoad[0], kVolumeItem);
  EXPECT_EQ(radio.EntryLoad[49], 48) << "the last preset finds the list full";

  // A VOLUME entry stored with another number (older records) is kept, not doubled.
  rec.List(palvenkind::Media, 1).EntryLoad[0] = 7;
  // Clearing preset 10's frequency removes it at the next sync.
  env.prj.RadioPresets.FreqCode[10] = 0;
  Sync(env, rec);
  Sync(env, rec);
  int volumes = 0;
  // Entries are counted by function alone, since this volume entry's load is 7, not kVolumeItem.
  for (const Entry& e : Entries(radio)) volumes += e.fnc == kVolumeFnc;
  EXPECT_EQ(volumes, 1);
  EXPECT_EQ(radio.EntryLoad[0], 7);
  EXPECT_EQ(radio.EntryCount, 50) << "preset 10 left, preset 49 took its place";
  EXPECT_EQ(radio.EntryLoad[49], 49);
}

TEST(PalvenInsert, RefusesAFullListAndDuplicates) {
  PalvenRecord rec;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(InsertPalvenItem(rec, 0, 1, 1, i));
  // Once a list holds 50 entries, the 51st is refused.
  EXPECT_FALSE(InsertPalvenItem(rec, 0, 1, 1, 60));
  // The first insert succeeds and the identical second one is refused, so the conjunction is
  // false. The count check below shows that only one entry was stored.
  EXPECT_FALSE(InsertPalvenItem(rec, 0, 2, 1, 3) && InsertPalvenItem(rec, 0, 2, 1, 3));
  EXPECT_FALSE(InsertPalvenItem(rec, 0, 51, 1, 3)) << "room beyond the slots";
  // Room 2 went to list 1, one below its number, as in the synced lists.
  EXPECT_EQ(rec.List(0, 1).EntryCount, 1);
}

TEST(PalvenAllocation, ReusesTheRecordAndRefusesA256th) {
  Env env = ScreenEnv();
  // A second call for the same address returns the same index and does not count a new record.
  EXPECT_EQ(PreparePalvenRecord(env, 5), 1);
  EXPECT_EQ(PreparePalvenRecord(env, 5), 1);
  EXPECT_EQ(env.prj.PalvenCount, 1);

  env.prj.PalvenCount = 255;
  env.prj.Palvens.resize(256);
  // With 255 records in place, a new address gets 0, and the count, the map and the vector stay as
  // they were.
  EXPECT_EQ(PreparePalvenRecord(env, 6), 0);
  EXPECT_EQ(env.prj.PalvenCount, 255);
  EXPECT_EQ(env.prj.PalvenMap[6], 0);
  EXPECT_EQ(env.prj.Palvens.size(), 256u);
}

TEST(PutNameField24, CopiesTheStoredBytesAndChecksTheBlock) {
  Env env = ScreenEnv();
  env.prj.OutputModules[0].Channel[2].Name = "Caf\xE9 lamp 1234";  // 14 bytes, one of them not ASCII
  std::vector<uint8_t> image(60, 0xEE);
  int16_t pos = 10;
  // Arguments 1 and 3 select OutputModules[0].Channel[2]. The field is 24 bytes wide, so pos moves
  // from 10 to 34, and the new position is also the return value.
  EXPECT_EQ(PutNameField24(env, image, pos, 1, 3), 34);
  EXPECT_EQ(pos, 34);
  EXPECT_EQ(std::string(image.begin() + 10, image.begin() + 24), "Caf\xE9 lamp 1234");
  // The name's bytes are copied as stored, and the rest of the field is zero-filled over the 0xEE
  // background.
  for (int i = 24; i < 34; ++i) EXPECT_EQ(image[i], 0);

  env.prj.OutputModules[0].Channel[2].Name = "A name of thirty characters!!!";
  pos = 34;
  EXPECT_EQ(PutNameField24(env, image, pos, 1, 3), 58);
  // A 30-character name keeps only its first 24 bytes.
  EXPECT_EQ(std::string(image.begin() + 34, image.begin() + 58), "A name of thirty charact");

  pos = 37;  // 37 + 24 > 60
  EXPECT_EQ(PutNameField24(env, image, pos, 1, 3), -1);
  EXPECT_EQ(pos, 37);
  // A refused call writes nothing, not even into the part of the image that would have fitted.
  EXPECT_EQ(image[58], 0xEE);
}

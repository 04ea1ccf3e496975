#include "centraltables/DeviceBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Palven.h"
#include "support/ScreenFixture.h"

using namespace model;
using centraltables::BuildDeviceBlock;

namespace {

// Two rooms (Kitchen and Living), the relay outputs 3 and 4 lights in Living, a TV preset, a
// door entry and the touch screen at address 5.
Env BlockEnv() {
  Env env = testsupport::ScreenEnv();
  Project& prj = env.prj;
  prj.Rooms[3].Name = "";
  prj.Rooms[4].Name = "";
  prj.OutputModules[0].Channel[2].Room = 2;
  prj.OutputModules[0].Channel[3].Room = 2;
  prj.TvPresets.FreqCode[0] = 0x1234;
  prj.TvPresets.Name[0] = "BBC";
  prj.DoorPresets.Code[0] = 0x0577;
  prj.DoorPresets.Name[0] = "Front";
  prj.DoorPresets.DoorFnc[0] = 1;
  prj.DoorPresets.DoorLoad[0] = 3;
  prj.DoorPresets.DoorDTMF[0] = "12345";
  prj.DoorPresets.TalkDTMF[0] = "#9";
  return env;
}

// The expected block, written out from the layout.
class Golden {
 public:
  Golden& Bytes(std::initializer_list<int> b) {
    for (int v : b) out.push_back(uint8_t(v));
    return *this;
  }
  Golden& Name(const std::string& s) {
    for (size_t i = 0; i < 24; ++i) out.push_back(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
  Golden& Section(int type, int count) { return Bytes({0x55, 0xAA, type, 0, count}); }
  std::vector<uint8_t> out;
};

std::vector<uint8_t> Build(Env& env, uint8_t address, centraltables::DeviceBlockResult* result = nullptr) {
  std::vector<uint8_t> image(21751, 0);
  int16_t len = -1;
  auto r = BuildDeviceBlock(env, address, image, len);
  if (result) *result = r;
  EXPECT_EQ(r.ok, len > 0);
  for (size_t i = size_t(std::max<int16_t>(len, 0)); i < image.size(); ++i)
    if (image[i] != 0) {
      ADD_FAILURE() << "byte " << i << " written past the block";
      break;
    }
  image.resize(size_t(std::max<int16_t>(len, 0)));
  return image;
}

}  // namespace

TEST(TouchScreenBlock, GoldenBlock) {
  Env env = BlockEnv();
  ASSERT_EQ(PreparePalvenRecord(env, 5), 1);
  PalvenRecord& rec = env.prj.Palvens[1];
  rec.RoomList.EntryFlags[1] = palvenflag::Hidden;  // Living
  rec.List(palvenkind::Lights, 1).EntryFlags[1] = palvenflag::Password;

  Golden g;
  g.Section(101, 1).Name("Kitchen").Name("Living");
  g.Section(8, 0).Name("");
  g.Section(1, 4).Name("").Name("").Name("").Name("Ceiling").Name("Wall");
  for (int type : {2, 9, 10, 55}) g.Section(type, 0).Name("");
  g.Section(20, 0).Name("").Bytes({0, 0, 0});
  g.Section(31, 0).Name("");
  g.Section(15, 0).Name("");
  for (int kind : {0, 1, 2, 4, 5, 7}) {
    g.Bytes({0x55, 0xAA, 0x9A, kind, 0, 0, 101, 0, 0});  // Living is hidden
    g.Bytes({0x55, 0xAA, 0xC9, kind, 0, 1});
    g.Bytes({0, 0, 0, 0});  // Kitchen shows nothing
    if (kind == 0) g.Bytes({1, 1, 3, 0, 1, 4, 2});
    else g.Bytes({0, 0, 0, 0});
  }
  g.Bytes({0x55, 0xAA, 0xC9, 3, 0, 0, 0, 155, 0, 0});  // TV list; no radio presets
  g.Bytes({0x55, 0xAA, 0xC9, 3, 2, 2, 0, 157, 0, 0});
  g.Section(155, 0).Name("BBC").Bytes({0x12, 0x34});
  g.Section(157, 0).Name("Front").Bytes({0x05, 0x77, 1, 3, '1', '2', '3', '4', '5', '#', '9', 0, 0, 0});
  g.Bytes({0x55, 0xAA, 0xFF});

  EXPECT_EQ(Build(env, 5), g.out);

  // An ORVEX screen with the same record gets the same block.
  env.prj.Modules[5].Type = itype::Orvex;
  EXPECT_EQ(Build(env, 5), g.out);
}

TEST(TouchScreenBlock, RadioSectionFollowsTheRadioListAndNoRoomsGiveOneEmptyName) {
  Env env = BlockEnv();
  for (int r = 1; r <= 2; ++r) env.prj.Rooms[r].Name = "";
  env.prj.TvPresets.FreqCode[0] = 0;
  env.prj.DoorPresets.Code[0] = 0;
  env.prj.RadioPresets.FreqCode[0] = -2;  // in use, but not a used record
  env.prj.RadioPresets.FreqCode[1] = 0x0102;
  env.prj.RadioPresets.Name[1] = "Jazz";
  const std::vector<uint8_t> block = Build(env, 5);
  Golden head;
  head.Section(101, 0).Name("");
  ASSERT_GT(block.size(), head.out.size());
  EXPECT_TRUE(std::equal(head.out.begin(), head.out.end(), block.begin()));
  Golden tail;
  tail.Section(156, 1).Name("Radio").Bytes({0xFF, 0xFE}).Name("Jazz").Bytes({0x01, 0x02, 0x55, 0xAA, 0xFF});
  env.prj.RadioPresets.Name[0] = "Radio";
  const std::vector<uint8_t> again = Build(env, 5);
  ASSERT_GT(again.size(), tail.out.size());
  // The VOLUME entry heads the radio list, so the section comes; the radio media list does not
  // (its first preset's code is not above 0).
  EXPECT_TRUE(std::equal(tail.out.begin(), tail.out.end(), again.end() - long(tail.out.size())));
  EXPECT_EQ(std::string(again.begin(), again.end()).find(std::string("\x55\xAA\xC9\x03\x01", 5)), std::string::npos);
}

TEST(DeviceBlock, AllocatesARecordThatStays) {
  Env env = BlockEnv();
  env.prj.Modules[2].Name = "Other";
  env.prj.Modules[2].Type = itype::Palven;
  ASSERT_EQ(PreparePalvenRecord(env, 2), 1);
  Build(env, 5);
  EXPECT_EQ(env.prj.PalvenCount, 2);
  EXPECT_EQ(env.prj.PalvenMap[5], 2);
  EXPECT_EQ(env.prj.Palvens[2].RoomList.EntryCount, 2);
  Build(env, 5);
  EXPECT_EQ(env.prj.PalvenCount, 2);

  // A TV interface gets its own block, from a record of its own.
  env.prj.Modules[7].Name = "TV";
  env.prj.Modules[7].Type = itype::TvInterface;
  centraltables::TableBlock block;
  ASSERT_TRUE(BuildDeviceBlock(env, 7, block).ok);
  EXPECT_EQ(std::string(block.Image.begin(), block.Image.begin() + 4), "TV01");
  EXPECT_GT(block.ImageLen, 6555);
  EXPECT_EQ(env.prj.PalvenMap[7], 3);
}

TEST(DeviceBlock, RefusesWhatDoesNotFitAndNamesTheDevice) {
  Env env = BlockEnv();
  std::vector<uint8_t> buffer(400, 0xEE);
  std::fill(buffer.begin(), buffer.begin() + 300, 0);
  int16_t len = -1;
  auto r = BuildDeviceBlock(env, 5, std::span<uint8_t>(buffer.data(), 300), len);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(len, 0);
  EXPECT_NE(r.error.find("5 Hall screen"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Nothing was sent"), std::string::npos);
  for (size_t i = 300; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << i;

  // A 256th record is refused before anything is built.
  env = BlockEnv();
  env.prj.PalvenCount = 255;
  env.prj.Palvens.resize(256);
  std::vector<uint8_t> image(21751, 0);
  r = BuildDeviceBlock(env, 5, image, len);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("255"), std::string::npos);
  EXPECT_EQ(env.prj.PalvenCount, 255);
}

TEST(TouchScreenBlock, ARemovedRoomLeavesNoEntryBehind) {
  Env env = BlockEnv();
  PreparePalvenRecord(env, 5);
  env.prj.Rooms[1].Name = "";  // Kitchen goes; Living moves up in the room list
  const std::vector<uint8_t> block = Build(env, 5);
  const std::string bytes(block.begin(), block.end());
  const std::string roomList("\x55\xAA\x9A\x00\x00\x00\x65\x01\x00\x55\xAA\xC9", 12);
  EXPECT_NE(bytes.find(roomList), std::string::npos);
}

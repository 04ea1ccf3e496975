#include "projectfile/FormatV73.h"

#include <gtest/gtest.h>

#include "FixtureV73.h"

using namespace model;
using fixture::FileV73;
using fixture::Item;
using projectfile::CountsOfLimits;
using projectfile::EncodeProjectV73;
using projectfile::ReadProjectV73;

namespace {

Project EmptyOf(uint8_t model, const ModelLimits& limits) {
  Project p;
  p.SystemType = model;
  p.Limits = limits;
  return p;
}

Project WithPalvens(Project p, int n) {
  p.PalvenCount = uint8_t(n);
  p.Palvens.resize(size_t(n) + 1);
  return p;
}

}  // namespace

// Written into a caller's buffer, the file is the same whatever the buffer held and whatever
// its length.
TEST(FormatV73, AFileWrittenIntoAKeptBufferIsTheSame) {
  Project p = WithPalvens(EmptyOf(0, kVortaneLimits), 1);
  p.Modules[3].Name = "Hall";
  const std::string file = EncodeProjectV73(p);
  for (size_t room : {size_t(0), size_t(10), file.size() - 1, file.size(), file.size() + 5000})
    EXPECT_EQ(EncodeProjectV73(p, std::string(room, '\xA5')), file) << room;
}

TEST(FormatV73, FileSizesFollowTheModelAndTheTouchScreens) {
  struct Case {
    uint8_t model;
    ModelLimits limits;
    size_t size;
  };
  for (const Case& c :
       {Case{0, kVortaneLimits, 217762}, Case{1, kMiralexLimits, 155384}, Case{3, kNuveloLimits, 127646}}) {
    Project p = EmptyOf(c.model, c.limits);
    EXPECT_EQ(EncodeProjectV73(p).size(), c.size) << int(c.model);
    // The writer sizes its output once, from the same walk over the tables.
    EXPECT_EQ(projectfile::EncodedSizeV73(p), c.size);
    for (int n : {1, 3}) {
      EXPECT_EQ(EncodeProjectV73(WithPalvens(p, n)).size(), c.size + 4750 + 60551 * n);
      EXPECT_EQ(projectfile::EncodedSizeV73(WithPalvens(p, n)), c.size + 4750 + 60551 * n);
    }
    EXPECT_EQ(FileV73(c.model, c.limits).bytes.size(), c.size);
  }
}

// The length beyond which a file is refused unread is that of the longest file the writer makes,
// every table the model limits at its whole length and 255 touch screens, and what the keys of
// the versions that stored a key in up to 120 bytes add to it.
TEST(FormatV73, TheBoundOfAFileIsTheLongestFileWrittenAndTheOldKeys) {
  Project p;
  ModelLimits& l = p.Limits;
  l = kVortaneLimits;
  const auto whole = [](const auto& table) { return int16_t(table.size()); };
  l.MaxModuleAddr = int16_t(whole(p.Modules) - 1);
  l.MaxOutputModules = whole(p.OutputModules);
  l.MaxSensors = whole(p.Sensors);
  l.MaxAudioZones = whole(p.AudioZones);
  l.MaxTimedFncs = whole(p.TimedFncs);
  l.MaxIfThenElses = whole(p.IfThenElses);
  l.MaxMotors = whole(p.Motors);
  l.MaxLocalMoods = whole(p.LocalMoods);
  l.MaxConditions = whole(p.Conditions);
  l.MaxMessages = whole(p.DisplayMessages);
  l.MaxProcesses = whole(p.Processes);
  l.MaxFlags = whole(p.Flags);
  const size_t oldKeys = p.Modules.size() * 8 * (120 - 86);  // eight keys a module, now 86 bytes each
  EXPECT_EQ(projectfile::MaxProjectFileSize(), projectfile::EncodedSizeV73(WithPalvens(p, 255)) + oldKeys);
}

// A file laid out by hand with a distinctive value in the first and last record of the tables:
// the reader must find each one where the layout puts it, and the writer must give back the
// very same bytes.
TEST(FormatV73, ReaderAndWriterKeepEveryItemAtItsOffset) {
  FileV73 f(0, kVortaneLimits, 2);
  f.Text(f.At(Item::BusNames, 0), "Bus zero", 50);
  f.I16(f.At(Item::BusNames, 250) + 51, -2);
  f.I16(f.At(Item::Modules, 0) + 50, 29);
  f.I16(f.At(Item::Modules, 99) + 58 + 7 * 86 + 10 + 8, -12345);  // key 7, long function, delay
  f.Text(f.At(Item::Modules, 99) + 58 + 7 * 86 + 77, "ENGRAVE", 7);
  f.Text(f.At(Item::AudioZones, 31) + 2, "Zone 32", 50);
  f.I16(f.At(Item::Transparents, 24) + 50 + 4, 321);
  f.Text(f.At(Item::TimedFncs, 69) + 10, "Timer 70", 50);
  f.I16(f.At(Item::IfThenElses, 49) + 70, 4);
  f.U8(f.At(Item::Fans, 9) + 70, 0xAB);
  f.I16(f.At(Item::Motors, 87) + 10 + 6, 77);
  f.U8(f.At(Item::LocalMoods, 0) + 100, 1);
  f.U8(f.At(Item::LocalMoods, 159) + 152, 6);
  f.U8(f.At(Item::TimedLocalMoods, 9), 2);
  f.I16(f.At(Item::TimedLocalMoods, 9) + 1 + 90 + 8, 999);
  f.U8(f.At(Item::GeneralMoods, 19) + 241 + 120, 0xC8);
  f.U8(f.At(Item::GeneralMoods, 19) + 472, 4);
  f.U8(f.At(Item::Sensors, 35) + 11, 0x5A);
  f.I32(f.At(Item::Options), 9600);
  f.I32(f.At(Item::Options) + 304, 30000);
  f.I16(f.At(Item::Options) + 338 + 8, -7);
  f.U8(f.At(Item::Options) + 353, 0x11);
  f.Text(f.At(Item::Modem) + 102, "0123456", 50);
  f.I16(f.At(Item::Conditions, 39) + 110 + 10, 0x1234);
  f.U8(f.At(Item::Alarm) + 10, 40);
  f.U8(f.At(Item::Messages, 19) + 83, 3);
  f.I16(f.At(Item::OutputModules, 66) + 52 + 7 * 57 + 51, 2300);  // an odd offset
  f.I16(f.At(Item::Processes, 39) + 70, -300);
  f.U8(f.At(Item::Flags, 49) + 51, 8);
  f.Text(f.At(Item::SecurityZones, 511), "Zone 512", 50);
  f.U8(f.At(Item::Rooms, 49) + 26 + 5, 36);
  f.U8(f.At(Item::PalvenMap) + 99, 2);
  f.U8(f.At(Item::Palvens, 2) + 60550, 0xEE);
  f.Text(f.At(Item::DoorPresets) + 1700 + 49 * 5, "#9*", 5);
  f.U8(f.At(Item::SpareBytes) + 100, 0x42);

  Project p = EmptyOf(0, kVortaneLimits);
  ByteReader in(f.bytes);
  in.Skip(5);
  ReadProjectV73(in, p, CountsOfLimits(p.Limits));
  ASSERT_FALSE(in.Short());
  EXPECT_EQ(in.Remaining(), 3u);

  EXPECT_EQ(p.BusNames[0].Name.RightTrimmed(), "Bus zero");
  EXPECT_EQ(p.BusNames[250].SpareWord, -2);
  EXPECT_EQ(p.Modules[0].Type, 29);
  EXPECT_EQ(p.Modules[99].Key[7].LongFnc.Delay, -12345);
  EXPECT_EQ(p.Modules[99].Key[7].EngraveBottom.View(), "ENGRAVE");
  EXPECT_EQ(p.AudioZones[31].Name.RightTrimmed(), "Zone 32");
  EXPECT_EQ(p.Transparents[24].TargetFnc.Load, 321);
  EXPECT_EQ(p.TimedFncs[69].Name.RightTrimmed(), "Timer 70");
  EXPECT_EQ(p.IfThenElses[49].ElseFnc.Fnc, 4);
  EXPECT_EQ(p.Fans[9].Setting, 0xAB);
  EXPECT_EQ(p.Motors[87].PowerFnc.Lvl, 77);
  EXPECT_EQ(p.LocalMoods[0].Toggle, 1);
  EXPECT_EQ(p.LocalMoods[159].Icon, 6);
  EXPECT_EQ(p.TimedLocalMoods[9].Toggle, 2);
  EXPECT_EQ(p.TimedLocalMoods[9].MemberFnc[9].Delay, 999);
  EXPECT_EQ(p.GeneralMoods[19].DimmerLevel[120], 0xC8);
  EXPECT_EQ(p.GeneralMoods[19].Room, 4);
  EXPECT_EQ(p.Sensors[35].SensorSettings[11], 0x5A);
  EXPECT_EQ(p.Options.LinkBaudrate, 9600);
  EXPECT_EQ(p.Options.LanguageBase, 30000);
  EXPECT_EQ(p.Options.StartFnc.Delay, -7);
  EXPECT_EQ(p.Options.OptionSpare[2], 0x11);
  EXPECT_EQ(p.Modem.CallBack.RightTrimmed(), "0123456");
  EXPECT_EQ(p.Conditions[39].OpWord[5], 0x1234);
  EXPECT_EQ(p.AlarmSetting.NoActionDelay, 40);
  EXPECT_EQ(p.DisplayMessages[19].Beeps, 3);
  EXPECT_EQ(p.OutputModules[66].Channel[7].Power, 2300);
  EXPECT_EQ(p.Processes[39].Setting, -300);
  EXPECT_EQ(p.Flags[49].Icon, 8);
  EXPECT_EQ(p.SecurityZones[511].RightTrimmed(), "Zone 512");
  EXPECT_EQ(p.Rooms[49].Sensor[5], 36);
  EXPECT_EQ(p.PalvenCount, 2);
  ASSERT_EQ(p.Palvens.size(), 3u);
  EXPECT_EQ(p.PalvenMap[99], 2);
  EXPECT_EQ(p.Palvens[2].Items[399].EntryCount, 0xEE);  // its last byte
  EXPECT_EQ(p.DoorPresets.TalkDTMF[49].RightTrimmed(), "#9*");
  EXPECT_EQ(p.SpareBytes[100], 0x42);

  EXPECT_EQ(EncodeProjectV73(p), f.bytes);
}

// A read that steps over the touch-screen records reads all the rest as a whole read does, the
// presets and spare bytes after the records too, and holds no record nor a map entry naming one;
// a file that ends inside the records reads short as it does for a whole read.
TEST(FormatV73, TouchScreenRecordsSteppedOverLeaveTheRestAsAWholeReadHasIt) {
  FileV73 f(0, kVortaneLimits, 2);
  f.Text(f.At(Item::Modules, 99), "Hall panel", 50);
  f.U8(f.At(Item::Options) + 338, 7);
  f.U8(f.At(Item::PalvenMap) + 99, 2);
  f.U8(f.At(Item::Palvens, 2) + 60550, 0xEE);
  f.Text(f.At(Item::DoorPresets) + 1700 + 49 * 5, "#9*", 5);
  f.U8(f.At(Item::SpareBytes) + 100, 0x42);
  auto read = [&](std::string_view bytes, bool records, size_t* left = nullptr) {
    Project p = EmptyOf(0, kVortaneLimits);
    projectfile::TableCounts counts = CountsOfLimits(p.Limits);
    counts.TouchScreens = records;
    ByteReader in(bytes);
    in.Skip(5);
    ReadProjectV73(in, p, counts);
    if (left) *left = in.Short() ? SIZE_MAX : in.Remaining();
    return p;
  };
  size_t left = 0;
  Project whole = read(f.bytes, true);
  const Project stepped = read(f.bytes, false, &left);
  EXPECT_EQ(left, 3u);  // the closing signature
  EXPECT_EQ(stepped.PalvenCount, 0);
  EXPECT_EQ(stepped.Palvens.size(), 1u);
  EXPECT_EQ(stepped.PalvenMap[99], 0);
  EXPECT_EQ(stepped.DoorPresets.TalkDTMF[49].RightTrimmed(), "#9*");
  EXPECT_EQ(stepped.SpareBytes[100], 0x42);
  whole.PalvenCount = 0;
  whole.Palvens.resize(1);
  whole.PalvenMap.fill(0);
  EXPECT_TRUE(whole == stepped);
  for (size_t cut : {f.At(Item::Palvens, 1) + 10, f.At(Item::Palvens, 2) + 60550, f.At(Item::DoorPresets) + 5}) {
    read(std::string_view(f.bytes).substr(0, cut), false, &left);
    EXPECT_EQ(left, SIZE_MAX) << cut;
  }
}

TEST(FormatV73, ProjectWithoutTouchScreensReadsNoPresets) {
  FileV73 f(3, kNuveloLimits);
  f.U8(f.At(Item::SpareBytes), 0x99);  // the byte after the count is the first spare byte
  Project p = EmptyOf(3, kNuveloLimits);
  p.TvPresets.Name[0] = "TV preset 1";
  ByteReader in(f.bytes);
  in.Skip(5);
  ReadProjectV73(in, p, CountsOfLimits(p.Limits));
  EXPECT_FALSE(in.Short());
  EXPECT_EQ(p.SpareBytes[0], 0x99);
  EXPECT_EQ(p.TvPresets.Name[0].RightTrimmed(), "TV preset 1");
  EXPECT_EQ(p.Palvens.size(), 1u);
}

// Wherever the file ends inside its body, the reader says so; a damaged touch-screen count
// allocates no more records than the file can hold.
TEST(FormatV73, FileEndingInsideTheBodyReadsShort) {
  FileV73 f(1, kMiralexLimits, 1);
  const size_t cuts[] = {6,
                         f.At(Item::Options) + 100,
                         f.At(Item::Rooms, 49) + 31,
                         f.At(Item::PalvenMap) + 50,
                         f.At(Item::Palvens, 1) + 60550,
                         f.At(Item::DoorPresets) + 1949,
                         f.At(Item::Closing) - 1};
  for (size_t cut : cuts) {
    Project p = EmptyOf(1, kMiralexLimits);
    ByteReader in(std::string_view(f.bytes).substr(0, cut));
    in.Skip(5);
    ReadProjectV73(in, p, CountsOfLimits(p.Limits));
    EXPECT_TRUE(in.Short()) << cut;
  }

  FileV73 g(1, kMiralexLimits);
  g.U8(g.At(Item::PalvenCount), 255);
  Project p = EmptyOf(1, kMiralexLimits);
  ByteReader in(g.bytes);
  in.Skip(5);
  ReadProjectV73(in, p, CountsOfLimits(p.Limits));
  EXPECT_TRUE(in.Short());
  EXPECT_EQ(p.Palvens.size(), size_t(p.PalvenCount) + 1);
}

#include "model/RecordCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "Fixtures.h"
#include "platform/AtomicFile.h"
#include "support/TempDir.h"

using namespace model;
using modeltest::Pattern;

namespace {

using AllRecords = std::tuple<FncRef, KeyRecord, ModuleRecord, OutputChannel, OutputModuleRecord, BusNameRecord,
                              FlagRecord, TransparentRecord, TimedFncRecord, IfThenElseRecord, FanRecord, MotorRecord,
                              LocalMoodRecord, TimedLocalMoodRecord, GeneralMoodRecord, ConditionRecord,
                              DisplayMessageRecord, ProcessRecord, RoomRecord, SensorRecord, AudioZoneRecord,
                              OptionsRecord, ModemRecord, AlarmRecord, PresetBlock, DoorBlock, PalvenRecord>;

template <class F>
void ForEachRecord(F&& f) {
  std::apply([&](auto... r) { (f(r), ...); }, AllRecords{});
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

TEST(Text, AssignmentPadsCutsAndKeepsNul) {
  Text<5> t = "ab";
  EXPECT_EQ(t.View(), "ab   ");
  t = "abcdefg";
  EXPECT_EQ(t.View(), "abcde");
  t = std::string_view("a\0b", 3);
  EXPECT_EQ(t.View(), std::string_view("a\0b  ", 5));
  EXPECT_FALSE(t.IsBlank());

  Text<7> u = "  x y  ";
  EXPECT_EQ(u.Trimmed(), "x y");
  EXPECT_EQ(u.RightTrimmed(), "  x y");
  EXPECT_FALSE(u.IsBlank());
  u = "";
  EXPECT_TRUE(u.IsBlank());
  EXPECT_EQ(u.Trimmed(), "");
  EXPECT_TRUE(NotUsedName.IsBlank());
  EXPECT_EQ(NotUsedName.View(), Blanks(50));
}

TEST(RecordCodec, EveryRecordHasItsStoredSize) {
  ForEachRecord([](auto rec) {
    using R = decltype(rec);
    EXPECT_EQ(EncodeRecord(rec).size(), RecordSize<R>) << typeid(R).name();
  });
}

TEST(RecordCodec, DecodeThenEncodeGivesTheSameBytes) {
  ForEachRecord([](auto rec) {
    using R = decltype(rec);
    // Neighbouring bytes differ: a field at a wrong offset or in the wrong byte order shows.
    std::string image = Pattern(RecordSize<R>);
    ASSERT_TRUE(DecodeRecord(image, rec)) << typeid(R).name();
    EXPECT_EQ(EncodeRecord(rec), image) << typeid(R).name();
  });
}

TEST(RecordCodec, OutputChannelMatchesItsLayout) {
  OutputChannel ch;
  ch.Name = "Lamp";
  ch.Icon = 2;
  ch.Power = -2;  // two's complement, little-endian, at the odd offset 51
  ch.Pulse = 7;
  ch.Room = 4;
  ch.ChannelSpare = {0xAA, 0x55};
  std::string expected = "Lamp" + Blanks(46) + std::string("\x02\xFE\xFF\x07\x04\xAA\x55", 7);
  EXPECT_EQ(EncodeRecord(ch), expected);

  OutputChannel back;
  ASSERT_TRUE(DecodeRecord(expected, back));
  EXPECT_EQ(back, ch);
}

TEST(RecordCodec, FieldsSitAtTheirOffsets) {
  OptionsRecord o;
  o.LinkBaudrate = 0x01020304;
  o.LanguageBase = 20000;  // 0x4E20
  o.Workday = {1, 1, 1, 1, 1, 0, 9};
  o.StartFnc = {1, 2, 3, 4, 5};
  o.SummerAuto = 255;
  o.OptionSpare = {7, 8, 9};
  std::string b = EncodeRecord(o);
  EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(b.substr(4, 50), Blanks(50));
  EXPECT_EQ(b.substr(304, 4), std::string("\x20\x4E\x00\x00", 4));
  EXPECT_EQ(b[316], 9);
  EXPECT_EQ(b.substr(338, 10), std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00", 10));
  EXPECT_EQ(uint8_t(b[348]), 255);
  EXPECT_EQ(b.substr(351, 3), "\x07\x08\x09");

  // A timed local mood stores its toggle first, a local mood after its ten rows.
  LocalMoodRecord lm;
  lm.Toggle = 1;
  lm.Room = 3;
  TimedLocalMoodRecord tlm;
  tlm.Toggle = 1;
  tlm.Icon = 6;
  std::string lb = EncodeRecord(lm), tb = EncodeRecord(tlm);
  EXPECT_EQ(lb[100], 1);
  EXPECT_EQ(lb[151], 3);
  EXPECT_EQ(tb[0], 1);
  EXPECT_EQ(tb[152], 6);

  KeyRecord key;
  key.LongFnc.Fnc = 60;
  key.EngraveBottom = "DN";
  key.KeyFlags = 0xC0;
  key.SpareByte = 1;
  std::string kb = EncodeRecord(key);
  EXPECT_EQ(kb.substr(10, 2), std::string("\x3C\x00", 2));
  EXPECT_EQ(kb.substr(77, 7), "DN     ");
  EXPECT_EQ(uint8_t(kb[84]), 0xC0);
  EXPECT_EQ(kb[85], 1);
}

TEST(RecordCodec, NulSpareCharSurvivesARoundTrip) {
  BusNameRecord r;
  r.Name = "Bus";
  r.SpareChar = std::string_view("\0", 1);
  r.SpareWord = 0x1234;
  std::string b = EncodeRecord(r);
  EXPECT_EQ(b, "Bus" + Blanks(47) + std::string("\0\x34\x12", 3));
  BusNameRecord back;
  ASSERT_TRUE(DecodeRecord(b, back));
  EXPECT_EQ(back.SpareChar[0], '\0');
  EXPECT_EQ(back, r);
}

TEST(RecordCodec, AShortReadIsReportedAndFillsZeros) {
  BusNameRecord r;
  r.SpareWord = 99;
  std::string b = "Bus" + Blanks(47) + "x" + std::string("\x01", 1);  // one byte short
  EXPECT_FALSE(DecodeRecord(b, r));
  EXPECT_EQ(r.Name.Trimmed(), "Bus");
  EXPECT_EQ(r.SpareWord, 1);  // the missing high byte reads as 0

  ByteReader reader(std::string_view("\x05", 1));
  EXPECT_EQ(reader.U8(), 5);
  EXPECT_FALSE(reader.Short());
  EXPECT_EQ(reader.I32(), 0);
  EXPECT_TRUE(reader.Short());
  EXPECT_EQ(reader.Remaining(), 0u);
}

// A reader over the first bytes of a file and the rest the read left in it reads as one over all
// the file's bytes: fields, records taken whole, long runs and skips, wherever the two parts
// meet, up to the end and past it. A file that is shorter by the time its rest is wanted ends
// the read where it still had bytes, short, with zeros for the rest.
TEST(ByteReader, OverAFilesRestReadsAsOverAllItsBytes) {
  const testsupport::TempDir dir;
  const std::string path = dir / "bytes";
  const std::string bytes = Pattern(5000);
  std::ofstream(path, std::ios::binary) << bytes;
  enum Op { U8, I16, I32, Whole, Raw, Skip };
  const std::pair<Op, size_t> script[] = {{U8, 1},      {I16, 2},    {Raw, 97},   {Whole, 300}, {Skip, 1999},
                                          {I32, 4},     {Raw, 1500}, {Whole, 50}, {U8, 1},      {Skip, 30},
                                          {Whole, 900}, {Raw, 200},  {I16, 2},    {Raw, 20},    {U8, 1}};
  for (size_t head : {size_t(0), size_t(1), size_t(100), size_t(2402), size_t(4999), size_t(5000), size_t(6000)}) {
    SCOPED_TRACE(head);
    const platform::ReadResult read = platform::ReadFilePart(path, 1 << 20, head);
    ASSERT_TRUE(read.data);
    EXPECT_EQ(*read.data, bytes.substr(0, head));
    EXPECT_EQ(read.rest != nullptr, head < bytes.size());
    ByteReader whole(bytes), parted(*read.data, read.rest.get());
    EXPECT_EQ(parted.Remaining(), bytes.size());
    for (const auto& [op, n] : script) {
      std::string a(n, 'x'), b(n, 'x');
      switch (op) {
        case U8: a[0] = char(whole.U8()), b[0] = char(parted.U8()); break;
        case I16: EXPECT_EQ(whole.I16(), parted.I16()); break;
        case I32: EXPECT_EQ(whole.I32(), parted.I32()); break;
        case Whole: {
          const char* p = whole.Whole(n);
          const char* q = parted.Whole(n);
          ASSERT_EQ(p == nullptr, q == nullptr) << whole.Pos();
          if (p) a.assign(p, n), b.assign(q, n);
          break;
        }
        case Raw: whole.Raw(a.data(), n), parted.Raw(b.data(), n); break;
        case Skip: whole.Skip(n), parted.Skip(n); break;
      }
      EXPECT_EQ(a, b) << whole.Pos();
      EXPECT_EQ(parted.Pos(), whole.Pos());
      EXPECT_EQ(parted.Remaining(), whole.Remaining());
      EXPECT_EQ(parted.Short(), whole.Short());
    }
    EXPECT_TRUE(parted.Short());
  }

  const platform::ReadResult read = platform::ReadFilePart(path, 1 << 20, 1000);
  std::filesystem::resize_file(path, 3000);
  ByteReader parted(*read.data, read.rest.get());
  std::string got(5000, 'x');
  parted.Raw(got.data(), got.size());
  EXPECT_TRUE(parted.Short());
  EXPECT_EQ(got, bytes.substr(0, 1000) + std::string(4000, '\0'));
  EXPECT_EQ(parted.Remaining(), 0u);
}

// A record the data ends inside is read field by field, its nested records whole where they fit:
// what is there is read, the rest is zeros, at whatever byte the data ends.
TEST(RecordCodec, ARecordCutAnywhereReadsWhatIsThere) {
  const std::string image = Pattern(RecordSize<ModuleRecord>);
  for (size_t n : {size_t(0), size_t(1), size_t(49), size_t(57), size_t(143), size_t(400), image.size() - 1}) {
    ModuleRecord rec;
    EXPECT_FALSE(DecodeRecord(std::string_view(image).substr(0, n), rec)) << n;
    EXPECT_EQ(EncodeRecord(rec), image.substr(0, n) + std::string(image.size() - n, '\0')) << n;
  }
}

namespace {

// A record whose field list is one byte short of the size given for it.
struct MisLaid {
  uint8_t a = 1;
  int16_t b = 2;
};
template <class Io, codec::Is<MisLaid> R>
void Fields(Io& io, R& r) {
  io(r.a, r.b);
}

}  // namespace

template <>
inline constexpr size_t model::RecordSize<MisLaid> = 4;

// Records move whole, trusting their stored size: a field list that disagrees with it is
// stopped at the first record, never written or read out of place.
TEST(RecordCodec, AFieldListThatDisagreesWithTheStoredSizeStops) {
  EXPECT_THROW(EncodeRecord(MisLaid{}), std::logic_error);
  MisLaid rec;
  EXPECT_THROW(DecodeRecord(std::string(4, '\0'), rec), std::logic_error);
}

/*
 * Tests how BuildClkImage turns a table of clock lines into the byte image for the central unit,
 * and how ReadClkImage turns such an image back into lines. MaxClocks sets the table size n. The
 * image holds a 7-byte time record per line, then n-byte columns for unit, count, function, load,
 * option, level and next link, then five chain heads and a 7-byte time block. Building also
 * rewrites the table itself: it brings dates up to the present, frees lines that are over, and
 * relinks the chains, but leaves lines beyond n alone.
 */
#include "clock/ClkImage.h"

#include <gtest/gtest.h>

#include "ClockFixtures.h"
#include "model/ProjectSetup.h"
#include "support/ScriptedUi.h"

using namespace clk;
using clocktest::At;
using clocktest::Line;
using clocktest::Str;

namespace {

// A clock that moves on a minute each time it is read.
class TickingClock : public platform::WallClock {
 public:
  // Each Now() hands back the stored moment and then moves it on one minute, so a second reading
  // would give a different time; reads counts the calls, and both are mutable because Now() is
  // const.
  explicit TickingClock(Moment start) : next_(start) {}
  Moment Now() const override {
    ++reads;
    Moment t = next_;
    next_ = AddMinutes(next_, 1);
    return t;
  }
  mutable int reads = 0;

 private:
  mutable Moment next_;
};

class ClkImageTest : public ::testing::Test {
 protected:
  // MaxClocks picks the table size: 50, 70 and 100 give images of 712, 992 and 1412 bytes. With
  // timeSet false the time block stays zero.
  std::optional<std::vector<uint8_t>> Build(int n, const Moment& now, bool timeSet = false) {
    env.prj.Limits.MaxClocks = int16_t(n);
    platform::FixedWallClock clock(now);
    return BuildClkImage(env, lines, clock, timeSet);
  }

  testsupport::ScriptedUi ui;
  model::Env env = clocktest::ClockEnv(&ui);
  ClkLineTable lines{};
};

// Offsets of the columns of a table of n lines, written out per size.
struct Layout {
  // For n = 50 the columns start at 7n = 350 and follow every n bytes: 400, 450 and so on up to
  // 650. The heads take bytes 700 to 704, the time block 705 to 711, and the length is 712.
  uint8_t model;
  int n;
  size_t unit, count, fnc, load, opt, level, next, heads, time, length;
};

}  // namespace

TEST_F(ClkImageTest, GoldenImagesForEachTableSize) {
  for (const Layout& L :
       {Layout{model::sysmodel::Nuvelo, 50, 350, 400, 450, 500, 550, 600, 650, 700, 705, 712},
        Layout{model::sysmodel::Vortane, 70, 490, 560, 630, 700, 770, 840, 910, 980, 985, 992},
        Layout{model::sysmodel::Miralex, 100, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1405, 1412}}) {
    model::SetSystemModel(env, L.model);
    lines = {};
    const size_t last = size_t(L.n - 1);
    lines[0] = {45, 6, 18, 12, 26, kContinueTable, kOnce, 0, {1, 0, 17, 255, 0}, 0, 0};
    lines[3] = {0, 21, 1, 1, 20, kWeekendTable, kDays, 1, {2, 0x44, 5, 128, 0}, 0, 0};
    lines[last] = {0, 8, 6, 1, 27, kSpecialTable, kWeeks, 1, {54, 1, 2, 0, 0}, 0, 0};
    if (L.n < 100) lines[size_t(L.n)] = Line(kContinueTable, kOnce, 0, At(2020, 1, 1), 9);
    const ClkLineTable before = lines;

    std::vector<uint8_t> want(L.length, 0);
    const uint8_t rec0[7] = {6, 45, 18, 12, 0, 26, 0};  // tomorrow: kept
    const uint8_t rec3[7] = {21, 0, 16, 12, 0, 26, 2};  // weekend table: yesterday
    const uint8_t recL[7] = {8, 0, 16, 12, 0, 26, 4};   // weekly, back to its last time before now
    std::copy(rec0, rec0 + 7, want.begin());
    std::copy(rec3, rec3 + 7, want.begin() + 21);
    std::copy(recL, recL + 7, want.begin() + 7 * long(last));
    want[L.unit + 3] = 3, want[L.count + 3] = 1, want[L.unit + last] = 4, want[L.count + last] = 1;
    want[L.fnc + 0] = 1, want[L.load + 0] = 17, want[L.level + 0] = 1;
    want[L.fnc + 3] = 2, want[L.load + 3] = 5, want[L.opt + 3] = 0x44, want[L.level + 3] = 50;
    want[L.fnc + last] = 54, want[L.load + last] = 2, want[L.opt + last] = 1;
    for (size_t j = 0; j < size_t(L.n); ++j) want[L.next + j] = 255;
    want[L.next + 0] = want[L.next + 3] = want[L.next + last] = 254;
    const uint8_t heads[5] = {0, 254, 3, 254, uint8_t(last)};
    std::copy(heads, heads + 5, want.begin() + long(L.heads));
    const uint8_t time[7] = {10, 0, 17, 12, 30, 26, 4};  // Thursday 17 December 2026, 10:00:30
    std::copy(time, time + 7, want.begin() + long(L.time));

    platform::FixedWallClock clock(At(2026, 12, 17, 10, 0, 30));
    std::optional<std::vector<uint8_t>> image = BuildClkImage(env, lines, clock, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(*image, want) << "n = " << L.n;
    // The line placed just past n is a past one-off that would be freed if it were inside the
    // table, so it showing unchanged proves the build stops at n.
    for (size_t j = size_t(L.n); j < 100; ++j) EXPECT_EQ(lines[j], before[j]) << j;
  }
}

TEST_F(ClkImageTest, DatesComeUpToThePresentBeforeSending) {
  struct Case {
    ClkLine line;
    Moment now;
    std::string after;
    bool used;
  };
  const Moment noon = At(2026, 12, 17, 12, 0);
  // Each case gives the line, the moment of the build, the date the build should leave, and
  // whether the line should stay used. Example: daily at 08:00 from 7 December, built at noon on
  // 17 December, lands on 17 December 08:00; built at 07:00 instead, it lands on 16 December. A
  // monthly line from 31 January, built on 15 March, lands on 28 February.
  const Case cases[] = {
      {Line(kContinueTable, kWeeks, 1, At(2027, 1, 7, 9)), noon, "2026-12-17 09:00:00", true},
      {Line(kContinueTable, kDays, 1, At(2026, 12, 7, 8)), noon, "2026-12-17 08:00:00", true},
      {Line(kContinueTable, kDays, 1, At(2026, 12, 7, 8)), At(2026, 12, 17, 7), "2026-12-16 08:00:00", true},
      {Line(kSimulationTable, kMinutes, 30, At(2026, 12, 7, 8)), At(2026, 12, 17, 12, 10), "2026-12-17 08:00:00", true},
      {Line(kContinueTable, kHours, 2, At(2027, 6, 1, 8)), noon, "2026-12-17 08:00:00", true},
      {Line(kContinueTable, kMonths, 1, At(2026, 1, 31, 8)), At(2026, 3, 15, 12), "2026-02-28 08:00:00", true},
      {Line(kContinueTable, kWorkdays, 2, At(2026, 12, 1, 13)), noon, "2026-12-15 13:00:00", true},
      {Line(kContinueTable, kOnce, 0, At(2026, 12, 16, 12)), noon, "2026-12-16 12:00:00", false},
      {Line(kContinueTable, kOnce, 0, At(2026, 12, 18, 12)), noon, "2026-12-18 12:00:00", true},
      {Line(kContinueTable, kOnce, 0, noon), noon, "2026-12-17 12:00:00", true},
      {Line(kContinueTable, 9, 1, At(2026, 12, 16, 12)), noon, "2026-12-16 12:00:00", false},
      {Line(kContinueTable, kDays, 0, At(2026, 1, 1, 12)), noon, "2026-01-01 12:00:00", true},
      {Line(kWorkdayTable, kOnce, 0, At(2030, 5, 5, 6)), noon, "2026-12-16 06:00:00", true},
      {Line(kWeekendTable, kWeeks, 1, At(2020, 5, 5, 6)), noon, "2026-12-16 06:00:00", true},
  };
  for (const Case& c : cases) {
    lines = {};
    lines[0] = c.line;
    std::optional<std::vector<uint8_t>> image = Build(50, c.now);
    ASSERT_TRUE(image);
    EXPECT_EQ(Str(ClkDate(lines[0], c.now)), c.after) << Str(ClkDate(c.line, c.now));
    EXPECT_EQ(lines[0].Used(), c.used) << Str(ClkDate(c.line, c.now));
    EXPECT_EQ((*image)[450], c.used ? 1 : 0);
    EXPECT_EQ((*image)[650], c.used ? 254 : 255);
    EXPECT_EQ((*image)[700 + c.line.Table], c.used ? 0 : 254);
  }
}

TEST_F(ClkImageTest, TheTimeBlockAndTheDatesUseOneReadingOfTheClock) {
  // The one-off is used only while its time is not after the reading, so a second, later reading
  // used for the dates would free it.
  lines[0] = Line(kContinueTable, kOnce, 0, At(2026, 12, 20, 23, 58));  // exactly the first reading
  TickingClock clock(At(2026, 12, 20, 23, 58, 0));
  env.prj.Limits.MaxClocks = 50;
  std::optional<std::vector<uint8_t>> image = BuildClkImage(env, lines, clock, true);
  ASSERT_TRUE(image);
  EXPECT_EQ(clock.reads, 1);
  EXPECT_TRUE(lines[0].Used());
  EXPECT_EQ(std::vector<uint8_t>(image->begin() + 705, image->end()), (std::vector<uint8_t>{23, 58, 20, 12, 0, 26, 7}));

  // The time block of 7 bytes is still present without timeSet, at 985 to 991 for 70 lines, but it
  // is all zeros.
  std::optional<std::vector<uint8_t>> untimed = Build(70, At(2026, 12, 20, 23, 58));
  ASSERT_TRUE(untimed);
  EXPECT_EQ(untimed->size(), 992u);
  EXPECT_EQ(std::vector<uint8_t>(untimed->begin() + 985, untimed->end()), std::vector<uint8_t>(7, 0));
}

// Lines of one table are chained in order of their index, so 10, 20, 30 even though their dates
// run the other way.
TEST_F(ClkImageTest, ChainsKeepLineOrderWhateverTheDates) {
  lines[10] = Line(kSimulationTable, kOnce, 0, At(2027, 3, 1, 8));
  lines[20] = Line(kSimulationTable, kOnce, 0, At(2027, 2, 1, 8));
  lines[30] = Line(kSimulationTable, kOnce, 0, At(2027, 1, 1, 8));
  lines[40] = Line(kContinueTable, kOnce, 0, At(2027, 1, 1, 8));
  lines[3].ChainHead = 17;  // stale bytes from an earlier build
  lines[5].NextLink = 9;
  std::optional<std::vector<uint8_t>> image = Build(50, At(2026, 12, 17, 12));
  ASSERT_TRUE(image);
  EXPECT_EQ((*image)[650 + 10], 20);
  EXPECT_EQ((*image)[650 + 20], 30);
  EXPECT_EQ((*image)[650 + 30], 254);
  EXPECT_EQ((*image)[650 + 40], 254);
  EXPECT_EQ((*image)[650 + 5], 255);
  EXPECT_EQ(std::vector<uint8_t>(image->begin() + 700, image->begin() + 705),
            (std::vector<uint8_t>{40, 254, 254, 10, 254}));
  EXPECT_EQ(lines[3].ChainHead, 10);
  EXPECT_EQ(lines[10].NextLink, 20);
}

TEST_F(ClkImageTest, LinesWithValuesOutsideABytePreventTheBuild) {
  lines[1] = Line(kContinueTable, kOnce, 0, At(2020, 1, 1));  // past, so it would be freed: it holds nothing up
  lines[1].ClkFnc.Load = 300;
  lines[4] = Line(kContinueTable, kDays, 1, At(2020, 1, 1));
  lines[4].ClkFnc.Opt = -1;
  lines[6] = Line(5, kDays, 1, At(2020, 1, 1));
  lines[8] = Line(kContinueTable, kDays, 1, At(2020, 1, 1), 2);
  lines[8].ClkFnc.Lvl = 1000;
  lines[9] = Line(kContinueTable, kDays, 1, At(2020, 1, 1), 300);
  lines[10] = Line(kContinueTable, kDays, 1, At(2020, 1, 1), 2);  // a dimmer at 255 is fine
  lines[11] = Line(kContinueTable, kDays, 1, At(2020, 1, 1), 0);  // free lines are not checked
  lines[11].ClkFnc.Load = 999;
  lines[60] = Line(kContinueTable, kDays, 1, At(2020, 1, 1), 999);  // beyond the table
  const ClkLineTable before = lines;
  ui.Expect("Clock lines with values the central unit cannot hold: 5, 7, 9, 10");
  EXPECT_FALSE(Build(50, At(2026, 12, 17, 12)));
  EXPECT_EQ(lines, before);
}

TEST_F(ClkImageTest, LevelsTravelAsTheTableHoldsThem) {
  lines[0] = Line(kContinueTable, kDays, 1, At(2027, 1, 1, 8), 1);  // Lvl 255 goes as 1
  lines[1] = Line(kContinueTable, kDays, 1, At(2027, 1, 1, 8), 1);
  lines[1].ClkFnc.Lvl = 1;  // and 1 comes back as 255
  lines[2] = Line(kContinueTable, kDays, 1, At(2027, 1, 1, 8), 2);
  lines[2].ClkFnc.Lvl = 51;  // dimmers go as percent
  lines[3] = Line(kContinueTable, kDays, 1, At(2027, 1, 1, 8), 3);
  lines[3].ClkFnc.Lvl = 77;
  std::optional<std::vector<uint8_t>> image = Build(50, At(2026, 12, 17, 12));
  ASSERT_TRUE(image);
  // Function 2 levels are scaled to percent, so 51 goes out as 20, while level 77 on function 3
  // goes out unchanged.
  EXPECT_EQ(std::vector<uint8_t>(image->begin() + 600, image->begin() + 605), (std::vector<uint8_t>{1, 1, 20, 77, 0}));

  ClkLineTable back{};
  for (ClkLine& l : back) l.ClkFnc.Delay = 33;
  // Reading scales the levels back (20 becomes 51, and 1 on a non-dimmer becomes 255) and keeps
  // each line's Delay, which the image does not carry.
  EXPECT_TRUE(ReadClkImage(env, back, *image, At(2026, 12, 17, 12)));
  EXPECT_EQ(back[0].ClkFnc, (model::FncRef{1, 0, 3, 255, 33}));
  EXPECT_EQ(back[1].ClkFnc.Lvl, 255);
  EXPECT_EQ(back[2].ClkFnc.Lvl, 51);
  EXPECT_EQ(back[3].ClkFnc.Lvl, 77);
  for (int i = 0; i < 4; ++i) {
    ClkLine sent = lines[size_t(i)];
    sent.ClkFnc = back[size_t(i)].ClkFnc;
    EXPECT_EQ(back[size_t(i)], sent) << i;
  }
}

TEST_F(ClkImageTest, AReceivedImageFillsTheFixedPositions) {
  std::vector<uint8_t> recv(712, 0);
  const uint8_t rec2[7] = {7, 30, 9, 11, 99, 26, 3};  // the byte between month and year is skipped
  std::copy(rec2, rec2 + 7, recv.begin() + 14);
  recv[350 + 2] = 5, recv[400 + 2] = 2, recv[450 + 2] = 10, recv[500 + 2] = 4, recv[550 + 2] = 6;
  recv[600 + 2] = 0, recv[650 + 2] = 254;
  for (size_t j = 0; j < 50; ++j)
    if (j != 2) recv[650 + j] = 255;
  const uint8_t heads[5] = {254, 254, 254, 2, 254};
  std::copy(heads, heads + 5, recv.begin() + 700);
  std::fill(recv.begin() + 705, recv.end(), 0x77);  // the time block is not read

  env.prj.Limits.MaxClocks = 50;
  ClkLineTable got{};
  got[2].ClkFnc.Delay = 12;
  got[5].ChainHead = 99;
  got[50] = Line(kContinueTable, kDays, 1, At(2027, 1, 1, 8), 7);
  const ClkLine line50 = got[50];
  EXPECT_TRUE(ReadClkImage(env, got, recv, At(2026, 12, 17, 12)));
  // In FncRef order the bytes read back as function 10, option 6, load 4 and level 0, and Delay 12
  // stays as it was. ChainHead 254 comes from head 2 of the image.
  EXPECT_EQ(got[2], (ClkLine{30, 7, 9, 11, 26, 3, 5, 2, {10, 6, 4, 0, 12}, 254, 254}));
  EXPECT_EQ(got[3].ChainHead, 2);
  EXPECT_EQ(got[5].ChainHead, 99);
  EXPECT_EQ(got[50], line50);
  // A free line reads as all zeros with link 255.
  EXPECT_EQ(got[7], (ClkLine{0, 0, 0, 0, 0, 0, 0, 0, {}, 255, 0}));

  // The unit leaves trailing zeros out: an image that ends at the fourth chain head reads as if
  // filled with zeros. One shorter or longer is no table of this model's, refused with both
  // lengths.
  recv[704] = 0;
  EXPECT_TRUE(ReadClkImage(env, got, std::span(recv).first(704), At(2026, 12, 17, 12)));
  EXPECT_EQ(got[2].ClkFnc.Fnc, 10);
  EXPECT_EQ(got[4].ChainHead, 0);
  const ClkLineTable before = got;
  // Lengths other than 0, 704 and 712 are refused with a box naming the received and the expected
  // length, and the table stays as it was.
  for (size_t length : {size_t(20), size_t(703), size_t(713)}) {
    recv.resize(length, 1);
    ui.Expect("The clock table received: " + std::to_string(length) + " 712");
    EXPECT_FALSE(ReadClkImage(env, got, recv, At(2026, 12, 17, 12))) << length;
    EXPECT_EQ(got, before) << length;
  }
  ui.VerifyDone();
  // Nothing at all is every model's empty table.
  EXPECT_TRUE(ReadClkImage(env, got, {}, At(2026, 12, 17, 12)));
  EXPECT_FALSE(got[2].Used());
  EXPECT_EQ(got[50], line50);
}

// Dates and times read whole as a user writes them.
#include "platform/DateText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DateFields;
using platform::TimeFields;

// Each two-digit year takes the century that puts it nearest the current year. With 2026, 75
// becomes 2075 (49 ahead) rather than 1975 (51 back). 76 is 50 away either way, and these cases
// expect the earlier year, 1976. With 2085, 30 moves into the next century, 2130.
TEST(DateText, TwoDigitYearsAreTheNearestToNow) {
  EXPECT_EQ(platform::ResolveYear(76, 2026), 1976);
  EXPECT_EQ(platform::ResolveYear(75, 2026), 2075);
  EXPECT_EQ(platform::ResolveYear(30, 2085), 2130);
  EXPECT_EQ(platform::ResolveYear(0, 2026), 2000);
  EXPECT_EQ(platform::ResolveYear(99, 2026), 1999);
}

// Each form a date is written in reads as its numbers, whatever day they name; anything else
// reads as no date at all, never as the parts it holds.
TEST(DateText, ADateReadsWholeOrNotAtAll) {
  // A case whose fields are empty is text that must not read as a date.
  struct Case {
    const char* text;
    std::optional<DateFields> fields;
  };
  for (const Case& c : {
           Case{"18-12-2026", DateFields{2026, 12, 18}},
           Case{"1.6.2026", DateFields{2026, 6, 1}},
           Case{"5/6/2027", DateFields{2027, 6, 5}},
           Case{"5-6.2027", DateFields{2027, 6, 5}},
           Case{"05.05.27", DateFields{2027, 5, 5}},
           Case{"5-6-27", DateFields{2027, 6, 5}},
           Case{"5-6-76", DateFields{1976, 6, 5}},
           Case{"05052027", DateFields{2027, 5, 5}},
           Case{"050527", DateFields{2027, 5, 5}},
           Case{"2027.05.05", DateFields{2027, 5, 5}},
           Case{"2027-5-6", DateFields{2027, 5, 6}},
           Case{" 31012027\n", DateFields{2027, 1, 31}},
           // Numbers that name no day are read as written, for the box to refuse as typed.
           Case{"99-12-2026", DateFields{2026, 12, 99}},
           Case{"31-02-2027", DateFields{2027, 2, 31}},
           Case{"20-13-2027", DateFields{2027, 13, 20}},
           Case{"15-06-202", DateFields{202, 6, 15}},
           Case{"1-1-0", DateFields{0, 1, 1}},
           Case{"", std::nullopt},
           Case{"0505", std::nullopt},
           Case{"05-05", std::nullopt},
           Case{"1.6-12-2026", std::nullopt},
           Case{"0505-12-2026", std::nullopt},
           Case{"5--6-2027", std::nullopt},
           Case{"5-6-2027-", std::nullopt},
           Case{"-5-6-2027", std::nullopt},
           Case{"17 12 2026", std::nullopt},
           Case{"17 déc. 2026", std::nullopt},
           Case{"5-6-20270", std::nullopt},
           Case{"0505202", std::nullopt},
           Case{"12:30", std::nullopt},
       }) {
    // 2026 is the current year that two-digit years are resolved against, so "5-6-76" gives 1976.
    // Day comes before month unless the first group has four digits. Eight bare digits read as
    // DDMMYYYY and six as DDMMYY. The cases expect years of one or three digits, such as 0 and
    // 202, to be kept as written.
    const std::optional<DateFields> read = platform::WrittenDate(c.text, 2026);
    // ASSERT ends the whole test at the first mismatch in presence, so the dereferences below
    // never touch an empty optional.
    ASSERT_EQ(read.has_value(), c.fields.has_value()) << c.text;
    if (!read) continue;
    // Comparing "year-month-day" strings shows all three numbers of both sides on a single
    // readable line when a case fails.
    EXPECT_EQ(
        std::to_string(read->year) + "-" + std::to_string(read->month) + "-" + std::to_string(read->day),
        std::to_string(c.fields->year) + "-" + std::to_string(c.fields->month) + "-" + std::to_string(c.fields->day))
        << c.text;
  }
}

TEST(DateText, ATimeReadsWholeOrNotAtAll) {
  struct Case {
    const char* text;
    std::optional<TimeFields> fields;
  };
  // Hours and minutes may be split by a colon or a dot, or run as four digits. Out-of-range
  // numbers such as 25:61 read as written, while three bare digits, seconds or any other separator
  // give nothing.
  for (const Case& c :
       {Case{"07:30", TimeFields{7, 30}}, Case{"7.30", TimeFields{7, 30}}, Case{"0730", TimeFields{7, 30}},
        Case{"12:5", TimeFields{12, 5}}, Case{"25:61", TimeFields{25, 61}}, Case{"2561", TimeFields{25, 61}},
        Case{" 07:30\n", TimeFields{7, 30}}, Case{"7", std::nullopt}, Case{"075", std::nullopt},
        Case{"301:0", std::nullopt}, Case{"0730:00", std::nullopt}, Case{"7:30:00", std::nullopt},
        Case{"7-30", std::nullopt}, Case{"7 Uhr", std::nullopt}, Case{":30", std::nullopt}}) {
    const std::optional<TimeFields> read = platform::WrittenTime(c.text);
    ASSERT_EQ(read.has_value(), c.fields.has_value()) << c.text;
    if (!read) continue;
    // Packing as hour*100+minute turns 7:30 into 730 and 25:61 into 2561. The packing stays
    // unambiguous while minutes stay below 100.
    EXPECT_EQ(read->hour * 100 + read->minute, c.fields->hour * 100 + c.fields->minute) << c.text;
  }
}

}  // namespace

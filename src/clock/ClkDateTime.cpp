/*
 * Converts between calendar moments and a linear count of days or seconds, so that adding,
 * comparing and weekday questions become integer arithmetic. Every Add function except AddMonths
 * goes through SecondsOf and FromSeconds, and floor division keeps dates before 1970 correct.
 */
#include "clock/ClkDateTime.h"

namespace clk {
namespace {

// Rounds toward minus infinity, unlike the built-in /: FloorDiv(-1, 86400) is -1 and FloorMod(-1,
// 7) is 6.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1..12 gives 0 days, so no day can pass IsValidMoment's check.
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValidMoment(const Moment& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 &&
         t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Howard Hinnant's days-from-civil.
int64_t DayNumber(int year, int month, int day) {
  // Years are counted from March so that the leap day falls last. For 1 January 1970: y is 1969,
  // yoe is 369, mp is 10, doy is 306, doe is 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  int64_t y = int64_t(year) - (month <= 2);
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Moment FromDayNumber(int64_t days) {
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  Moment t;
  t.day = int(doy - (153 * mp + 2) / 5 + 1);
  t.month = int(mp < 10 ? mp + 3 : mp - 9);
  t.year = int(yoe + era * 400 + (t.month <= 2));
  return t;
}

int64_t SecondsOf(const Moment& t) {
  return DayNumber(t.year, t.month, t.day) * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
}

Moment FromSeconds(int64_t seconds) {
  int64_t days = FloorDiv(seconds, 86400);
  // rest is always 0..86399 because days is floored, so -1 gives 31 December 1969 23:59:59.
  int64_t rest = seconds - days * 86400;
  Moment t = FromDayNumber(days);
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

Moment AddSeconds(const Moment& t, int64_t n) { return FromSeconds(SecondsOf(t) + n); }

Moment AddMonths(const Moment& t, int64_t n) {
  // Months are counted from year 0, so the carry into the year is floor division. For example, 31
  // January 2023 plus 1 gives February 2023, and the day is clipped to 28.
  int64_t index = int64_t(t.year) * 12 + (t.month - 1) + n;
  Moment r = t;
  r.year = int(FloorDiv(index, 12));
  r.month = int(index - int64_t(r.year) * 12) + 1;
  int last = DaysInMonth(r.year, r.month);
  if (r.day > last) r.day = last;
  return r;
}

int Weekday(const Moment& t) {
  // 1 January 1970 was a Thursday.
  return int(FloorMod(DayNumber(t.year, t.month, t.day) + 3, 7)) + 1;
}

int64_t DaysBetween(const Moment& a, const Moment& b) {
  return DayNumber(b.year, b.month, b.day) - DayNumber(a.year, a.month, a.day);
}

Moment MondayOf(const Moment& t) {
  // The time is cleared first and the date goes back Weekday - 1 days; a Sunday (7) goes back 6.
  Moment day{t.year, t.month, t.day, 0, 0, 0};
  return AddDays(day, 1 - Weekday(t));
}

}  // namespace clk

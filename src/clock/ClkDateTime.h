#pragma once
// Calendar arithmetic of the clock program on naive local date-times: a moment is a calendar
// date with a time of day, as the user sees it on the wall clock. Nothing here goes through
// time_t or a time zone, so a daylight-saving change never shifts a result.
#include <cstdint>

#include "platform/Locale.h"

namespace clk {

using Moment = platform::LocalDateTime;

int DaysInMonth(int year, int month);
// A real date with a time of day 00:00:00 .. 23:59:59.
bool IsValidMoment(const Moment& t);

// Days since 1 January 1970 (proleptic Gregorian calendar), and back.
int64_t DayNumber(int year, int month, int day);
Moment FromDayNumber(int64_t days);
// Seconds since 1 January 1970 00:00:00 on the same naive scale, and back.
int64_t SecondsOf(const Moment& t);
Moment FromSeconds(int64_t seconds);

inline bool Earlier(const Moment& a, const Moment& b) { return SecondsOf(a) < SecondsOf(b); }
inline bool SameMoment(const Moment& a, const Moment& b) { return SecondsOf(a) == SecondsOf(b); }

Moment AddSeconds(const Moment& t, int64_t n);
inline Moment AddMinutes(const Moment& t, int64_t n) { return AddSeconds(t, n * 60); }
inline Moment AddHours(const Moment& t, int64_t n) { return AddSeconds(t, n * 3600); }
inline Moment AddDays(const Moment& t, int64_t n) { return AddSeconds(t, n * 86400); }
inline Moment AddWeeks(const Moment& t, int64_t n) { return AddDays(t, n * 7); }
// Same day of the month n months on (or back); where the target month is shorter, its last
// day. The time of day stays.
Moment AddMonths(const Moment& t, int64_t n);

// Monday 1 .. Sunday 7.
int Weekday(const Moment& t);
// Calendar days from a to b; the times of day do not count.
int64_t DaysBetween(const Moment& a, const Moment& b);
// Monday 00:00 of the week that holds t.
Moment MondayOf(const Moment& t);

}  // namespace clk

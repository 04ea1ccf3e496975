#pragma once
// Dates and times as a user writes them, read whole. A date is its day, month and year in the
// order the boxes show them, parted by "-", "." or "/" ("5-6-2027", "05.06.27", "5/6/2027") or
// as digits alone ("05062027", "050627"), or with its year of four digits first ("2027.06.05");
// a time is its hour and minute parted by ":" or "." ("7:30", "07.30") or digits alone ("0730").
// A year of two digits is the year nearest to now; a year of any other length is the one written.
#include <optional>
#include <string_view>

namespace platform {

// A two-digit year as the year nearest to `currentYear` (currentYear - 50 .. currentYear + 49).
int ResolveYear(int twoDigits, int currentYear);

struct DateFields {
  int year = 0, month = 0, day = 0;
};
struct TimeFields {
  int hour = 0, minute = 0;
};

// The numbers of a date or time written out whole, with nothing but spaces around it; nothing
// where `text` is written otherwise. The numbers may name no day or time (31-02-2027, 25:61).
std::optional<DateFields> WrittenDate(std::string_view text, int currentYear);
std::optional<TimeFields> WrittenTime(std::string_view text);

}  // namespace platform

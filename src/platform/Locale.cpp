/*
 * Formats dates and reads the decimal separator through POSIX locale objects made for each call
 * from the environment, so the process's global locale is never switched; the test locale shares
 * the same strftime path for its long date.
 */
#include "platform/Locale.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

// timegm runs on a copy so its normalising cannot change the given fields; only the weekday and
// day of year come back, which %A needs.
std::tm ToTm(const LocalDateTime& d) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = d.hour;
  tm.tm_min = d.minute;
  tm.tm_sec = d.second;
  tm.tm_isdst = -1;
  std::tm copy = tm;
  timegm(&copy);  // fills the weekday without time-zone effects
  tm.tm_wday = copy.tm_wday;
  tm.tm_yday = copy.tm_yday;
  return tm;
}

std::string Format(locale_t loc, const char* fmt, const LocalDateTime& d) {
  std::tm tm = ToTm(d);
  char buf[128];
  size_t n = loc ? strftime_l(buf, sizeof buf, fmt, &tm, loc) : strftime(buf, sizeof buf, fmt, &tm);
  return std::string(buf, n);
}

// An empty name takes the categories from the environment; where that names no installed locale,
// the C locale serves instead.
locale_t UserLocale(int mask) {
  locale_t loc = newlocale(mask, "", nullptr);
  return loc ? loc : newlocale(mask, "C", nullptr);
}

}  // namespace

// decimal_ keeps '.' where no locale opens or its radix is empty.
SystemLocale::SystemLocale() {
  locale_t loc = UserLocale(LC_NUMERIC_MASK);
  if (loc) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    if (radix && *radix) decimal_ = radix[0];
    freelocale(loc);
  }
}

std::string SystemLocale::LongDate(const LocalDateTime& date) const {
  locale_t loc = UserLocale(LC_TIME_MASK);
  std::string s = Format(loc, "%A %e %B %Y", date);
  if (loc) freelocale(loc);
  return s;
}

std::string SystemLocale::ShortDate(const LocalDateTime& date) const {
  locale_t loc = UserLocale(LC_TIME_MASK);
  std::string s = Format(loc, "%x", date);
  if (loc) freelocale(loc);
  return s;
}

LocalDateTime SystemWallClock::Now() const {
  // localtime_r reads the zone once a run; the zone of now is read again at each reading, so a
  // zone the machine changed meanwhile (TZ or /etc/localtime) serves every reading alike.
  tzset();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// With no locale object, strftime follows the process's current LC_TIME.
std::string FixedLocale::LongDate(const LocalDateTime& d) const { return Format(nullptr, "%A %e %B %Y", d); }

// Day, month, year with dashes: 5 March 2026 gives 05-03-2026.
std::string FixedLocale::ShortDate(const LocalDateTime& d) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.day, d.month, d.year);
  return buf;
}

}  // namespace platform

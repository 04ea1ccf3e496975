#pragma once
// Regional settings the programs show numbers and dates with: one service that the programs
// take from the user's locale and that tests pin.
#include <string>

namespace platform {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Locale {
 public:
  virtual ~Locale() = default;
  virtual char DecimalSeparator() const = 0;
  // The long date form of the user's settings, e.g. "Tuesday 15 December 2026".
  virtual std::string LongDate(const LocalDateTime& date) const = 0;
  // The short date form, e.g. "15-12-2026".
  virtual std::string ShortDate(const LocalDateTime& date) const = 0;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // The local wall-clock time now, in the machine's time zone as it is at this reading.
  virtual LocalDateTime Now() const = 0;
};

// From the user's locale (LC_ALL, LC_NUMERIC, LC_TIME, LANG) and the system clock.
class SystemLocale : public Locale {
 public:
  SystemLocale();
  char DecimalSeparator() const override { return decimal_; }
  std::string LongDate(const LocalDateTime& date) const override;
  std::string ShortDate(const LocalDateTime& date) const override;

 private:
  char decimal_ = '.';
};

class SystemWallClock : public WallClock {
 public:
  LocalDateTime Now() const override;
};

// Pinned values for tests.
class FixedLocale : public Locale {
 public:
  explicit FixedLocale(char decimal = '.') : decimal_(decimal) {}
  char DecimalSeparator() const override { return decimal_; }
  std::string LongDate(const LocalDateTime& d) const override;
  std::string ShortDate(const LocalDateTime& d) const override;
  void SetDecimalSeparator(char c) { decimal_ = c; }

 private:
  char decimal_;
};

class FixedWallClock : public WallClock {
 public:
  explicit FixedWallClock(LocalDateTime now = {}) : now_(now) {}
  LocalDateTime Now() const override { return now_; }
  void Set(const LocalDateTime& now) { now_ = now; }

 private:
  LocalDateTime now_;
};

}  // namespace platform

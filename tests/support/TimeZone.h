#pragma once
// A time zone for the length of a test: TZ set and read again (tzset), so the C library and Qt's
// local time follow it whatever zone the machine or the test runner gave, then put back.
#include <ctime>
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) old_ = was;
    Set(zone);
  }
  ~TimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  void Set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace testsupport

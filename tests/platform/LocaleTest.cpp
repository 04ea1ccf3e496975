// The wall clock of the machine, as the clock program reads it.
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/TimeZone.h"

namespace {

// The time of day a reading shows lies `minutes` ahead of UTC, at one of the seconds that the
// system clock gave around it.
bool ReadsAhead(const platform::WallClock& clock, int minutes) {
  const std::time_t before = std::time(nullptr);
  const platform::LocalDateTime now = clock.Now();
  const std::time_t after = std::time(nullptr);
  for (std::time_t t : {before, after})
    if ((t / 60 % 1440 + minutes + 1440) % 1440 == now.hour * 60 + now.minute) return true;
  return false;
}

// The machine's zone changes while the program runs (a new TZ or /etc/localtime, and no call
// between that would read it again): the next reading is of the new zone.
TEST(SystemWallClock, EachReadingIsOfTheZoneInForceThen) {
  testsupport::TimeZone zone("UTC0");
  const platform::SystemWallClock clock;
  for (const auto& [tz, minutes] : {std::pair{"UTC0", 0}, std::pair{"<+0530>-5:30", 330}, std::pair{"<-03>3", -180}}) {
    setenv("TZ", tz, 1);
    EXPECT_TRUE(ReadsAhead(clock, minutes)) << tz;
  }
}

}  // namespace

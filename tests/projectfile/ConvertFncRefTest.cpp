#include "projectfile/ConvertFncRef.h"

#include <gtest/gtest.h>

using model::FncRef;
using projectfile::ConvertFncRefCode;

namespace {

// Dimmer output 9 is channel 0 of the dimmer module at address 1; the speed is the test's.
projectfile::DimmerSpeedLookup SpeedOfOutput9(std::optional<uint8_t> speed) {
  return [speed](int output) -> std::optional<uint8_t> { return output == 9 ? speed : std::nullopt; };
}

}  // namespace

TEST(ConvertFncRefCode, OldCommandsTakeTheirCurrentCodes) {
  struct Case {
    FncRef old, converted;
  };
  const Case cases[] = {
      {{25, 0, 3, 40, 9}, {65, 25, 2, 40, 9}},   // sensor commands become sensor functions
      {{21, 0, 1, 0, 0}, {65, 21, 0, 0, 0}},
      {{27, 7, 36, 1, 0}, {65, 27, 35, 1, 0}},
      {{29, 0, 2, 0, 0}, {65, 29, 1, 0, 0}},
      {{32, 0, 1, 100, 0}, {66, 32, 0, 100, 0}},  // audio commands become audio functions
      {{49, 0, 32, 0, 0}, {66, 49, 31, 0, 0}},
      {{36, 0, 4, 0, 0}, {66, 38, 3, 0, 0}},
      {{44, 0, 7, 5, 0}, {66, 83, 6, 255, 0}},    // a button: its number was the level
      {{28, 4, 3, 9, 0}, {28, 4, 3, 9, 0}},       // codes in between stay
      {{30, 4, 3, 9, 0}, {30, 4, 3, 9, 0}},
      {{31, 4, 3, 9, 0}, {31, 4, 3, 9, 0}},
      {{50, 4, 3, 9, 0}, {50, 4, 3, 9, 0}},
      {{20, 4, 3, 9, 0}, {20, 4, 3, 9, 0}},
      {{65, 25, 2, 40, 0}, {65, 25, 2, 40, 0}},   // already converted
      {{66, 83, 6, 255, 0}, {66, 83, 6, 255, 0}},
      {{1, 0, 9, 255, 0}, {1, 0, 9, 255, 0}},
  };
  for (const Case& c : cases) {
    FncRef ref = c.old;
    ConvertFncRefCode(ref, SpeedOfOutput9(10));
    EXPECT_EQ(ref, c.converted) << "old code " << c.old.Fnc;
    ConvertFncRefCode(ref, SpeedOfOutput9(10));
    EXPECT_EQ(ref, c.converted) << "second run, old code " << c.old.Fnc;
  }
}

TEST(ConvertFncRefCode, DimmingTakesFadeCodesFromTheChannelSpeed) {
  struct Case {
    int16_t load;
    std::optional<uint8_t> speed;
    int16_t opt;
  };
  for (const Case& c : {Case{9, 10, 68}, Case{9, 255, 170}, Case{9, 0, 0}, Case{9, 1, 0}, Case{9, 2, 17},
                        Case{9, 233, 153}, Case{9, 234, 170}, Case{9, std::nullopt, 5}, Case{10, 10, 5}}) {
    FncRef ref{2, 5, c.load, 128, 0};
    ConvertFncRefCode(ref, SpeedOfOutput9(c.speed));
    EXPECT_EQ(ref, (FncRef{2, c.opt, c.load, 128, 0})) << "speed " << int(c.speed.value_or(0));
  }
}

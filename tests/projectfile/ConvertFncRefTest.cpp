#include "projectfile/ConvertFncRef.h"

#include <gtest/gtest.h>

#include <optional>

#include "model/Codes.h"

using model::FncRef;
using projectfile::ConvertFncRefCode;

namespace {

// A project whose dimmer output 9 is channel 0 of the dimmer module at address 1, with the
// given speed; without a speed there is no such module (a relay module sits at address 1).
model::Project WithOutput9(std::optional<uint8_t> speed) {
  model::Project prj;
  model::OutputModuleRecord& m = prj.OutputModules[4];
  m.Type = speed ? model::otype::Dimmer : model::otype::Relay;
  m.Address = 1;
  m.Channel[0].Pulse = speed.value_or(10);
  m.Channel[1].Pulse = 99;
  return prj;
}

}  // namespace

TEST(ConvertFncRefCode, OldCommandsTakeTheirCurrentCodes) {
  struct Case {
    FncRef old, converted;
  };
  const Case cases[] = {
      {{25, 0, 3, 40, 9}, {65, 25, 2, 40, 9}},  // sensor commands become sensor functions
      {{21, 0, 1, 0, 0}, {65, 21, 0, 0, 0}},
      {{27, 7, 36, 1, 0}, {65, 27, 35, 1, 0}},
      {{29, 0, 2, 0, 0}, {65, 29, 1, 0, 0}},
      {{32, 0, 1, 100, 0}, {66, 32, 0, 100, 0}},  // audio commands become audio functions
      {{49, 0, 32, 0, 0}, {66, 49, 31, 0, 0}},
      {{36, 0, 4, 0, 0}, {66, 38, 3, 0, 0}},
      {{44, 0, 7, 5, 0}, {66, 83, 6, 255, 0}},  // a button: its number was the level
      {{28, 4, 3, 9, 0}, {28, 4, 3, 9, 0}},     // codes in between stay
      {{30, 4, 3, 9, 0}, {30, 4, 3, 9, 0}},
      {{31, 4, 3, 9, 0}, {31, 4, 3, 9, 0}},
      {{50, 4, 3, 9, 0}, {50, 4, 3, 9, 0}},
      {{20, 4, 3, 9, 0}, {20, 4, 3, 9, 0}},
      {{65, 25, 2, 40, 0}, {65, 25, 2, 40, 0}},  // already converted
      {{66, 83, 6, 255, 0}, {66, 83, 6, 255, 0}},
      {{1, 0, 9, 255, 0}, {1, 0, 9, 255, 0}},
  };
  for (const Case& c : cases) {
    FncRef ref = c.old;
    ConvertFncRefCode(WithOutput9(10), ref);
    EXPECT_EQ(ref, c.converted) << "old code " << c.old.Fnc;
    ConvertFncRefCode(WithOutput9(10), ref);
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
                        Case{9, 233, 153}, Case{9, 234, 170}, Case{9, std::nullopt, 5}, Case{10, 10, 136},
                        Case{17, 10, 5}, Case{0, 10, 5}, Case{-7, 10, 5}}) {
    FncRef ref{2, 5, c.load, 128, 0};
    ConvertFncRefCode(WithOutput9(c.speed), ref);
    EXPECT_EQ(ref, (FncRef{2, c.opt, c.load, 128, 0})) << "speed " << int(c.speed.value_or(0));
  }
}

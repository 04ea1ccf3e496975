/*
 * Pins the contents of the level, time and bit tables, the rounding used when converting between
 * stored levels and percentages, and which system models own a limits set.
 */
#include "model/Models.h"

#include <gtest/gtest.h>

using namespace model;

TEST(Levels, TheLevelTable) {
  EXPECT_EQ(LevelTable[0], 0);
  EXPECT_EQ(LevelTable[1], 2);
  EXPECT_EQ(LevelTable[2], 5);
  EXPECT_EQ(LevelTable[50], 127);
  EXPECT_EQ(LevelTable[100], 255);
  EXPECT_EQ(LevelTable[101], 3);
  EXPECT_EQ(TimeTable[15], 7031);
  EXPECT_EQ(TimeTable[16], 10);
  EXPECT_EQ(BitValue[7], 128);
}

// Most levels scale by 100/255 and round to a whole percent. Level 3 is the exception here: it
// gives 105, the index at which LevelTable holds it.
TEST(Levels, LevelToPercent) {
  struct Case {
    int level, percent;
  } cases[] = {
      {0, 0},    {2, 1}, {5, 2}, {255, 100}, {127, 50}, {3, 105},  // uncoupled
      {1, 0},                                                      // not in the table: 0.39 rounds to 0
      {4, 2},                                                      // 1.57 rounds to 2
      {128, 50},                                                   // 50.2 rounds to 50
  };
  for (auto c : cases) EXPECT_EQ(LevelToPercent(c.level), c.percent) << "level " << c.level;
}

// Inputs below 0 give level 0, and inputs from 100 up to 104.9 give 255. From 105 upward the
// result is level 3, the value LevelTable holds at index 101.
TEST(Levels, PercentToLevel) {
  struct Case {
    double percent;
    int level;
  } cases[] = {
      {0, 0},       {1, 2},   {2, 5},   {100, 255}, {101, 255}, {104, 255},
      {104.9, 255}, {105, 3}, {300, 3}, {-1, 0},    {-0.2, 0},  {50.5, 127},  // halves round to the even neighbour: 50
      {51.5, 132},                                                            // and 52
  };
  for (auto c : cases) EXPECT_EQ(PercentToLevel(c.percent), c.level) << "percent " << c.percent;
}

TEST(Limits, OnlyModels013HaveLimitsOfTheirOwn) {
  // LimitsOfModel returns the address of a shared limits constant, so these checks compare
  // pointers. Models 2, 4 and 7 get nullptr.
  EXPECT_EQ(LimitsOfModel(0), &kVortaneLimits);
  EXPECT_EQ(LimitsOfModel(1), &kMiralexLimits);
  EXPECT_EQ(LimitsOfModel(3), &kNuveloLimits);
  EXPECT_EQ(LimitsOfModel(2), nullptr);
  EXPECT_EQ(LimitsOfModel(4), nullptr);
  EXPECT_EQ(LimitsOfModel(7), nullptr);
  EXPECT_EQ(kVortaneLimits.MaxMessages, 20);
  EXPECT_EQ(kMiralexLimits.MaxClocks, 100);
  EXPECT_EQ(kNuveloLimits.DimmerAddrLimit, 16);
}

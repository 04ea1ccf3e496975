/*
 * Checks conversions between the unit's raw values and shown dimmer, temperature, humidity and
 * light quantities in both directions, including out-of-range inputs, plus the rounding used for
 * display.
 */
#include "link/LiveValues.h"

#include <gtest/gtest.h>

using namespace comm;

TEST(LiveValues, DimmerPercent) {
  // Raw 127 reads as 50 % and 255 as 100 %; in reverse, 50 maps back to 127, and percents outside
  // 0 to 100 (101, -1) give 0.
  const std::pair<int16_t, double> toPerc[] = {{0, 0},   {2, 1},   {127, 50},   {255, 100},
                                               {3, 255}, {1, 0.4}, {128, 50.2}, {300, 117.6}};
  for (auto [v, p] : toPerc) EXPECT_DOUBLE_EQ(ConvDimValToPerc(v), p) << v;
  const std::pair<int16_t, int16_t> toVal[] = {{0, 0}, {1, 2}, {50, 127}, {100, 255}, {255, 3}, {101, 0}, {-1, 0}};
  for (auto [p, v] : toVal) EXPECT_EQ(ConvPercToDimVal(p), v) << p;
}

TEST(LiveValues, Temperature) {
  // Raw 240 reads as -40, the same as raw 0. Temperatures above 80 or below -40 give 0, and 20.75
  // gives 122 while 20.25 gives 120.
  const std::pair<int16_t, double> toTemp[] = {{0, -40}, {120, 20}, {239, 79.5}, {240, -40}};
  for (auto [v, t] : toTemp) EXPECT_DOUBLE_EQ(ConvSensValToTemp(v), t) << v;
  const std::pair<double, int16_t> toVal[] = {{-40, 0},  {20, 120},  {79.5, 239},  {80, 240},
                                              {80.5, 0}, {-40.5, 0}, {20.25, 120}, {20.75, 122}};
  for (auto [t, v] : toVal) EXPECT_EQ(ConvTempToSensVal(t), v) << t;
}

TEST(LiveValues, Humidity) {
  // Raw 101 reads as 0 while -5 passes through; 55.5 gives 56 but 54.5 gives 54.
  EXPECT_DOUBLE_EQ(ConvSensValToHum(100), 100);
  EXPECT_DOUBLE_EQ(ConvSensValToHum(101), 0);
  EXPECT_DOUBLE_EQ(ConvSensValToHum(-5), -5);
  const std::pair<double, int16_t> toVal[] = {{55.5, 56}, {54.5, 54}, {100.1, 0}, {-0.1, 0}};
  for (auto [h, v] : toVal) EXPECT_EQ(ConvHumToSensVal(h), v) << h;
}

TEST(LiveValues, Light) {
  // Raw 240 reads as 999999 lux and 241 as 0; any lux from 999999 up gives 240.
  const std::pair<int16_t, double> toLux[] = {{0, 0},   {40, 9},    {12, 1},       {10, 0.78}, {52, 19},
                                              {60, 31}, {100, 315}, {240, 999999}, {241, 0},   {-40, -0.9}};
  for (auto [v, l] : toLux) EXPECT_DOUBLE_EQ(ConvSensValToLux(v), l) << v;
  const std::pair<double, int16_t> toVal[] = {{0, 0}, {9, 40}, {100, 80}, {999999, 240}, {1000000, 240}, {-0.5, 0}};
  for (auto [l, v] : toVal) EXPECT_EQ(ConvLuxToSensVal(l), v) << l;
}

// Halves round away from zero on the decimal value: -2.5 becomes -3 and 0.125 becomes 0.13.
TEST(LiveValues, ShownRoundingGoesByTheDecimalDigits) {
  EXPECT_DOUBLE_EQ(RoundShown(18.95, 1), 19.0);  // 18.949999... in binary
  EXPECT_DOUBLE_EQ(RoundShown(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundShown(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(RoundShown(0.004, 2), 0);
  EXPECT_DOUBLE_EQ(RoundShown(999.5, 0), 1000);
}

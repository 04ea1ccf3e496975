#include "link/LiveValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace comm {
namespace {

// Dimmer level of percent i: (i * 255) div 100.
int16_t DimTable(int i) { return int16_t(i * 255 / 100); }

// Nearest integer, ties to even (the default rounding mode).
int16_t TiesToEven(double x) { return int16_t(std::nearbyint(x)); }

}  // namespace

double RoundShown(double x, int decimals) {
  // Take the 15 significant digits a display would show, then round that decimal text.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", x);
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  int exponent = std::atoi(s.c_str() + s.find('e') + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, s.find('e') - 2);  // d.dddd → dddddd
  // Position of the first digit dropped: digits before the point are exponent + 1.
  int keep = exponent + 1 + decimals;
  if (keep < 0) return 0.0;
  if (keep >= int(digits.size())) return x;
  bool up = digits[size_t(keep)] >= '5';
  std::string kept = digits.substr(0, size_t(keep));
  double mag = kept.empty() ? 0.0 : std::stod(kept);
  if (up) mag += 1;
  double result = mag * std::pow(10.0, double(exponent + 1 - keep));
  // Clean the binary tail by going through the decimal text once more.
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, result);
  result = std::atof(buf);
  return negative ? -result : result;
}

double ConvDimValToPerc(int16_t value) {
  for (int i = 0; i <= 100; ++i)
    if (DimTable(i) == value) return i;
  if (value == 3) return 255;
  return std::nearbyint(value / 255.0 * 100.0 * 10.0) / 10.0;
}

int16_t ConvPercToDimVal(int16_t value) {
  if (value >= 0 && value <= 100) return DimTable(value);
  if (value == 255) return 3;
  return 0;
}

double ConvSensValToTemp(int16_t value) { return value >= 240 ? -40.0 : value / 2.0 - 40.0; }

int16_t ConvTempToSensVal(double value) {
  return value >= -40.0 && value <= 80.0 ? TiesToEven((value + 40.0) * 2.0) : 0;
}

double ConvSensValToHum(int16_t value) { return value > 100 ? 0.0 : double(value); }

int16_t ConvHumToSensVal(double value) { return value >= 0.0 && value <= 100.0 ? TiesToEven(value) : 0; }

double ConvSensValToLux(int16_t value) {
  if (value > 240) return 0.0;
  double x = std::pow(10.0, value / 40.0) - 1.0;
  if (x > 20) return RoundShown(x, 0);
  if (x < 1) return RoundShown(x, 2);
  return RoundShown(x, 1);
}

int16_t ConvLuxToSensVal(double value) {
  if (value < 0) return 0;
  if (value > 999999) return 240;
  return TiesToEven(40.0 * std::log10(value + 1.0));
}

}  // namespace comm

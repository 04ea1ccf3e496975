/*
 * Turns a sensor value into its six-character light text, picking a number format by the size of
 * the level.
 */
#include "centraltables/LuxText.h"

#include <cmath>
#include <cstdio>

namespace centraltables {

std::string LuxText(int value, char decimal) {
  // The level is kept as a single-precision value, as the unit's table was always computed.
  float lux = float(std::pow(10.0, double(value) / 40.0) - 1.0);
  double x = lux;
  char buf[32];
  const char* unit = "Lx";
  // Each branch pairs a width with a unit so that number and unit make six characters: value 80
  // gives 99 lux, which takes the "  %02.0f" branch and yields "  99Lx".
  if (lux < 1) {
    std::snprintf(buf, sizeof buf, "%4.2f", x);
  } else if (lux < 10) {
    std::snprintf(buf, sizeof buf, "%3.1f", x);
    unit = " Lx";
  } else if (lux < 21) {
    std::snprintf(buf, sizeof buf, "%04.1f", x);
  } else if (lux < 100) {
    std::snprintf(buf, sizeof buf, "  %02.0f", x);
  } else if (lux < 1000) {
    std::snprintf(buf, sizeof buf, " %03.0f", x);
  } else if (lux < 10000) {
    std::snprintf(buf, sizeof buf, "%04.0f", x);
  } else {
    std::snprintf(buf, sizeof buf, "%05.0f", x);
    unit = "L";
  }
  std::string text = std::string(buf) + unit;
  // Every '.' the format wrote becomes the user's separator.
  for (char& c : text)
    if (c == '.') c = decimal;
  return text;
}

}  // namespace centraltables

/*
 * Turns raw stored values into display text with units, and typed text back into numbers.
 * FormatValue converts each vkind to its display units and sends every number through
 * FormatNumber; level states go to StateText instead, which picks a message by function code.
 * NormalizeNumberText and LeadingNumber work as a pair: the first pulls a point-decimal number out
 * of typed text, the second parses it.
 */
#include "model/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/Models.h"

namespace model {
namespace {

std::string StateText(const Env& env, float v, int option) {
  switch (option) {
    case fnc::Switch:
      if (v == 0) return GetMsg(env, msg::SwitchLevelOff);
      // For a switch, 1 and 255 both read as On and 3 reads as Uncoupled.
      if (v == 1 || v == 255) return GetMsg(env, msg::SwitchLevelOn);
      if (v == 3) return GetMsg(env, msg::Uncoupled);
      return "????";
    case fnc::Dimming: {
      // 3 is tested before the level, so a dimming level of 3 never shows as a percent.
      if (v == 3) return GetMsg(env, msg::Uncoupled);
      const double level = std::clamp(std::nearbyint(double(v)), 0.0, 255.0);
      return FormatNumber(LevelToPercent(int(level)), 0, '.') + " %";
    }
    case fnc::Buzzer:
    case fnc::ButtonSimulation: return FormatNumber(v, 0, '.');
    case fnc::MotorUpDown:
      if (v == 0) return GetMsg(env, msg::MotorLevelDown);
      if (v == 255) return GetMsg(env, msg::MotorLevelUp);
      return "????";
    default:
      if (v == 0) return GetMsg(env, msg::DimmingLevelOff);
      if (v == 1 || v == 255) return GetMsg(env, msg::DimmingLevelOn);
      return "????";
  }
}

}  // namespace

char DecimalSeparator(const Env& env) {
  if (env.locale) return env.locale->DecimalSeparator();
  // Built once, on the first call without a locale, and shared by all later calls.
  static const platform::SystemLocale system;
  return system.DecimalSeparator();
}

std::string FormatNumber(double x, int decimals, char separator, int minDigits) {
  // Infinities, NaN and magnitudes of 1e15 or more skip the llround path, where the scaled value
  // could overflow long long.
  if (!std::isfinite(x) || std::fabs(x) >= 1e15) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
  }
  // Round the value as its 15 significant digits read, so that 1.005 shows as 1.01.
  char buf[64];
  // Example: 1.005 is stored just below itself, so 1.005 * 100 is about 100.49999999999999;
  // "%.15g" prints 100.5 and llround rounds it away from zero to 101, giving "1.01".
  std::snprintf(buf, sizeof buf, "%.15g", x * std::pow(10.0, decimals));
  const long long scaled = std::llround(std::strtod(buf, nullptr));
  const long long unit = std::llround(std::pow(10.0, decimals));
  // The sign comes from the rounded value, so -0.004 with 2 decimals shows "0.00" with no minus.
  const unsigned long long magnitude = scaled < 0 ? 0ULL - (unsigned long long)scaled : (unsigned long long)scaled;
  std::string digits = std::to_string(magnitude / unit);
  if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
  std::string text = scaled < 0 ? "-" + digits : digits;
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % unit);
    // The fraction is padded with leading zeros: -1.05 gives scaled -105, fraction 5 and text
    // "-1.05".
    text += separator + std::string(size_t(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string FormatValue(const Env& env, int kind, float value, int option) {
  const char sep = DecimalSeparator(env);
  const double v = value;
  switch (kind) {
    case vkind::Temperature:
      // Raw 200 is 60.0 °C and each raw step is half a degree, so raw 0 shows -40.0 °C.
      return FormatNumber((v - 200) / 2 + 60, 1, sep) + " " + platform::EncodeFromUtf8(env.codePage, "°C");
    case vkind::Ms2: return FormatNumber(v * 2, 0, sep) + " " + GetMsg(env, msg::Milliseconds);
    case vkind::Level: return StateText(env, value, option);
    case vkind::Seconds:
    case vkind::Seconds15: return FormatNumber(v, 0, sep) + " " + GetMsg(env, msg::Seconds);
    case vkind::HalfSeconds: return FormatNumber(v / 2, 1, sep) + " " + GetMsg(env, msg::SecondMark);
    case vkind::QuarterHours: {  // "02u 30m": the hours mark, then the minutes mark
      // Example: raw 10 gives 10 / 4 = 2 hours and 10 % 4 * 15 = 30 minutes, so "02" hour mark "
      // 30" minute mark.
      const long long w = std::llrint(v);
      return FormatNumber(double(w / 4), 0, sep, 2) + GetMsg(env, msg::HourMark) + " " +
             FormatNumber(double(w % 4 * 15), 0, sep, 2) + GetMsg(env, msg::MinuteMark);
    }
    case vkind::Lux: {
      // This inverts 40 * log10(lux + 1): raw 40 is 9 lux and shows one decimal ("9.0 Lux"); raw 0
      // is 0 and shows two.
      const double x = std::pow(10.0, v / 40) - 1;
      return FormatNumber(x, x < 1 ? 2 : x < 20 ? 1 : 0, sep) + " Lux";
    }
    case vkind::Percent: return FormatNumber(v, 0, sep) + " %";
    case vkind::Ms40: return FormatNumber(v * 40, 0, sep) + " " + GetMsg(env, msg::Milliseconds);
    default: return FormatNumber(v, 0, sep);
  }
}

std::string NormalizeNumberText(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos) return {};
  std::string result;
  int separators = 0, minuses = 0;
  // Separators and minuses are counted over the whole text, leading ones included. A second of
  // either closes the number, so "1.2.3" gives "1.2".
  for (char c : text.substr(0, end + 1)) {
    const bool separator = c == ',' || c == '.';
    if (separator) ++separators;
    if (c == '-') ++minuses;
    const bool open = separators < 2 && minuses < 2;
    if (open && ((c >= '0' && c <= '9') || c == '-')) {
      result += c;
    } else if (open && separator) {
      result += '.';
    } else if (!result.empty()) {
      break;
    }
  }
  return result;
}

double LeadingNumber(std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars takes no leading '+' or spaces; a text it cannot read, such as a lone "-", gives 0.
  return r.ec == std::errc() ? v : 0.0;
}

}  // namespace model

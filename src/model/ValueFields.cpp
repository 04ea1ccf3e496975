#include "model/ValueFields.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/TextCase.h"
#include "model/ValueText.h"

namespace model {
namespace {

// Sub-kinds of a level field: the function code of what the level is for.
namespace sub {
inline constexpr int Switch = fnc::Switch;
inline constexpr int Dimming = fnc::Dimming;
inline constexpr int Motor = fnc::Motor;
inline constexpr int Button = audioopt::Button;
inline constexpr int Beeps = fnc::Buzzer;
inline constexpr int ButtonSimulation = fnc::ButtonSimulation;
inline constexpr int MotorUpDown = fnc::MotorUpDown;
}  // namespace sub

bool HasSubKind(int kind) {
  return kind == vkind::Temperature || kind == vkind::Level || kind == vkind::Lux || kind == vkind::Percent;
}

bool IsByteKind(int kind) {
  return kind == vkind::Temperature || kind == vkind::Ms2 || kind == vkind::Level || kind == vkind::HalfSeconds ||
         kind == vkind::QuarterHours || kind == vkind::Ms40;
}

// Levels shown as percent steps: the switch, dimmer and motor levels.
bool IsPercentLevel(int s) { return s == sub::Switch || s == sub::Dimming || s == sub::Motor; }
// Levels whose value is a plain count rather than a level.
bool IsCountLevel(int s) { return s == sub::Button || s == sub::Beeps || s == sub::ButtonSimulation; }

double Round(double x) { return std::nearbyint(x); }

struct Tag {
  int sub = 0;
  double raw = 0;
};

Tag SplitTag(int kind, int32_t tag) {
  if (!HasSubKind(kind)) return {0, double(tag)};
  return {LevelFieldFunction(tag), double(tag & 255)};
}

// Typed number to raw value, before the range check. Nothing wraps here: the range check
// comes first, so -50 °C is the field's minimum and not a wrapped byte.
double RawOf(int kind, double v) {
  switch (kind) {
    case vkind::Temperature: return Round(200 - (60 - v) * 2);
    case vkind::Ms2: return Round(v / 2);
    case vkind::HalfSeconds: return Round(v * 2);
    case vkind::Lux: return v + 1 > 0 ? Round(40 * std::log10(v + 1)) : v;
    case vkind::Ms40: return Round(v / 40);
    default: return Round(v);
  }
}

// A bound in the kind's own units to raw units.
double RawBound(int kind, double b) {
  switch (kind) {
    case vkind::Temperature: return 200 - (60 - b) * 2;
    case vkind::Ms2: return b / 2;
    case vkind::HalfSeconds: return b * 2;
    case vkind::Ms40: return b / 40;
    default: return b;
  }
}

// Raw bounds of a level field from the caller's (percent for levels, counts for counts).
void LevelBounds(int s, double min, double max, double& rawMin, double& rawMax) {
  switch (s) {
    case sub::Button: rawMin = 0, rawMax = 9; return;
    case sub::Beeps: rawMin = std::max(min, 0.0), rawMax = std::min(max, 255.0); return;
    case sub::ButtonSimulation: rawMin = 1, rawMax = 8; return;
    default:
      // A maximum of 105 percent lets the field go up to "Uncoupled", which lies above 255.
      rawMin = PercentToLevel(min);
      rawMax = max >= 105 ? 256 : PercentToLevel(max);
  }
}

// The percent that a typed number stands for in a level field.
double PercentOf(int s, double v) {
  if (s == sub::Switch) return v < 50 ? 0 : v <= 104 ? 100 : 105;
  if (s == sub::Dimming || s == sub::Motor) return v <= 100 ? v : v <= 104 ? 100 : 105;
  return v < 50 ? 0 : 100;
}

std::string LevelText(const Env& env, int s, int r) {
  if (IsCountLevel(s)) return std::to_string(r);
  if (s == sub::Switch) {
    if (r == 0) return GetMsg(env, msg::SwitchLevelOff);
    if (r == 255) return GetMsg(env, msg::SwitchLevelOn);
    if (r == UncoupledLevel) return GetMsg(env, msg::Uncoupled);
    return "????";
  }
  if (s == sub::Dimming || s == sub::Motor) {
    if (r == 0) return GetMsg(env, msg::DimmingLevelOff);
    if (r == 255) return GetMsg(env, msg::DimmingLevelOn);
    if (r == UncoupledLevel) return GetMsg(env, msg::Uncoupled);
    return FormatNumber(LevelToPercent(r), 0, '.') + " %";
  }
  if (s == sub::MotorUpDown) {
    if (r == 0) return GetMsg(env, msg::MotorLevelDown);
    if (r == 255) return GetMsg(env, msg::MotorLevelUp);
    return "????";
  }
  if (r == 0) return GetMsg(env, msg::DimmingLevelOff);
  if (r == 255) return GetMsg(env, msg::DimmingLevelOn);
  return "????";
}

// The stored form of a value: a byte for the byte kinds, a 16-bit integer for the others.
int StoredOf(int kind, double value) {
  const double r = Round(value);
  return IsByteKind(kind) ? int(std::clamp(r, 0.0, 255.0)) : int(std::clamp(r, -32768.0, 32767.0));
}

void Show(const Env& env, platform::ValueField& field, int kind, int s, int r) {
  field.SetText(kind == vkind::Level ? LevelText(env, s, r) : FormatValue(env, kind, float(r)));
  field.SetTag(LevelFieldTag(s, r));
}

std::string RightTrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A typed word stands for a number in every kind of field: On 100, Off 0, Uncoupled 105.
std::string ReplaceWord(const Env& env, const std::string& text) {
  struct Word {
    msg::Id msg;
    const char* number;
  };
  static constexpr Word kWords[] = {
      {msg::SwitchLevelOn, "100"}, {msg::DimmingLevelOn, "100"}, {msg::MotorLevelUp, "100"}, {msg::SwitchLevelOff, "0"},
      {msg::DimmingLevelOff, "0"}, {msg::MotorLevelDown, "0"},   {msg::Uncoupled, "105"}};
  const std::string typed = UpperCase(env.codePage, RightTrim(text));
  for (const Word& w : kWords) {
    const std::string word = UpperCase(env.codePage, GetMsg(env, w.msg));
    if (!word.empty() && typed == word) return w.number;
  }
  return text;
}

// The quarter hours of "02u 30m": hours from the leading number, minutes from the first
// number after the hours mark, which may be typed in either case. The mark is the language's
// ("02h 30min") or, in every language, "u".
double QuarterHoursOf(const Env& env, const std::string& text, double hours) {
  double v = hours * 4;
  const std::string typed = LowerCase(env.codePage, text);
  size_t at = std::string::npos, length = 0;
  for (const std::string& mark : {LowerCase(env.codePage, RightTrim(GetMsg(env, msg::HourMark))), std::string("u")}) {
    const int p = mark.empty() ? 0 : FindSubstring(mark, typed);
    if (p > 0 && size_t(p - 1) < at) at = size_t(p - 1), length = mark.size();
  }
  if (at != std::string::npos && text.size() > at + length) {
    const std::string minutes = NormalizeNumberText(text.substr(at + length));
    if (!minutes.empty()) v += LeadingNumber(minutes) / 15;
  }
  return v;
}

}  // namespace

int16_t FindSubstring(std::string_view needle, std::string_view haystack) {
  for (size_t i = 0; i < haystack.size(); ++i)
    if (haystack.substr(i, needle.size()) == needle) return int16_t(i + 1);
  return 0;
}

bool ParseValueField(const Env& env, platform::ValueField& field, int kind, double& min, double& max) {
  const Tag tag = SplitTag(kind, field.Tag());
  const std::string text = ReplaceWord(env, field.Text());
  const bool level = kind == vkind::Level;
  double rawMin = 0, rawMax = 0;
  if (level) LevelBounds(tag.sub, min, max, rawMin, rawMax);
  else rawMin = RawBound(kind, min), rawMax = RawBound(kind, max);
  bool clamped = false;
  const auto clamp = [&](double value, double lo, double hi) {
    if (value > hi) clamped = true, value = hi;
    if (value < lo) clamped = true, value = lo;
    return value;
  };

  double value = tag.raw;
  if (text.empty()) {
    clamped = true;  // nothing typed: the stored value is only shown
    value = clamp(value, rawMin, rawMax);
  } else {
    double v = float(LeadingNumber(NormalizeNumberText(text)));
    if (kind == vkind::QuarterHours) v = QuarterHoursOf(env, text, v);
    if (!level) {
      value = clamp(RawOf(kind, v), rawMin, rawMax);
    } else if (IsCountLevel(tag.sub)) {
      value = clamp(Round(v), rawMin, rawMax);
    } else {
      // Levels are bounded in percent, so a field that stops at 100 % turns more into "On".
      const double percent = clamp(PercentOf(tag.sub, Round(v)), min, max);
      value = PercentToLevel(percent);
    }
  }
  min = rawMin;
  max = rawMax;
  Show(env, field, kind, tag.sub, StoredOf(kind, value));
  return clamped;
}

bool StepValueField(const Env& env, bool up, platform::ValueField& field, int kind, double& min, double& max,
                    std::optional<double> step) {
  const bool result = ParseValueField(env, field, kind, min, max);
  const Tag tag = SplitTag(kind, field.Tag());
  double value = tag.raw;
  double by = 1;
  switch (kind) {
    case vkind::Seconds: by = 5; break;
    case vkind::Seconds15: by = 15; break;
    case vkind::QuarterHours: by = 4; break;
    case vkind::Level:
      by = tag.sub == sub::Switch                             ? 100
           : tag.sub == sub::Dimming || tag.sub == sub::Motor ? 5
           : IsCountLevel(tag.sub)                            ? 1
                                                              : 255;
      break;
    default: break;
  }
  if (step) by = *step;
  if (kind == vkind::Level && IsPercentLevel(tag.sub)) {
    double p = LevelToPercent(int(value)) + (up ? by : -by);
    if (p > 100) p = max > 255 ? 105 : 100;  // on to "Uncoupled" only where the field allows it
    else if (tag.sub == sub::Switch && p > 0) p = 100;
    value = PercentToLevel(p);
  } else {
    value += up ? by : -by;
  }
  if (value < min) value = min;
  if (value > max) value = max;
  Show(env, field, kind, tag.sub, StoredOf(kind, value));
  return result;
}

}  // namespace model

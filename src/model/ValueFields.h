#pragma once
// The value fields of the dialogs: a text box showing a value with its unit ("02u 30m",
// "21.5 °C", "On") whose tag holds the raw value the record stores, and the spinner beside it.
// For value kinds 1, 3, 8 and 9 the tag's high byte is a sub-kind that both operations keep;
// for a level field (kind 3) it names what the level is for: 1 Switch, 2 Dimming, 6 Motor
// Start/Stop, 44 Button, 51 beeps, 52 Button simulation, 55 Motor UP/DOWN, else on/off.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/Env.h"
#include "platform/ValueField.h"

namespace model {

// The tag of a level field: the function code the level is for in the high byte, the raw level
// below it.
constexpr int32_t LevelFieldTag(int fnc, int level) { return fnc * 256 + level; }
// The function code of a level field's tag.
constexpr int LevelFieldFunction(int32_t tag) { return (tag & ~255) / 256; }

// 1-based position of the first `needle` in `haystack`, 0 when there is none; case-sensitive.
int16_t FindSubstring(std::string_view needle, std::string_view haystack);

// Reads what the user typed (a number with or without unit, or a word such as On, Off, Up,
// Down, Uncoupled), clamps it into Min..Max and writes the raw value to the tag and the value
// with its unit to the text. Min and Max come in the units the kind takes them in and go back
// converted to raw units, so callers pass fresh values each time. True when the text was empty
// (the stored value is only shown) or the value had to be clamped.
bool ParseValueField(const Env& env, platform::ValueField& field, int kind, double& min, double& max);

// The spinner: normalises the field as ParseValueField does, then moves the raw value one step
// (the kind's own, or `step` in raw units) up or down within Min..Max. Returns what the
// ParseValueField call returned.
bool StepValueField(const Env& env, bool up, platform::ValueField& field, int kind, double& min, double& max,
                    std::optional<double> step = std::nullopt);

}  // namespace model

#pragma once
// Raw setting and state values as the windows and print-outs show them, with their units, and
// numbers typed by the user read back.
#include <string>
#include <string_view>

#include "model/Env.h"

namespace model {

// Kinds of value that FormatValue and the value fields know.
namespace vkind {
inline constexpr int Temperature = 1;  // half degrees from -40 °C
inline constexpr int Ms2 = 2;          // milliseconds in steps of 2
inline constexpr int Level = 3;        // state or level of a function
inline constexpr int Seconds = 4;
inline constexpr int Seconds15 = 5;  // seconds, stepped by 15 in the value fields
inline constexpr int HalfSeconds = 6;
inline constexpr int QuarterHours = 7;  // shown as hours and minutes, "02u 30m"
inline constexpr int Lux = 8;           // logarithmic light level
inline constexpr int Percent = 9;
inline constexpr int Plain = 10;
inline constexpr int Ms40 = 11;  // milliseconds in steps of 40
}  // namespace vkind

// The decimal separator of the environment's locale (the user's own when none is set).
char DecimalSeparator(const Env& env);

// `x` with `decimals` decimals and at least `minDigits` digits before the separator, rounded
// half away from zero on its decimal value, as the display patterns "0", "00", "0.0" and
// "0.00" show it.
std::string FormatNumber(double x, int decimals, char separator, int minDigits = 1);

// The text of a raw value of a kind (vkind::) with its unit; `option` is the function code
// whose state kind 3 shows. A state without a text shows "????".
std::string FormatValue(const Env& env, int kind, float value, int option = 0);

// The decimal number that typed text holds, with a comma or a point as decimal sign, as text
// with a point: " x-3.25 V" gives "-3.25", "12,5" gives "12.5"; empty when there is none.
std::string NormalizeNumberText(std::string_view text);

// The number a text starts with (point as decimal sign); 0 when it starts with none.
double LeadingNumber(std::string_view text);

}  // namespace model

#pragma once
// The six-character light text of a sensor value 0..200 (value v stands for 10^(v/40) - 1 lux),
// as table 21 and the TV interface's block carry it.
#include <string>

namespace centraltables {

inline constexpr int kLuxValues = 201;

// E.g. "0.00Lx", "9.0 Lx", "  21Lx", " 105Lx", "1058Lx", "10592L"; `decimal` is the separator of
// the user's number settings.
std::string LuxText(int value, char decimal);

}  // namespace centraltables

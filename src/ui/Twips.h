#pragma once
// Window positions are computed in twips (1440 to the inch) and set in pixels at 96 dpi.
#include <cmath>

namespace ui {

inline constexpr double kTwipsPerPixel = 15;
inline int Px(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline constexpr double Twips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace ui

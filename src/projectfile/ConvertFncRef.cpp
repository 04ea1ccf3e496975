#include "projectfile/ConvertFncRef.h"

namespace projectfile {
namespace {

// Fade times of the fade codes 0..15, in the units of a dimmer channel's speed byte.
constexpr int kFadeTimes[16] = {1, 2, 4, 5, 8, 14, 20, 29, 59, 117, 234, 586, 1172, 1759, 3516, 7031};

constexpr int16_t kDimming = 2;
constexpr int16_t kSensorFunctions = 65;
constexpr int16_t kAudio = 66;

// The fade code of a speed, used for fade-in (low nibble) and fade-out (high nibble) alike.
int16_t FadeCodesOf(uint8_t speed) {
  for (int i = 15; i >= 0; --i)
    if (kFadeTimes[i] <= speed) return int16_t(i * 17);
  return 0;
}

}  // namespace

void ConvertFncRefCode(model::FncRef& ref, const DimmerSpeedLookup& dimmerSpeed) {
  if (ref.Fnc == kDimming && dimmerSpeed) {
    if (std::optional<uint8_t> speed = dimmerSpeed(ref.Load)) ref.Opt = FadeCodesOf(*speed);
  }
  int16_t old = ref.Fnc;
  if ((old >= 21 && old <= 27) || old == 29) {  // the old sensor commands
    ref.Opt = old;
    ref.Fnc = kSensorFunctions;
    ref.Load = int16_t(ref.Load - 1);
  } else if (old >= 32 && old <= 49) {  // the old audio commands
    ref.Opt = old;
    if (old == 44) {  // button: the old level named the button
      ref.Opt = int16_t(ref.Lvl + 78);
      ref.Lvl = 255;
    }
    if (ref.Opt == 36) ref.Opt = 38;
    ref.Fnc = kAudio;
    ref.Load = int16_t(ref.Load - 1);
  }
}

}  // namespace projectfile

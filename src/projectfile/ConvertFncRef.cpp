#include "projectfile/ConvertFncRef.h"

#include "model/Codes.h"
#include "model/Items.h"
#include "model/Models.h"

namespace projectfile {
namespace {

// The fade code of a dimming speed, used for fade-in (low nibble) and fade-out (high nibble)
// alike: the longest fade time that the speed reaches.
int16_t FadeCodesOf(uint8_t speed) {
  for (int i = 15; i >= 0; --i)
    if (model::TimeTable[size_t(i)] <= speed) return int16_t(i * 17);
  return 0;
}

// The old sensor commands "Set Night" and "Set Day", which have no code of their own today.
constexpr int16_t kOldSetNight = 27, kOldSetDay = 29;

}  // namespace

void ConvertFncRefCode(const model::Project& prj, model::FncRef& ref) {
  if (ref.Fnc == model::fnc::Dimming) {
    int slot = model::FindDimmerModule(prj, ref.Load);
    if (slot >= 0) ref.Opt = FadeCodesOf(prj.OutputModules[size_t(slot)].Channel[size_t((ref.Load - 1) % 8)].Pulse);
  }
  namespace so = model::sensoropt;
  namespace ao = model::audioopt;
  const int16_t old = ref.Fnc;
  if ((old >= so::Up && old <= kOldSetNight) || old == kOldSetDay) {  // the old sensor commands
    ref.Opt = old;
    ref.Fnc = model::fnc::SensorFunctions;
    ref.Load = int16_t(ref.Load - 1);
  } else if (old >= ao::VolumeUp && old <= ao::TapeExtra) {  // the old audio commands
    ref.Opt = old;
    if (old == ao::Button) {  // the old level named the button: a preset
      ref.Opt = int16_t(ref.Lvl + ao::Preset0);
      ref.Lvl = 255;
    }
    if (ref.Opt == ao::On) ref.Opt = ao::Fm;
    ref.Fnc = model::fnc::Audio;
    ref.Load = int16_t(ref.Load - 1);
  }
}

}  // namespace projectfile

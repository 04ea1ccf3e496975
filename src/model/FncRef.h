#pragma once
// A function reference: which function of the central unit a key, a mood, a function or a
// clock line executes. Empty while Fnc is 0.
#include <cstdint>

namespace model {

struct FncRef {
  int16_t Fnc = 0;    // function code; 0 = empty reference
  int16_t Opt = 0;    // option; for dimming the fade-in (low nibble) and fade-out (high nibble) codes
  int16_t Load = 0;   // item number of the referenced item
  int16_t Lvl = 0;    // level 0..255
  int16_t Delay = 0;  // delay or time of the function

  bool operator==(const FncRef&) const = default;
  bool Empty() const { return Fnc == 0; }
};

}  // namespace model

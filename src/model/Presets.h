#pragma once
// The touch-screen side of a project: the TV, radio and door presets of the touch-screen
// pages, and the touch-screen records themselves.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/Text.h"

namespace model {

// TvPresets and RadioPresets (codes 155 and 156).
struct PresetBlock {
  std::array<int16_t, 50> FreqCode{};  // 0 = preset unused
  std::array<Text<25>, 50> Name{};

  bool operator==(const PresetBlock&) const = default;
};

// DoorPresets (code 157).
struct DoorBlock {
  std::array<int16_t, 50> Code{};  // 0 = entry unused
  std::array<Text<25>, 50> Name{};
  std::array<uint8_t, 50> DoorFnc{};   // function code executed for the entry
  std::array<uint8_t, 50> DoorLoad{};  // and its item number
  std::array<Text<5>, 50> DoorDTMF{};
  std::array<Text<5>, 50> TalkDTMF{};

  bool operator==(const DoorBlock&) const = default;
};

// The configuration of one touch screen. Here it is an opaque block, the same in memory and
// in the file; the touch-screen editor owns its fields.
struct PalvenRecord {
  static constexpr size_t Size = 60551;
  std::array<uint8_t, Size> Bytes{};

  bool operator==(const PalvenRecord&) const = default;
};

}  // namespace model

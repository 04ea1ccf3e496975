#pragma once
// Rooms, sensor (climate) zones and audio zones. Sensor and audio-zone numbers count from 1:
// number n is the record at index n - 1.
#include <array>
#include <cstdint>

#include "model/Text.h"

namespace model {

struct RoomRecord {
  Text<25> Name;                    // blank = free
  uint8_t AudioZone = 0;            // zone number, 0 = none
  std::array<uint8_t, 6> Sensor{};  // sensor numbers, 0 = none; the editors use the first five

  bool operator==(const RoomRecord&) const = default;
};

// Code 20. Byte 0: sensor type in bits 0-2, temperature compensation in bits 3-7; bytes 1-3
// the presets; bytes 4/5 the control kind of channel 1/2 (1 relay, 2 analog output); bytes
// 6/7, 8/9, 10/11 outputs A, B and C of channel 1/2.
struct SensorRecord {
  std::array<uint8_t, 12> SensorSettings{};
  Text<50> Name;

  bool operator==(const SensorRecord&) const = default;
};

// Code 31. The two setting bytes go to the central unit unchanged.
struct AudioZoneRecord {
  std::array<uint8_t, 2> ZoneSettings{};
  Text<50> Name;

  bool operator==(const AudioZoneRecord&) const = default;
};

}  // namespace model

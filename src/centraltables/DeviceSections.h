#pragma once
// What the touch-screen block and the web-server export share: the order of their name
// sections and pages, and the three bytes that describe a sensor.
#include <cstdint>

#include "model/Project.h"

namespace centraltables {

// Rooms, local moods, relay and dimmer outputs, timed local moods, general moods, motors,
// sensors, audio zones, flags.
inline constexpr int16_t kNameSectionTypes[] = {101, 8, 1, 2, 9, 10, 55, 20, 31, 15};
// Lights, motors, sensors, devices, moods, audio.
inline constexpr int kPageKinds[] = {0, 1, 2, 4, 5, 7};

struct SensorBytes {
  uint8_t type = 0;        // sensor type (setting byte 0, bits 0-2)
  uint8_t controlled = 0;  // 1 when either channel regulates something
  uint8_t preset1 = 0;
  uint8_t preset2 = 0;
  // The block's form: the type with bit 7 for a regulating sensor.
  uint8_t TypeByte() const { return uint8_t(type | (controlled ? 0x80 : 0)); }
};

inline SensorBytes SensorBytesOf(const model::Project& prj, int index) {
  if (index < 0 || size_t(index) >= prj.Sensors.size()) return {};
  const auto& s = prj.Sensors[size_t(index)].SensorSettings;
  return {uint8_t(s[0] & 7), uint8_t(s[4] != 0 || s[5] != 0), s[1], s[2]};
}

}  // namespace centraltables

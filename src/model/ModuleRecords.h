#pragma once
// The bus modules of a project: input-side modules with their keys, output modules with their
// channels, and the names of output-side bus interfaces.
#include <array>
#include <cstdint>

#include "model/FncRef.h"
#include "model/Text.h"

namespace model {

// One key or input of an input module.
struct KeyRecord {
  FncRef ShortFnc;  // a sensor input: Fnc 20, Load = sensor number; an audio key: Fnc 31, Load = zone number
  FncRef LongFnc;
  Text<50> Comment;
  Text<7> EngraveTop;
  Text<7> EngraveBottom;
  uint8_t KeyFlags = 0;  // see keyflag::
  uint8_t SpareByte = 0;

  bool operator==(const KeyRecord&) const = default;
};

// One input-side bus module, indexed by its bus address.
struct ModuleRecord {
  Text<50> Name;
  int16_t Type = 0;  // itype::, 0 = empty
  int16_t AudioZone = 0;
  int16_t TempZone = 0;
  int16_t OptionBits = 0;  // bit 0 IR receiver, bit 1 buzzer
  std::array<KeyRecord, 8> Key{};

  bool operator==(const ModuleRecord&) const = default;
};

// One output of an output module.
struct OutputChannel {
  Text<50> Name;
  uint8_t Icon = 0;   // icon::
  int16_t Power = 0;  // connected power in VA
  uint8_t Pulse = 0;  // pulse or speed; for a dimmer output its dimming speed
  uint8_t Room = 0;   // index of Rooms, 0 = no room
  std::array<uint8_t, 2> ChannelSpare{};

  bool operator==(const OutputChannel&) const = default;
};

// One output module: relay and dimmer modules hold outputs Address*8+1..+8, motor interfaces
// motor outputs Address*4+1..+4.
struct OutputModuleRecord {
  Text<50> Name;
  uint8_t Type = 0;  // otype::, 0 = empty
  uint8_t Address = 0;
  std::array<OutputChannel, 8> Channel{};

  bool operator==(const OutputModuleRecord&) const = default;
};

// The name of an output-side bus interface at one bus address.
struct BusNameRecord {
  Text<50> Name;
  Text<1> SpareChar;
  int16_t SpareWord = 0;

  bool operator==(const BusNameRecord&) const = default;
};

}  // namespace model

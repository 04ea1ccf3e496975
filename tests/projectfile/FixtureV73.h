#pragma once
// A version-73 project file written by the tests themselves, from the file layout: every item
// at its offset, zeros wherever a test puts nothing. Tests poke values at the offsets of the
// layout and check what the reader makes of them, or check the writer's bytes at them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Models.h"

namespace fixture {

enum class Item {
  BusNames,
  Modules,
  AudioZones,
  Transparents,
  TimedFncs,
  IfThenElses,
  Fans,
  Motors,
  LocalMoods,
  TimedLocalMoods,
  GeneralMoods,
  Sensors,
  Options,
  Modem,
  Conditions,
  Alarm,
  Messages,
  OutputModules,
  Processes,
  Flags,
  SecurityZones,
  Rooms,
  PalvenCount,
  PalvenMap,
  Palvens,
  TvPresets,
  RadioPresets,
  DoorPresets,
  SpareBytes,
  Closing
};

class FileV73 {
 public:
  // A file of `model` whose counts are those of `limits`, with `palvens` touch-screen records.
  FileV73(uint8_t model, const model::ModelLimits& limits, int palvens = 0);

  // Offset of record `index` of an item (0 = the first record; touch-screen records from 1).
  size_t At(Item item, size_t index = 0) const;
  size_t RecordSize(Item item) const;
  size_t Count(Item item) const;

  void U8(size_t at, uint8_t v) { bytes[at] = char(v); }
  void I16(size_t at, int16_t v);
  void I32(size_t at, int32_t v);
  void Text(size_t at, std::string_view text, size_t width);  // blank-filled to its width

  std::string bytes;

 private:
  struct Span {
    size_t count, size;
  };
  Span spans_[int(Item::Closing) + 1];
};

// Reads back what the writer put at an offset.
int16_t I16At(const std::string& bytes, size_t at);
int32_t I32At(const std::string& bytes, size_t at);

}  // namespace fixture

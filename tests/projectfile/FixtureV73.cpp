#include "FixtureV73.h"

namespace fixture {

FileV73::FileV73(uint8_t model, const model::ModelLimits& l, int palvens) {
  auto n = [](int v) { return size_t(v); };
  const bool block = palvens > 0;
  // Number and size of the records of each item, in file order.
  const Span spans[] = {
      {251, 53},                      // bus names
      {n(l.MaxModuleAddr) + 1, 746},  // input modules
      {n(l.MaxAudioZones), 52},       // audio zones
      {25, 60},                       // transparent functions
      {n(l.MaxTimedFncs), 60},        // timed functions
      {n(l.MaxIfThenElses), 80},      // if-then-else functions
      {10, 71},                       // fans
      {n(l.MaxMotors), 70},           // motors
      {n(l.MaxLocalMoods), 153},      // local moods
      {10, 153},                      // timed local moods
      {20, 474},                      // general moods
      {n(l.MaxSensors), 62},          // sensors
      {1, 354},                       // options
      {1, 152},                       // modem
      {n(l.MaxConditions), 122},      // conditions
      {1, 11},                        // alarm
      {n(l.MaxMessages), 84},         // display messages
      {n(l.MaxOutputModules), 508},   // output modules
      {n(l.MaxProcesses), 72},        // processes
      {n(l.MaxFlags), 52},            // flags
      {512, 50},                      // security zones
      {50, 32},                       // rooms
      {1, 1},                         // touch-screen count
      {block ? 1u : 0u, 100},         // touch-screen map
      {n(palvens), 60551},            // touch-screen records
      {block ? 1u : 0u, 1350},        // TV presets
      {block ? 1u : 0u, 1350},        // radio presets
      {block ? 1u : 0u, 1950},        // door presets
      {101, 1},                       // spare bytes
      {1, 3},                         // closing signature
  };
  size_t total = 5;
  for (int i = 0; i <= int(Item::Closing); ++i) {
    spans_[i] = spans[i];
    total += spans[i].count * spans[i].size;
  }
  bytes.assign(total, '\0');
  bytes.replace(0, 3, "Q&V");
  U8(3, 73);
  U8(4, model);
  U8(At(Item::PalvenCount), uint8_t(palvens));
  bytes.replace(At(Item::Closing), 3, "Q&V");
}

size_t FileV73::At(Item item, size_t index) const {
  size_t at = 5;
  for (int i = 0; i < int(item); ++i) at += spans_[i].count * spans_[i].size;
  if (item == Item::Palvens) index -= 1;
  return at + index * spans_[int(item)].size;
}

size_t FileV73::RecordSize(Item item) const { return spans_[int(item)].size; }
size_t FileV73::Count(Item item) const { return spans_[int(item)].count; }

void FileV73::I16(size_t at, int16_t v) {
  U8(at, uint8_t(v & 0xff));
  U8(at + 1, uint8_t((uint16_t(v) >> 8) & 0xff));
}

void FileV73::I32(size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) U8(at + i, uint8_t((uint32_t(v) >> (8 * i)) & 0xff));
}

void FileV73::Text(size_t at, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  bytes.replace(at, width, field);
}

int16_t I16At(const std::string& b, size_t at) { return int16_t(uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8)); }

int32_t I32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return int32_t(v);
}

}  // namespace fixture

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

// One ordered list of a touch screen: entry j is (EntryFnc[j], EntryLoad[j], EntryFlags[j]),
// entries 0..EntryCount-1 in display order. 151 bytes, the same in memory and in the file.
struct PalvenList {
  static constexpr int Capacity = 50;
  std::array<uint8_t, Capacity> EntryFnc{};    // function code; 0 ends the list
  std::array<uint8_t, Capacity> EntryLoad{};   // item number (room number in the room list)
  std::array<uint8_t, Capacity> EntryFlags{};  // palvenflag::
  uint8_t EntryCount = 0;

  bool operator==(const PalvenList&) const = default;
};

namespace palvenflag {
inline constexpr uint8_t Hidden = 1;
inline constexpr uint8_t Password = 2;
}  // namespace palvenflag

// What one touch screen (or TV interface) shows: its rooms, and per item kind and slot the
// items. Slot = room number - 1, except kind 3, whose slots 0, 1, 2 hold TV, radio and doors.
struct PalvenRecord {
  static constexpr size_t Size = 60551;
  static constexpr int Kinds = 8;
  static constexpr int Slots = 50;
  PalvenList RoomList;
  std::array<PalvenList, Kinds * Slots> Items{};

  PalvenList& List(int kind, int slot) { return Items.at(size_t(kind * Slots + slot)); }
  const PalvenList& List(int kind, int slot) const { return Items.at(size_t(kind * Slots + slot)); }

  bool operator==(const PalvenRecord&) const = default;
};
static_assert(sizeof(PalvenList) == 151 && sizeof(PalvenRecord) == PalvenRecord::Size);

}  // namespace model

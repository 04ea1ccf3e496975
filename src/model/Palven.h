#pragma once
// Upkeep of the touch-screen records: allocation for a module, synchronisation with the
// project's rooms and items, and the list helpers that the editor and the device blocks use.
#include <cstdint>
#include <span>
#include <string_view>

#include "model/Codes.h"
#include "model/Env.h"

namespace model {

// Item kinds of the lists (PalvenRecord::List(kind, slot)).
namespace palvenkind {
inline constexpr int Lights = 0;
inline constexpr int Motors = 1;  // controls and motors
inline constexpr int Sensors = 2;
inline constexpr int Media = 3;  // slot 0 TV, 1 radio, 2 door cameras
inline constexpr int Devices = 4;
inline constexpr int Moods = 5;
inline constexpr int Audio = 7;
}  // namespace palvenkind

// The fixed VOLUME entry that heads the radio group, and the item number it is stored with.
inline constexpr int16_t kVolumeFnc = fnc::Volume;
inline constexpr int kVolumeItem = 50;

// Brings a record in line with the project; `isNew` first empties it.
void SyncPalvenRecord(Env& env, PalvenRecord& record, bool isNew);

// Gives the module at `address` a new record (PalvenCount + 1), empty and synchronised, and
// returns its number; 0 when the project already holds 255 records.
int AllocatePalvenRecord(Env& env, int address);
// The record the map names for the module at `address`; 0 when it names none that exists.
int MappedPalvenRecord(const Project& prj, int address);
// The module's record, allocated when it has none, else synchronised; 0 when none can be
// allocated or the map names no record.
int PreparePalvenRecord(Env& env, int address);

// Drops the record of the module at `address` (its map entry 0) and renumbers the records
// after it; a record that another address still names stays.
void DropPalvenRecord(Project& prj, int address);
// A module that moves from `from` to `to` takes its record along; when `to` already has a
// record of its own, that one stays and the old one is dropped.
void MovePalvenRecord(Project& prj, int from, int to);

// Puts an item on the list or lists where it belongs; kind names: "LIGHT", "SENS", "AUDIO",
// "TV", "RADIO", "CAMERA".
void AddPalvenItem(Env& env, PalvenRecord& record, std::string_view kindName, int16_t fnc, int index);
// Appends (fnc, index) to list (kind, room - 1) unless it is there already (the VOLUME entry
// by its code alone) or the list is full; true when it was appended.
bool InsertPalvenItem(PalvenRecord& record, int kind, int room, int16_t fnc, int index);
// Removes entry j of list (kind, slot).
void RemovePalvenItem(PalvenRecord& record, int kind, int slot, int j);
// True when the item belongs on list (kind, slot) under the current project.
bool PalvenItemValid(const Env& env, int16_t fnc, int index, int kind, int slot);

// Writes the item's plain name as a 24-byte field (cut, or filled up with 0) into `image` at
// `pos` and returns the position after it; a field that would not fit writes nothing and
// returns -1, leaving `pos`.
int16_t PutNameField24(const Env& env, std::span<uint8_t> image, int16_t& pos, int16_t kind, int index);

inline bool TestBits(uint8_t b, uint8_t mask) { return (b & mask) != 0; }
inline void SetBits(uint8_t& b, uint8_t mask) { b = uint8_t(b | mask); }
inline void ClearBits(uint8_t& b, uint8_t mask) { b = uint8_t(b & ~mask); }

}  // namespace model

/*
 * Keeps the per-module Palven records in step with the project. PalvenMap maps a bus address to a
 * record number 1..PalvenCount that indexes Palvens, whose entry 0 is never numbered; a map entry
 * of 0 means no record. Synchronising drops list entries whose item is gone or misplaced, offers
 * every existing item again while skipping duplicates, and last updates the room list. Allocation,
 * dropping and moving keep the map and the numbering consistent.
 */
#include "model/Palven.h"

#include <algorithm>

#include "model/DisplayTexts.h"
#include "model/Slots.h"

namespace model {
namespace {

// The list kind of an item's icon type, -1 for icons that put it on no list.
int KindOfIcon(int icon) {
  switch (icon) {
    case icon::Light: return palvenkind::Lights;
    case icon::Control:
    case icon::Motor: return palvenkind::Motors;
    case icon::Device: return palvenkind::Devices;
    case icon::Mood: return palvenkind::Moods;
    default: return -1;
  }
}

// A count read from a file is trusted no further than the list holds.
uint8_t& Count(PalvenList& list) {
  // Clamped in place, so a damaged count above Capacity is stored back as Capacity and indexing
  // below it stays within the entry arrays.
  list.EntryCount = std::min<uint8_t>(list.EntryCount, PalvenList::Capacity);
  return list.EntryCount;
}

bool RoomHasAudioZone(const Project& prj, int room, int index) {
  // AudioZone is 1-based: index 0 matches a stored 1, and a stored 0 matches no index of 0 or
  // above.
  return prj.Rooms[size_t(room)].AudioZone - 1 == index;
}
bool RoomHasSensor(const Project& prj, int room, int index) {
  const auto& s = prj.Rooms[size_t(room)].Sensor;
  // Only the first five Sensor bytes are searched; sensors 3 and 7 stored there match indexes 2
  // and 6.
  return std::any_of(s.begin(), s.begin() + 5, [&](uint8_t b) { return b - 1 == index; });
}

void AppendEntry(PalvenList& list, uint8_t fnc, uint8_t load) {
  uint8_t& n = Count(list);
  list.EntryFnc[n] = fnc;
  list.EntryLoad[n] = load;
  ClearBits(list.EntryFlags[n], palvenflag::Hidden | palvenflag::Password);
  ++n;
}

void ClearRecord(PalvenRecord& record) {
  PalvenList& rooms = record.RoomList;
  // The room list is wiped; each item list only gets a zero count and a zeroed first entry.
  rooms.EntryFnc.fill(0);
  rooms.EntryLoad.fill(0);
  rooms.EntryFlags.fill(0);
  rooms.EntryCount = 0;
  for (PalvenList& list : record.Items) {
    list.EntryCount = 0;
    list.EntryFnc[0] = list.EntryLoad[0] = list.EntryFlags[0] = 0;
  }
}

void DropStaleItems(const Env& env, PalvenRecord& record) {
  for (int kind = 0; kind < PalvenRecord::Kinds; ++kind)
    for (int slot = 0; slot < PalvenRecord::Slots; ++slot) {
      PalvenList& list = record.List(kind, slot);
      // j advances only when the entry stays, because a removal shifts the next entry into j;
      // entries with code 0 are kept.
      for (int j = 0; j < Count(list);) {
        const int16_t f = list.EntryFnc[size_t(j)];
        const int n = list.EntryLoad[size_t(j)];
        if (f != 0 && (!ItemExists(env, f, n) || !PalvenItemValid(env, f, n, kind, slot)))
          RemovePalvenItem(record, kind, slot, j);
        else ++j;
      }
    }
}

void SyncRooms(const Env& env, PalvenRecord& record) {
  PalvenList& rooms = record.RoomList;
  for (int j = 0; j < Count(rooms);) {
    if (ItemExists(env, rooms.EntryFnc[size_t(j)], rooms.EntryLoad[size_t(j)])) {
      ++j;
      continue;
    }
    uint8_t& n = rooms.EntryCount;
    for (int i = j; i + 1 < n; ++i) {
      rooms.EntryFnc[size_t(i)] = rooms.EntryFnc[size_t(i + 1)];
      rooms.EntryLoad[size_t(i)] = rooms.EntryLoad[size_t(i + 1)];
      rooms.EntryFlags[size_t(i)] = rooms.EntryFlags[size_t(i + 1)];
    }
    --n;
    // Only the code of the vacated slot is zeroed; its load and flags keep their old bytes.
    rooms.EntryFnc[n] = 0;
  }
  // Named rooms 1..49 missing from the list are appended while space remains, leaving existing
  // entries in their order.
  for (int r = 1; r < 50; ++r) {
    if (env.prj.Rooms[size_t(r)].Name.Trimmed().empty()) continue;
    bool listed = false;
    for (int j = 0; j < rooms.EntryCount; ++j)
      listed = listed || (rooms.EntryFnc[size_t(j)] == fnc::Room && rooms.EntryLoad[size_t(j)] == r);
    if (!listed && rooms.EntryCount < PalvenList::Capacity) AppendEntry(rooms, fnc::Room, uint8_t(r));
  }
}

}  // namespace

bool InsertPalvenItem(PalvenRecord& record, int kind, int room, int16_t fnc, int index) {
  if (kind < 0 || kind >= PalvenRecord::Kinds || room < 1 || room > PalvenRecord::Slots) return false;
  if (fnc < 0 || fnc > 255 || index < 0 || index > 255) return false;
  PalvenList& list = record.List(kind, room - 1);
  const uint8_t n = Count(list);
  // Duplicates are refused before the capacity check; VOLUME counts as a duplicate whatever its
  // index.
  for (int j = 0; j < n; ++j)
    if (list.EntryFnc[size_t(j)] == fnc && (fnc == kVolumeFnc || list.EntryLoad[size_t(j)] == index)) return false;
  if (n >= PalvenList::Capacity) return false;
  AppendEntry(list, uint8_t(fnc), uint8_t(index));
  return true;
}

void RemovePalvenItem(PalvenRecord& record, int kind, int slot, int j) {
  PalvenList& list = record.List(kind, slot);
  uint8_t& n = Count(list);
  // An out-of-range j is ignored; otherwise the later entries move down one and the vacated code
  // is zeroed.
  if (j < 0 || j >= n) return;
  --n;
  for (int i = j; i < n; ++i) {
    list.EntryFnc[size_t(i)] = list.EntryFnc[size_t(i + 1)];
    list.EntryLoad[size_t(i)] = list.EntryLoad[size_t(i + 1)];
    list.EntryFlags[size_t(i)] = list.EntryFlags[size_t(i + 1)];
  }
  list.EntryFnc[n] = 0;
}

bool PalvenItemValid(const Env& env, int16_t fnc, int index, int kind, int slot) {
  const Project& prj = env.prj;
  // Audio and sensor lists are per room (slot = room - 1), Media uses slots 0..2, and other items
  // go by their own room and icon kind: a Light-icon item in room 4 fits only (Lights, 3).
  switch (fnc) {
    case fnc::AudioZone:
      return kind == palvenkind::Audio && slot + 1 < 50 && slot >= 0 && RoomHasAudioZone(prj, slot + 1, index);
    case fnc::Sensor:
      return kind == palvenkind::Sensors && slot + 1 < 50 && slot >= 0 && RoomHasSensor(prj, slot + 1, index);
    case fnc::TvPreset: return kind == palvenkind::Media && slot == 0;
    case fnc::RadioPreset:
    case kVolumeFnc: return kind == palvenkind::Media && slot == 1;
    case fnc::DoorEntry: return kind == palvenkind::Media && slot == 2;
    default: {
      const int room = FunctionRoomOf(prj, fnc, index);
      const int k = KindOfIcon(FunctionAttrOf(prj, fnc, index));
      return room > 0 && k >= 0 && k == kind && room == slot + 1;
    }
  }
}

// Refusals from InsertPalvenItem are ignored. AUDIO and SENS insert into every room holding the
// item; TV, RADIO and CAMERA pass rooms 1..3, landing in Media slots 0..2.
void AddPalvenItem(Env& env, PalvenRecord& record, std::string_view kindName, int16_t fnc, int index) {
  if (!ItemExists(env, fnc, index)) return;
  const Project& prj = env.prj;
  if (kindName == "LIGHT") {
    const int room = FunctionRoomOf(prj, fnc, index);
    const int kind = KindOfIcon(FunctionAttrOf(prj, fnc, index));
    if (room > 0 && kind >= 0) InsertPalvenItem(record, kind, room, fnc, index);
  } else if (kindName == "AUDIO") {
    for (int r = 1; r < 50; ++r)
      if (RoomHasAudioZone(prj, r, index)) InsertPalvenItem(record, palvenkind::Audio, r, fnc, index);
  } else if (kindName == "SENS") {
    for (int r = 1; r < 50; ++r)
      if (RoomHasSensor(prj, r, index)) InsertPalvenItem(record, palvenkind::Sensors, r, fnc, index);
  } else if (kindName == "TV") {
    InsertPalvenItem(record, palvenkind::Media, 1, fnc, index);
  } else if (kindName == "RADIO") {
    InsertPalvenItem(record, palvenkind::Media, 2, fnc, index);
  } else if (kindName == "CAMERA") {
    InsertPalvenItem(record, palvenkind::Media, 3, fnc, index);
  }
}

void SyncPalvenRecord(Env& env, PalvenRecord& record, bool isNew) {
  // Stale entries go first, so an item that changed room is removed from its old list and
  // re-inserted on the new one.
  if (isNew) ClearRecord(record);
  DropStaleItems(env, record);

  const Project& prj = env.prj;
  const ModelLimits& lim = prj.Limits;
  auto add = [&](std::string_view kind, int16_t code, int first, int last) {
    for (int i = first; i <= last; ++i) AddPalvenItem(env, record, kind, code, i);
  };
  add("LIGHT", fnc::MotorUpDown, 0, lim.MaxMotors - 1);
  // Dimmers and relays run from 0 through Max inclusive, other codes to Max - 1; numbers with no
  // item are skipped by AddPalvenItem.
  add("LIGHT", fnc::Dimming, 0, lim.MaxDimmers);
  add("LIGHT", fnc::Switch, 0, lim.MaxRelays);
  add("LIGHT", fnc::LocalMood, 0, lim.MaxLocalMoods - 1);
  add("LIGHT", fnc::TimedLocalMood, 0, 9);
  add("LIGHT", fnc::GeneralMood, 0, 19);
  add("LIGHT", fnc::Flag, 0, lim.MaxFlags - 1);
  add("SENS", fnc::Sensor, 0, lim.MaxSensors - 1);
  add("AUDIO", fnc::AudioZone, 0, lim.MaxAudioZones - 1);
  // A preset group is offered only while its first entry is in use.
  if (prj.TvPresets.FreqCode[0] != 0) add("TV", fnc::TvPreset, 0, 49);
  if (prj.RadioPresets.FreqCode[0] != 0) {
    // VOLUME is offered before the presets, so on an empty radio list it comes first.
    AddPalvenItem(env, record, "RADIO", kVolumeFnc, kVolumeItem);
    add("RADIO", fnc::RadioPreset, 0, 49);
  }
  if (prj.DoorPresets.Code[0] != 0) add("CAMERA", fnc::DoorEntry, 0, 49);

  SyncRooms(env, record);
}

int AllocatePalvenRecord(Env& env, int address) {
  Project& prj = env.prj;
  // The map holds uint8_t numbers, hence the cap of 255; with two records Palvens grows from size
  // 3 to 4 for record 3.
  if (prj.PalvenCount >= 255 || address < 0 || size_t(address) >= prj.PalvenMap.size()) return 0;
  ++prj.PalvenCount;
  prj.PalvenMap[size_t(address)] = prj.PalvenCount;
  // The first record replaces whatever the array held; later ones keep the others.
  if (prj.PalvenCount == 1) prj.Palvens.assign(2, PalvenRecord{});
  else prj.Palvens.resize(size_t(prj.PalvenCount) + 1);
  prj.Palvens[prj.PalvenCount] = PalvenRecord{};
  SyncPalvenRecord(env, prj.Palvens[prj.PalvenCount], true);
  return prj.PalvenCount;
}

int MappedPalvenRecord(const Project& prj, int address) {
  if (address < 0 || size_t(address) >= prj.PalvenMap.size()) return 0;
  const int r = prj.PalvenMap[size_t(address)];
  // Checking both the count and the array size turns a damaged map or count into 0 rather than an
  // index past the array.
  if (r == 0 || r > prj.PalvenCount || size_t(r) >= prj.Palvens.size()) return 0;
  return r;
}

int PreparePalvenRecord(Env& env, int address) {
  Project& prj = env.prj;
  if (address < 0 || size_t(address) >= prj.PalvenMap.size()) return 0;
  // A mapped number naming no record returns 0 without allocating.
  if (prj.PalvenMap[size_t(address)] == 0) return AllocatePalvenRecord(env, address);
  const int r = MappedPalvenRecord(prj, address);
  if (r) SyncPalvenRecord(env, prj.Palvens[size_t(r)], false);
  return r;
}

void DropPalvenRecord(Project& prj, int address) {
  if (address < 0 || size_t(address) >= prj.PalvenMap.size()) return;
  const int nr = prj.PalvenMap[size_t(address)];
  if (nr == 0) return;
  prj.PalvenMap[size_t(address)] = 0;
  // A number that names no record (a damaged file) leaves the records as they are.
  if (nr > prj.PalvenCount || size_t(nr) >= prj.Palvens.size()) return;
  // A record that another module still uses stays, so that no other module's record shifts.
  if (std::find(prj.PalvenMap.begin(), prj.PalvenMap.end(), nr) != prj.PalvenMap.end()) return;
  // With records 1..3, dropping number 2 turns map entries 3 into 2, and erasing Palvens[2] moves
  // record 3 to that index.
  for (uint8_t& m : prj.PalvenMap)
    if (m > nr) --m;
  prj.Palvens.erase(prj.Palvens.begin() + nr);
  --prj.PalvenCount;
}

void MovePalvenRecord(Project& prj, int from, int to) {
  const auto inMap = [&](int a) { return a >= 0 && size_t(a) < prj.PalvenMap.size(); };
  if (from == to || !inMap(from) || !inMap(to) || prj.PalvenMap[size_t(from)] == 0) return;
  if (prj.PalvenMap[size_t(to)] != 0) {
    // The new address was given a record of its own already: that one stays.
    DropPalvenRecord(prj, from);
    return;
  }
  prj.PalvenMap[size_t(to)] = prj.PalvenMap[size_t(from)];
  prj.PalvenMap[size_t(from)] = 0;
}

int16_t PutNameField24(const Env& env, std::span<uint8_t> image, int16_t& pos, int16_t kind, int index) {
  // Nothing is written unless all 24 bytes fit. Hall at pos 10 fills bytes 10..13, zeros 14..33,
  // and pos becomes 34.
  if (pos < 0 || size_t(pos) + 24 > image.size()) return -1;
  const std::string name = FunctionNameText(env, kind, index, 0);
  const size_t n = std::min<size_t>(name.size(), 24);
  for (size_t i = 0; i < 24; ++i) image[size_t(pos) + i] = i < n ? uint8_t(name[i]) : 0;
  pos = int16_t(pos + 24);
  return pos;
}

}  // namespace model

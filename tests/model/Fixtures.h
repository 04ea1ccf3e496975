#pragma once
// Fixture helpers for the model tests.
#include <cstddef>
#include <string>

#include "model/PresetStorage.h"
#include "model/Project.h"
#include "model/RecordCodec.h"

namespace modeltest {

// A byte image of n bytes in which neighbouring bytes differ; `seed` gives another image.
inline std::string Pattern(size_t n, int seed = 0) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char(i * 37 + 11 + seed * 101);
  return s;
}

// Fills every field of a record with data that no reset writes.
template <class R>
void Scramble(R& rec, int seed = 0) {
  model::DecodeRecord(Pattern(model::RecordSize<R>, seed), rec);
}

template <class Table>
void ScrambleTable(Table& table) {
  int seed = 0;
  for (auto& rec : table) Scramble(rec, ++seed);
}

// An output module in a slot: a type (its category) at a module address, named `name`.
inline model::OutputModuleRecord& PutOutputModule(model::Project& prj, int slot, uint8_t type, uint8_t address,
                                                  const char* name = "Module") {
  model::OutputModuleRecord& m = prj.OutputModules[size_t(slot)];
  m.Name = name;
  m.Type = type;
  m.Address = address;
  return m;
}

// Names one output channel of a module and places it in a room with an icon.
inline void PutChannel(model::OutputModuleRecord& m, int channel, const char* name, uint8_t room = 0,
                       uint8_t icon = 0) {
  m.Channel[size_t(channel)].Name = name;
  m.Channel[size_t(channel)].Room = room;
  m.Channel[size_t(channel)].Icon = icon;
}

// The presets of a new project, which every project the program holds starts from: one built
// here holds blank names, which a save counts as the user's.
inline void PutNewPresets(model::Project& prj) {
  prj.TvPresets = model::NewTvPresets();
  prj.RadioPresets = model::NewRadioPresets();
  prj.DoorPresets = model::NewDoorPresets();
}

// Data in every table and record of the project (model, limits and file state left alone).
void ScrambleProject(model::Project& prj);

}  // namespace modeltest

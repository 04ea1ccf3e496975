/*
 * Answers the touch screens' questions about one item, given as a function code and an index: its
 * name, whether it exists, its room and icon, and the last used index of its kind. Names and
 * existence both go through ScreenItemName, which picks the record or output channel for the code.
 * Room and icon go through RoomAndIcon, which finds the same record or channel and reads both
 * bytes at once. Outputs are reached through their modules: relay and dimmer numbers count from 1
 * with eight channels a module, motor interface outputs with four.
 */
#include "model/ScreenItems.h"

#include <algorithm>

#include "model/CleanUp.h"
#include "model/Items.h"
#include "model/Messages.h"

namespace model {
namespace {

// Bounds-checked lookup: a pointer to the record at `index`, or nullptr for a negative index or
// one past the end, so callers test for null instead of checking the range.
template <class Table>
auto* At(Table& table, int index) {
  return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

const OutputChannel* RelayChannel(const Project& prj, int n) {
  const int slot = FindRelayModule(prj, n);
  // Relay numbers start at 1 and each module holds eight channels, so relay 10 is channel (10-1)%8
  // = 1 of the module FindRelayModule returns; a slot of -1 means no module holds that relay.
  return slot < 0 ? nullptr : &prj.OutputModules.at(size_t(slot)).Channel.at(size_t((n - 1) % 8));
}
const OutputChannel* DimmerChannel(const Project& prj, int n) {
  const int slot = FindDimmerModule(prj, n);
  // Same eight-channel arithmetic as relays, over the dimmer modules.
  return slot < 0 ? nullptr : &prj.OutputModules.at(size_t(slot)).Channel.at(size_t((n - 1) % 8));
}

// The channel whose room and icon a motor function shows: its power relay, or the output of
// its motor interface.
const OutputChannel* MotorChannel(const Project& prj, int index) {
  const MotorRecord* m = At(prj.Motors, index);
  if (!m) return nullptr;
  // A power function other than MotorOutput names a relay by its Load number, and that relay's
  // channel stands for the motor.
  if (m->PowerFnc.Fnc != fnc::MotorOutput) return RelayChannel(prj, m->PowerFnc.Load);
  const int n = m->DirectionFnc.Load;
  const int slot = FindMotorModule(prj, n);
  // Motor interface modules carry four outputs, so output 6 is channel (6-1)%4 = 1 of its module.
  return slot < 0 ? nullptr : &prj.OutputModules.at(size_t(slot)).Channel.at(size_t((n - 1) % 4));
}

// The defaults (-1, 0) are what a kind without a room yields.
struct RoomIcon {
  int room = -1;
  int icon = 0;
};

RoomIcon RoomAndIcon(const Project& prj, int16_t fnc, int index) {
  // A record or channel that cannot be found gives room 0 and icon 0, unlike a kind with no room,
  // which keeps the -1 default.
  auto of = [](const auto* rec) { return rec ? RoomIcon{rec->Room, rec->Icon} : RoomIcon{0, 0}; };
  switch (fnc) {
    case fnc::Switch: return of(RelayChannel(prj, index));
    case fnc::Dimming: return of(DimmerChannel(prj, index));
    case fnc::Motor:
    case fnc::MotorUpDown: {
      RoomIcon ri = of(MotorChannel(prj, index));
      // Motor power and direction icons both show as the one motor icon, whichever output the
      // motor was found through.
      if (ri.icon == icon::MotorPower || ri.icon == icon::MotorDirection) ri.icon = icon::Motor;
      return ri;
    }
    case fnc::LocalMood: return of(At(prj.LocalMoods, index));
    case fnc::TimedLocalMood: return of(At(prj.TimedLocalMoods, index));
    case fnc::GeneralMood: return of(At(prj.GeneralMoods, index));
    case fnc::Flag:
      // Flags have a room and icon only while the project has a screen interface; otherwise they
      // fall to the -1 default.
      if (HasScreenInterface(prj)) return of(At(prj.Flags, index));
      return {};
    default: return {};
  }
}

template <size_t N>
std::string Right(const Text<N>& t) {
  return std::string(t.RightTrimmed());
}
template <class Table>
std::string NameIn(const Table& table, int index) {
  const auto* rec = At(table, index);
  return rec ? Right(rec->Name) : std::string();
}

}  // namespace

std::string ScreenItemName(const Env& env, int16_t fnc, int index) {
  const Project& prj = env.prj;
  switch (fnc) {
    // Code fnc::None takes its name from the message table instead of a record.
    case fnc::None: return GetMsg(env, 207);
    case fnc::Switch: {
      const OutputChannel* c = RelayChannel(prj, index);
      return c ? Right(c->Name) : std::string();
    }
    case fnc::Dimming: {
      const OutputChannel* c = DimmerChannel(prj, index);
      return c ? Right(c->Name) : std::string();
    }
    case fnc::Motor:
    case fnc::MotorUpDown: return NameIn(prj.Motors, index);
    case fnc::LocalMood: return NameIn(prj.LocalMoods, index);
    case fnc::TimedLocalMood: return NameIn(prj.TimedLocalMoods, index);
    case fnc::GeneralMood: return NameIn(prj.GeneralMoods, index);
    case fnc::Flag: return NameIn(prj.Flags, index);
    case fnc::Sensor: return NameIn(prj.Sensors, index);
    case fnc::AudioZone: return NameIn(prj.AudioZones, index);
    case fnc::Room: {
      const RoomRecord* r = At(prj.Rooms, index);
      // Room names are trimmed at both ends; every other name only at the right.
      return r ? std::string(r->Name.Trimmed()) : std::string();
    }
    // The fixed entry 153 is not looked up in any table.
    case 153: return "VOLUME";
    // Preset and door-entry blocks hold 50 names each; indexes outside 0..49 give an empty name.
    case fnc::TvPreset: return index >= 0 && index < 50 ? Right(prj.TvPresets.Name[size_t(index)]) : std::string();
    case fnc::RadioPreset:
      return index >= 0 && index < 50 ? Right(prj.RadioPresets.Name[size_t(index)]) : std::string();
    case fnc::DoorEntry: return index >= 0 && index < 50 ? Right(prj.DoorPresets.Name[size_t(index)]) : std::string();
    // An unknown kind gets a readable placeholder with its code and index, e.g. "Function: 99 3".
    default: return "Function: " + std::to_string(fnc) + " " + std::to_string(index);
  }
}

bool ScreenItemExists(const Env& env, int16_t fnc, int index) {
  if (index < 0) return false;
  const Project& prj = env.prj;
  switch (fnc) {
    // Presets and door entries exist by their code, not their name: any nonzero code counts.
    case fnc::TvPreset: return index < 50 && prj.TvPresets.FreqCode[size_t(index)] != 0;
    case fnc::RadioPreset: return index < 50 && prj.RadioPresets.FreqCode[size_t(index)] != 0;
    case fnc::DoorEntry: return index < 50 && prj.DoorPresets.Code[size_t(index)] != 0;
    case 153: return true;
    default: {
      // A name that is blank in its first 50 characters names a free record.
      const std::string name = ScreenItemName(env, fnc, index);
      return name.substr(0, 50).find_first_not_of(' ') != std::string::npos;
    }
  }
}

int ScreenItemRoom(const Project& prj, int16_t fnc, int index) { return RoomAndIcon(prj, fnc, index).room; }
int ScreenItemIcon(const Project& prj, int16_t fnc, int index) { return RoomAndIcon(prj, fnc, index).icon; }

int ScreenLastUsedIndex(const Env& env, int16_t kind) {
  const Project& prj = env.prj;
  const ModelLimits& lim = prj.Limits;
  // Walks down from `top` to 1 and returns the first used index; index 0 is never tested, so 0
  // means either nothing used or only index 0.
  auto lastOf = [](int top, auto used) {
    for (int i = top; i > 0; --i)
      if (used(i)) return i;
    return 0;
  };
  auto byName = [&](int top) {
    // Names come right-trimmed, so a blank name is empty and counts as unused.
    return lastOf(top, [&](int i) { return !ScreenItemName(env, kind, i).empty(); });
  };
  // The top index is the smaller of the model's limit and the table's length, minus one: limit 30
  // with 40 records gives 29, limit 30 with 20 records gives 19.
  auto tableTop = [](const auto& table, int count) { return std::min(count, int(table.size())) - 1; };
  switch (kind) {
    // Relays and dimmers are tested by number from the limit itself down to 1.
    case fnc::Switch: return byName(lim.MaxRelays);
    case fnc::Dimming: return byName(lim.MaxDimmers);
    case fnc::Motor:
    case fnc::MotorUpDown: return byName(tableTop(prj.Motors, lim.MaxMotors));
    case fnc::LocalMood: return byName(tableTop(prj.LocalMoods, lim.MaxLocalMoods));
    // Fixed tops: indexes 1..9 here, 1..19 for general moods, 1..49 for rooms.
    case fnc::TimedLocalMood: return byName(9);
    case fnc::GeneralMood: return byName(19);
    case fnc::Flag: return byName(tableTop(prj.Flags, lim.MaxFlags));
    case fnc::Sensor: return byName(tableTop(prj.Sensors, lim.MaxSensors));
    case fnc::AudioZone: return byName(tableTop(prj.AudioZones, lim.MaxAudioZones));
    case fnc::Room: return byName(49);
    // Here only a positive code counts as used.
    case fnc::TvPreset: return lastOf(49, [&](int i) { return prj.TvPresets.FreqCode[size_t(i)] > 0; });
    case fnc::RadioPreset: return lastOf(49, [&](int i) { return prj.RadioPresets.FreqCode[size_t(i)] > 0; });
    case fnc::DoorEntry: return lastOf(49, [&](int i) { return prj.DoorPresets.Code[size_t(i)] > 0; });
    default: return 0;
  }
}

}  // namespace model

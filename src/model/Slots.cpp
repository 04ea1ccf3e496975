/*
 * Creates, copies, snapshots and probes items of the function tables, each reached by a kind and
 * an index through WithFunctionTable, which hands the generic lambdas here that kind's table and
 * how many records the model keeps. A record is free when its name equals NotUsedName, a room when
 * its name is blank. A new item gets its name and then the defaults of its record type, the
 * overload chosen by the table's record type. Presets and door entries have no named records and
 * are judged by their codes instead.
 */
#include "model/Slots.h"

#include <algorithm>
#include <type_traits>

#include "messages/MessageIds.h"
#include "model/DisplayTexts.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/RecordTables.h"
#include "model/StdBoxes.h"

namespace model {
namespace {

// Free only on an exact match with NotUsedName, so a record renamed to anything else is in use.
template <class Rec>
bool IsFree(const Rec& rec) {
  return rec.Name == NotUsedName;
}
// A room's name is shorter than a record name: it is free while it holds only blanks.
bool IsFree(const RoomRecord& rec) { return rec.Name.IsBlank(); }

// A cleared reference whose level is "on".
void ClearOn(FncRef& ref) {
  ClearFncRef(ref);
  ref.Lvl = 255;
}

// Each SetDefaults overload resets the fields of one record type but never its Name, which
// ClearFunction sets first.
void SetDefaults(ProcessRecord& r) {
  ClearOn(r.MonitoredFnc);
  ClearOn(r.ExecutedFnc);
  r.Setting = 1;
}
void SetDefaults(IfThenElseRecord& r) {
  ClearOn(r.ElseFnc);
  ClearOn(r.ThenFnc);
  ClearOn(r.IfFnc);
}
void SetDefaults(TimedFncRecord& r) {
  ClearOn(r.OutputFnc);
  r.OutputFnc.Delay = 60;
}
void SetDefaults(MotorRecord& r) {
  ClearOn(r.DirectionFnc);
  ClearOn(r.PowerFnc);
  // Both motor outputs start as switch references; only the power output gets a delay.
  r.DirectionFnc.Fnc = fnc::Switch;
  r.PowerFnc.Fnc = fnc::Switch;
  r.PowerFnc.Delay = 20;
}
void SetDefaults(FanRecord& r) {
  ClearOn(r.LightFnc);
  ClearFncRef(r.FanFnc);
  r.FanFnc.Fnc = fnc::Switch;
  // The fan output starts as a switch with Load 255 and is not set "on", unlike the light
  // reference.
  r.FanFnc.Load = 255;
  r.FanFnc.Delay = 120;
}
void SetDefaults(LocalMoodRecord& r) {
  r.Toggle = 1;
  for (FncRef& m : r.MemberFnc) ClearFncRef(m);
}
void SetDefaults(TimedLocalMoodRecord& r) {
  r.Toggle = 0;
  for (FncRef& m : r.MemberFnc) ClearFncRef(m);
}
void SetDefaults(GeneralMoodRecord& r) {
  // Every output starts uncoupled: a new mood leaves the outputs alone.
  std::fill(r.RelayLevel.begin() + 1, r.RelayLevel.end(), UncoupledLevel);
  // Index 0 of both level arrays keeps its value; only the entries after it are uncoupled.
  std::fill(r.DimmerLevel.begin() + 1, r.DimmerLevel.end(), UncoupledLevel);
  for (FncRef& m : r.MemberFnc) ClearFncRef(m);
}
void SetDefaults(TransparentRecord& r) { ClearFncRef(r.TargetFnc); }
void SetDefaults(FlagRecord&) {}
void SetDefaults(SensorRecord& r) { r.SensorSettings.fill(0); }
void SetDefaults(AudioZoneRecord& r) { r.ZoneSettings.fill(0); }
void SetDefaults(DisplayMessageRecord& r) {
  r.Line1 = "";
  r.Line2 = "";
  r.Panel = 0;
}
void SetDefaults(ConditionRecord& r) {
  // Conditions have five rows, each a term reference and its operator word, all cleared.
  for (size_t row = 0; row < 5; ++row) {
    ClearFncRef(r.TermFnc[row]);
    r.OpWord[row] = 0;
  }
}
void SetDefaults(RoomRecord&) {}

// Signed check first, so -1 fails before the size_t cast could turn it into a huge value.
bool Inside(const auto& table, int index) { return index >= 0 && size_t(index) < table.size(); }

// Motor UP/DOWN shares the motor table but is never created or copied as such.
bool HasNewItems(int16_t kind) { return kind != fnc::MotorUpDown; }

}  // namespace

// Scans down through index 0, unlike ScreenLastUsedIndex, yet still returns 0 both when none is
// used and when only index 0 is.
int16_t LastUsedIndex(const Project& prj, int16_t kind) {
  int last = 0;
  const auto scanDown = [&](int top, auto used) {
    for (int i = top; i >= 0; --i)
      if (used(i)) return i;
    return 0;
  };
  if (kind == fnc::Switch) {
    // Relays are tested by number, from MaxRelays inclusive down, through their output names.
    last = scanDown(prj.Limits.MaxRelays, [&](int n) { return !RelayOutputName(prj, n).IsBlank(); });
  } else if (kind == fnc::Dimming) {
    last = scanDown(prj.Limits.MaxDimmers, [&](int n) { return !DimmerOutputName(prj, n).IsBlank(); });
  } else if (kind == fnc::TvPreset || kind == fnc::RadioPreset) {
    const PresetBlock& b = kind == fnc::TvPreset ? prj.TvPresets : prj.RadioPresets;
    // Fixed 50-entry blocks; only a positive code counts as used.
    last = scanDown(49, [&](int i) { return b.FreqCode[size_t(i)] > 0; });
  } else if (kind == fnc::DoorEntry) {
    last = scanDown(49, [&](int i) { return prj.DoorPresets.Code[size_t(i)] > 0; });
  } else {
    // Function tables are searched only within the kept count (count 20 scans 19 down to 0); a
    // kind with no table leaves `last` at 0.
    WithFunctionTable(prj, kind, [&](const auto& table, int count) {
      last = scanDown(count - 1, [&](int i) { return !IsFree(table[size_t(i)]); });
    });
  }
  return int16_t(last);
}

int16_t FindFreeSlot(Env& env, int16_t kind, bool quiet) {
  int found = -1;
  WithFunctionTable(env.prj, kind, [&](const auto& table, int count) {
    // Stops at the first free record, so the lowest free index wins; records beyond the kept count
    // are never offered.
    for (int i = 0; i < count && found < 0; ++i)
      if (IsFree(table[size_t(i)])) found = i;
  });
  if (found < 0 && !quiet) {
    // A kind outside the name table gets an empty name rather than an out-of-range read.
    const std::string name = kind >= 0 && size_t(kind) < env.tt.FncName.size() ? env.tt.FncName[size_t(kind)] : "";
    MsgBox(env, GetMsg(env, msg::NoMore) + " " + name + " " + GetMsg(env, msg::Available), platform::Buttons::OK,
           platform::Icon::Critical, 1, kTitleSystems);
  }
  return int16_t(found);
}

bool ClearFunction(Env& env, int16_t kind, int index, const std::string& name) {
  // Motor UP/DOWN reports success without writing anything.
  if (!HasNewItems(kind)) return true;
  bool ok = true;
  // `ok` stays true for a kind with no table, since then the lambda never runs.
  WithFunctionTable(env.prj, kind, [&](auto& table, int) {
    if (!(ok = Inside(table, index))) return;
    auto& rec = table[size_t(index)];
    // The name goes in before the defaults, which leave Name alone.
    rec.Name = name;
    SetDefaults(rec);
  });
  return ok;
}

bool CopyFunction(Env& env, int16_t kind, int destination, int source) {
  if (!HasNewItems(kind)) return true;
  bool ok = true;
  // The name is built from the source before the copy overwrites anything, so copying a record
  // onto itself still reads its old name.
  const std::string name = GetMsg(env, msg::CopyItem) + " " + GetMsg(env, msg::WordOf) + " " +
                           FunctionNameText(env, kind, source, 0);
  WithFunctionTable(env.prj, kind, [&](auto& table, int) {
    if (!(ok = Inside(table, destination) && Inside(table, source))) return;
    // The whole item travels, a transparent function's target and a flag's room and icon too.
    auto& rec = table[size_t(destination)];
    rec = table[size_t(source)];
    rec.Name = name;
  });
  return ok;
}

std::function<void(Project&)> KeepRecord(const Project& prj, int16_t kind, int index) {
  // Starts as a no-op, which is what an index outside the table or a kind without a table returns.
  std::function<void(Project&)> restore = [](Project&) {};
  WithFunctionTable(prj, kind, [&](const auto& table, int) {
    if (!Inside(table, index)) return;
    using Record = std::decay_t<decltype(table[0])>;
    // The record is captured by value now, so later edits to the project do not reach `kept`.
    restore = [kind, index, kept = table[size_t(index)]](Project& p) {
      WithFunctionTable(p, kind, [&](auto& t, int) {
        // WithFunctionTable instantiates this lambda for every table type; the if constexpr lets
        // only the table whose record type matches assign, and the others compile to nothing.
        if constexpr (std::is_same_v<std::decay_t<decltype(t[0])>, Record>) t[size_t(index)] = kept;
      });
    };
  });
  return restore;
}

bool ItemExists(const Env& env, int16_t kind, int index) {
  // -1 stands for no item and never exists.
  if (index == -1) return false;
  const Project& prj = env.prj;
  const auto code = [&](const auto& codes) { return Inside(codes, index) && codes[size_t(index)] != 0; };
  // Any code marks a preset as existing, a negative one too.
  if (kind == fnc::TvPreset) return code(prj.TvPresets.FreqCode);
  if (kind == fnc::RadioPreset) return code(prj.RadioPresets.FreqCode);
  if (kind == fnc::DoorEntry) return code(prj.DoorPresets.Code);
  // Other kinds exist when their name, compared as a 50-character text, differs from NotUsedName.
  return Text<50>(FunctionNameText(env, kind, index, 0)) != NotUsedName;
}

bool InterfaceExists(const Env& env, ListCategory category, int index) {
  if (index == -1) return false;
  // An index NumberedLabel cannot label yields no label, and then the interface does not exist.
  const auto label = NumberedLabel(env, category, index, 0);
  // The label starts with a blank, so only 49 characters of the name count.
  return label && Text<50>(*label) != NotUsedName;
}

}  // namespace model

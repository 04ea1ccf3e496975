// Versions 10 and 11: no output modules yet (numbered relay and dimmer lists instead), GO
// functions in place of if-then-else functions, and no closing signature.
#include <string>

#include "model/Codes.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/RecordCodec.h"
#include "model/RecordTables.h"
#include "model/DisplayTexts.h"
#include "model/TextTables.h"
#include "projectfile/OldConversion.h"
#include "projectfile/OldLayouts.h"
#include "projectfile/OldVersions.h"

namespace projectfile {

using model::ByteReader;
using model::Env;
using model::Project;
using namespace oldlayout;

namespace {

// The code these files give a key's transparent function (a process today).
constexpr int16_t kV10Transparent = 3;

struct CountsV10 {
  int Relays, Dimmers, Modules, Zones;
};
CountsV10 CountsOf(uint8_t model) {
  switch (model) {
    case model::sysmodel::Vortane: return {145, 121, 101, 32};
    case model::sysmodel::Miralex: return {73, 41, 41, 16};
    case model::sysmodel::MiralexEducational: return {17, 9, 11, 2};
    default: return {41, 17, 21, 10};
  }
}

std::string Range(const std::string& name, int first) {
  return name + " (" + std::to_string(first) + " - " + std::to_string(first + 7) + ")";
}

// One entry of the relay or dimmer list: its name, kind letter and power, and for a dimmer its
// speed. Output n (from 0) becomes channel n mod 8 of output module n div 8.
struct ListEntry {
  model::Text<50> Name;
  char Kind = ' ';
  int16_t Power = 0;
  uint8_t Speed = 0;
};
ListEntry ReadListEntry(ByteReader& in, bool dimmer) {
  ListEntry e;
  in.Read(e.Name);
  e.Kind = char(in.U8());
  e.Power = in.I16();
  if (dimmer) e.Speed = in.U8();
  return e;
}
model::OutputModuleRecord* PlaceOutput(Project& prj, int n, const ListEntry& e) {
  if (n < 0 || e.Name.Trimmed().empty() || size_t(n / 8) >= prj.OutputModules.size()) return nullptr;
  model::OutputModuleRecord& m = prj.OutputModules[size_t(n / 8)];
  model::OutputChannel& ch = m.Channel[size_t(n % 8)];
  ch.Name = e.Name.Trimmed();
  ch.Icon = e.Kind == 'L' ? model::icon::Light : e.Kind == 'S' ? model::icon::Device : model::icon::NotVisible;
  ch.Power = e.Power;
  return &m;
}

// Keys that wrote "general mood" for their short press when the options said they meant the
// long press.
void MoveGeneralMoodsToLongPress(Project& prj) {
  for (auto& m : prj.Modules)
    for (auto& key : m.Key)
      if (key.ShortFnc.Fnc == model::fnc::GeneralMood) {
        key.LongFnc.Fnc = model::fnc::GeneralMood;
        key.LongFnc.Load = key.ShortFnc.Load;
        key.ShortFnc.Fnc = 0;
        key.ShortFnc.Load = 0;
      }
}

// What the user must be told about a file of version 10 or 11.
struct WarningsV10 {
  bool conditions = false;  // keys with conditions, which are now if-then-else functions
  bool goFunctions = false;
  // Input modules at addresses the project has no record for (100 of model 0): read and dropped.
  int firstDropped = -1, lastDropped = -1;
};

// The relay and dimmer lists: each named entry becomes a channel of the output module that the
// list's numbering puts it in.
void ReadOutputListsV10(ByteReader& in, Env& env, const CountsV10& c) {
  Project& prj = env.prj;
  auto ifc = [&](int type) { return model::ModuleTypeName(env, type); };
  namespace ot = model::otype;
  for (int k = 0; k < c.Relays; ++k) {
    const ListEntry e = ReadListEntry(in, false);
    const int n = k - 1;  // entry 0 was never used
    if (model::OutputModuleRecord* m = PlaceOutput(prj, n, e)) {
      const int slot = n / 8;
      m->Address = uint8_t(slot);
      const bool builtIn = prj.SystemType == model::sysmodel::Nuvelo && slot <= 2;
      m->Type = uint8_t(builtIn ? ot::NuveloOutputs1 + slot : ot::Relay);
      m->Name = builtIn ? ifc(ot::NuveloOutputs1 + slot) : Range(ifc(ot::Relay), slot * 8 + 1);
    }
  }
  for (int k = 0; k < c.Dimmers; ++k) {
    const ListEntry e = ReadListEntry(in, true);
    if (k < 1) continue;
    const int n = (c.Relays - 1) + (k - 1);  // the dimmer modules follow the relay modules
    if (model::OutputModuleRecord* m = PlaceOutput(prj, n, e)) {
      m->Channel[size_t(n % 8)].Pulse = e.Speed;
      const int d = (n - (c.Relays - 1)) / 8;
      m->Address = uint8_t(d);
      m->Type = ot::Dimmer;
      m->Name = Range(ifc(ot::Dimmer), d * 8 + 1);
    }
  }
}

// The input modules, their keys converted to the current codes.
void ReadModulesV10(ByteReader& in, Env& env, const CountsV10& c, WarningsV10& warn) {
  Project& prj = env.prj;
  Each(prj.Modules, c.Modules, [&](model::ModuleRecord& m, int i) {
    in.Read(m.Name);
    if (size_t(i) >= prj.Modules.size() && model::NamedInUse(m.Name.View())) {
      if (warn.firstDropped < 0) warn.firstDropped = i;
      warn.lastDropped = i;
    }
    const uint8_t type = in.U8(), zone = in.U8(), temp = in.U8();
    m.Type = type;
    m.AudioZone = int16_t(zone >> 1);
    m.OptionBits = int16_t(zone & 1);
    m.TempZone = temp;
    for (int k = 0; k < 8; ++k) {
      model::KeyRecord& key = m.Key[size_t(k)];
      const uint8_t sc = in.U8(), si = in.U8(), lc = in.U8(), li = in.U8();
      warn.conditions = in.U8() != 0 || warn.conditions;
      in.Read(key.Comment);
      in.Read(key.EngraveTop);
      in.Read(key.EngraveBottom);
      ConvertOldKey(env, m, i, k, zone, sc, si, lc, li);
      if (key.ShortFnc.Fnc == kV10Transparent) key.ShortFnc.Fnc = model::fnc::Transparent;
      if (key.LongFnc.Fnc == kV10Transparent) key.LongFnc.Fnc = model::fnc::Transparent;
    }
  });
}

// The GO functions: what each did becomes the "then" of the if-then-else function of its number.
void ReadGoFunctionsV10(ByteReader& in, Project& prj, WarningsV10& warn) {
  for (int i = 0; i < 20; ++i) {
    model::FncRef then;
    Action(in, then);
    model::Text<50> name;
    in.Read(name);
    warn.goFunctions = warn.goFunctions || name != model::NotUsedName;
    if (i < prj.Limits.MaxIfThenElses) {
      prj.IfThenElses[size_t(i)].ThenFnc.Fnc = then.Fnc;
      prj.IfThenElses[size_t(i)].ThenFnc.Load = then.Load;
      prj.IfThenElses[size_t(i)].ThenFnc.Lvl = then.Lvl;
      prj.IfThenElses[size_t(i)].Name = name;
    }
  }
}

// The function records from the transparent functions to the general moods.
void ReadFunctionsV10(ByteReader& in, Project& prj, WarningsV10& warn) {
  Each(prj.Transparents, 25, [&](model::TransparentRecord& t, int) {
    t.TargetFnc.Fnc = in.U8();
    t.TargetFnc.Load = in.U8();
  });
  Each(prj.TimedFncs, 20, [&](auto& t, int) { ReadTimedFnc(in, t); });
  ReadGoFunctionsV10(in, prj, warn);
  Each(prj.Fans, 10, [&](model::FanRecord& f, int) {
    Action(in, f.LightFnc);
    f.FanFnc.Fnc = model::fnc::Switch;
    f.FanFnc.Load = in.U8();
    f.FanFnc.Lvl = 255;
    f.FanFnc.Delay = in.U8();
    in.Read(f.Name);
    f.Setting = 0;
  });
  Each(prj.Motors, 30, [&](model::MotorRecord& m, int) {
    m.PowerFnc.Fnc = model::fnc::Switch;
    m.PowerFnc.Load = in.U8();
    m.DirectionFnc.Fnc = model::fnc::Switch;
    m.DirectionFnc.Load = in.U8();
    m.PowerFnc.Delay = in.U8();
    in.Read(m.Name);
  });
  Each(prj.LocalMoods, 100, [&](auto& m, int) { ReadLocalMood(in, m, false); });
  Each(prj.TimedLocalMoods, 10, [&](model::TimedLocalMoodRecord& m, int) {
    m.Toggle = in.U8();
    for (auto& r : m.MemberFnc) Action(in, r), r.Delay = in.U8();
    in.Read(m.Name);
    m.Room = 0;
    m.Icon = model::icon::Mood;
  });
  Each(prj.GeneralMoods, 20, [&](auto& m, int) { ReadGeneralMood(in, m, 145, 10); });
}

// The options; the link speed and the language are the settings' own.
void ReadOptionsV10(ByteReader& in, Env& env) {
  model::codec::Reading io(in);
  model::OptionsRecord& o = env.prj.Options;
  o.LinkBaudrate = env.IniBaudrate;
  o.LanguageBase = env.IniLanguage;
  io(o.Workday);
  in.Skip(4);
  io(o.DeltaWarmCool);
  in.Skip(1);
  io(o.AntiFreeze, o.IdCode, o.IdCodeDigits);
  const bool moodsOnLongPress = in.U8() == 1;
  io(o.RelayDelay);
  if (moodsOnLongPress) MoveGeneralMoodsToLongPress(env.prj);
}

WarningsV10 ReadBodyV10(ByteReader& in, Env& env) {
  Project& prj = env.prj;
  model::codec::Reading io(in);
  const CountsV10 c = CountsOf(prj.SystemType);

  ReadOutputListsV10(in, env, c);
  Each(prj.BusNames, 251, [&](auto& r, int) { io(r); });
  WarningsV10 warn;
  ReadModulesV10(in, env, c, warn);
  in.Skip(25 * 54);
  Each(prj.AudioZones, c.Zones, [&](auto& r, int) { io(r); });
  ReadFunctionsV10(in, prj, warn);
  in.Skip(25 * 2);
  Each(prj.Sensors, c.Zones, [&](model::SensorRecord& s, int) {
    SensorRecordV10 old;
    in.Raw(old.b.data(), old.b.size());
    in.Read(old.Name);
    ConvertOldSensorB(s, old);
  });
  ReadOptionsV10(in, env);
  Each(prj.Conditions, 20, [&](auto& r, int) { ReadCondition(in, r); });
  in.Skip(13);
  prj.Options.LongPressDelay = in.U8();

  // These files kept no names for transparent functions: name each after what it passes on.
  for (model::TransparentRecord& t : prj.Transparents)
    if (!t.TargetFnc.Empty()) t.Name = model::FunctionNameText(env, t.TargetFnc.Fnc, t.TargetFnc.Load, 0);

  CompleteLongPresses(prj);
  ConvertAllFncRefs(prj);
  return warn;
}

// What the opener says once the file is taken: the functions to check, the modules dropped.
BodyNotes Notes(const Env& env, const WarningsV10& warn) {
  BodyNotes notes;
  if (warn.conditions)
    notes.checks.push_back("Please check your function, Conditions must be handled by IfElse Functions");
  if (warn.goFunctions)
    notes.checks.push_back(
        "Please check your functions! Some GO functions will be lost or converted to IfElse Functions");
  if (warn.firstDropped >= 0)
    notes.leftOut = model::NotKeptLine(env.tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)],
                                       warn.firstDropped,
                                       warn.lastDropped);  // by bus address
  return notes;
}

}  // namespace

BodyNotes ReadProjectV10(ByteReader& in, Env& env, const TableCounts&, const VersionRow&) {
  return Notes(env, ReadBodyV10(in, env));
}

BodyNotes ReadProjectV11(ByteReader& in, Env& env, const TableCounts&, const VersionRow&) {
  const WarningsV10 warn = ReadBodyV10(in, env);
  model::codec::Reading io(in);
  Each(env.prj.DisplayMessages, 10, [&](model::DisplayMessageRecord& d, int) {
    io(d.Name, d.Line1, d.Line2, d.Panel);
    d.Beeps = 0;
  });
  ConvertAllFncRefs(env.prj);
  return Notes(env, warn);
}

}  // namespace projectfile

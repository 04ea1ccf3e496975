#include "centraltables/VariationTables.h"

#include <algorithm>
#include <array>
#include <string>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"

namespace centraltables {

namespace {

enum class Span {
  Sensors,
  AudioZones,
  LocalMoods,
  Ten,
  Twenty,
  Dimmers,
  Six,
  Messages,
  Two,
  Flags,
  Processes,
  Motors,
  Relays
};

struct ListKind {
  int16_t code;
  Span span;        // how many items the image carries heads for
  bool inSwitches;  // table 13 has no fan-speed lists
};

// In image order; a list's number is its position among the lists of its table.
constexpr ListKind kListKinds[] = {
    {26, Span::Sensors, true},    {25, Span::Sensors, true},    {24, Span::Sensors, true},
    {93, Span::Sensors, true},    {94, Span::Sensors, true},    {96, Span::Sensors, true},
    {95, Span::Sensors, true},    {89, Span::Sensors, false},   {97, Span::Sensors, false},
    {98, Span::Sensors, false},   {99, Span::Sensors, false},   {36, Span::AudioZones, true},
    {37, Span::AudioZones, true}, {38, Span::AudioZones, true}, {39, Span::AudioZones, true},
    {40, Span::AudioZones, true}, {41, Span::AudioZones, true}, {42, Span::AudioZones, true},
    {71, Span::AudioZones, true}, {72, Span::AudioZones, true}, {73, Span::AudioZones, true},
    {8, Span::LocalMoods, true},  {9, Span::Ten, true},         {10, Span::Twenty, true},
    {2, Span::Dimmers, true},     {14, Span::Six, true},        {54, Span::Messages, true},
    {53, Span::Two, true},        {15, Span::Flags, true},      {3, Span::Processes, true},
    {6, Span::Motors, true},      {55, Span::Motors, true},     {1, Span::Relays, true},
};
static_assert(std::size(kListKinds) == kLocalMoodLists);

int SpanLength(Span s, const model::ModelLimits& lim) {
  switch (s) {
    case Span::Sensors: return lim.MaxSensors;
    case Span::AudioZones: return lim.MaxAudioZones;
    case Span::LocalMoods: return lim.MaxLocalMoods;
    case Span::Ten: return 10;
    case Span::Twenty: return 20;
    case Span::Dimmers: return lim.MaxDimmers;
    case Span::Six: return 6;
    case Span::Messages: return lim.MaxMessages;
    case Span::Two: return 2;
    case Span::Flags: return lim.MaxFlags;
    case Span::Processes: return lim.MaxProcesses;
    case Span::Motors: return lim.MaxMotors;
    case Span::Relays: return lim.MaxRelays;
  }
  return 0;
}

// The list kinds of one table in list-number order, and the list of each function code.
struct ListSet {
  std::array<ListKind, kLocalMoodLists> kinds{};
  int count = 0;
  std::array<int8_t, 128> listOfCode{};  // -1: the code has no list

  constexpr explicit ListSet(bool switches) {
    listOfCode.fill(-1);
    for (const ListKind& k : kListKinds) {
      if (!k.inSwitches && switches) continue;
      listOfCode[size_t(k.code)] = int8_t(count);
      kinds[size_t(count++)] = k;
    }
  }
  int ListOf(int16_t fnc) const { return fnc >= 0 && size_t(fnc) < listOfCode.size() ? listOfCode[size_t(fnc)] : -1; }
};

constexpr ListSet kSwitchListSet(true);
constexpr ListSet kLocalMoodListSet(false);
static_assert(kSwitchListSet.count == kSwitchLists && kLocalMoodListSet.count == kLocalMoodLists);

int HeadsLength(const ListSet& lists, const model::ModelLimits& lim) {
  int n = 0;
  for (int j = 0; j < lists.count; ++j) n += 2 * std::max(0, SpanLength(lists.kinds[size_t(j)].span, lim));
  return n;
}

int SwitchPoolTop(const model::ModelLimits& lim) { return (lim.MaxModuleAddr + 1) * 8 + 1; }
constexpr int kLocalMoodPoolTop = 1000;

template <class Table>
bool InTable(const Table& table, int index) {
  return index >= 0 && size_t(index) < table.size();
}

// Which list of the table, and which pool record holds its head, for a resolved pair; -1 for
// a pair that yields no entry.
struct Target {
  int list = -1;
  int holder = 0;
};

Target TargetOf(const ListSet& lists, int16_t fnc, int16_t load) {
  int j = lists.ListOf(fnc);
  if (j < 0) return {};
  // Relays and dimmers count from 1 and keep their heads one record down.
  if (fnc == model::fnc::Switch || fnc == model::fnc::Dimming) return load > 0 ? Target{j, load - 1} : Target{};
  return {j, load};
}

void Put16(TableBlock& block, int pos, int value) {
  block.Image[size_t(pos)] = uint8_t((value >> 8) & 0xFF);
  block.Image[size_t(pos) + 1] = uint8_t(value & 0xFF);
}

constexpr int kResolveCalls = 5;

// Resolves one reference as the builders do: at most five steps, and the pair of the last step
// stands even when it still forwards. False when the reference names nothing that exists.
bool ResolveChain(const model::Project& prj, int16_t& fnc, int16_t& load, int module, uint8_t opt, int& bad) {
  for (int call = 0; call < kResolveCalls; ++call) {
    Resolved r = ResolveFunctionRef(prj, fnc, load, module, opt, &bad);
    if (r == Resolved::Invalid) return false;
    if (r == Resolved::Final) break;
  }
  return true;
}

// A cross-reference table being built: its lists, the top of its pool, and where what does not
// fit is reported.
struct XrefBuild {
  const model::Env& env;
  const ListSet& lists;
  int poolTop;
  Diagnostics& diags;
  int tableNo;
};

// Where a reference stands: the record, its name and the field, for the diagnostics.
struct RefPlace {
  int record;
  const model::Text<50>& name;
  FieldName field;
};

// The walk shared by both builders: each reference resolved, its entry added, what names
// nothing reported. `add` returns false when its pool is full.
template <class Add>
void AddReference(const XrefBuild& build, const RefPlace& place, const model::FncRef& ref, int module, Add&& add) {
  auto skip = [&](const char* member, int value) {
    build.diags.push_back(MakeDiagnostic(build.env, Severity::Warning, build.tableNo, place.record,
                                         place.name.Trimmed(), place.field.Str(member), value,
                                         model::GetMsg(build.env, msg::TheReferenceNamesAnItemThatDoesNotExist)));
  };
  // An option that is no byte is an error of the key's or the mood's own table already.
  if (ref.Opt < 0 || ref.Opt > 255) return;
  int16_t fnc = ref.Fnc, load = ref.Load;
  int bad = 0;
  if (!ResolveChain(build.env.prj, fnc, load, module, uint8_t(ref.Opt), bad)) return skip("Load", bad);
  Target t = TargetOf(build.lists, fnc, load);
  if (t.list < 0) return;
  if (t.holder < 0 || t.holder > build.poolTop) return skip("Load", load);
  add(t);
}

void ReportFull(const XrefBuild& build, const char* what, int leftOut) {
  if (leftOut == 0) return;
  const std::string text = std::string(what) + ". " +
                           model::GetMsg(build.env, msg::TheEntriesThatDidNotFitWereLeftOut) + " " +
                           std::to_string(leftOut);
  build.diags.push_back(MakeDiagnostic(build.env, Severity::Warning, build.tableNo, -1, "", "", leftOut, text));
}

// Writes the head sections from `pos` on: list by list, entry i the head of item i.
template <class Pool>
int WriteHeads(TableBlock& block, int pos, const Pool& pool, const ListSet& lists, const model::ModelLimits& lim) {
  for (int j = 0; j < lists.count; ++j) {
    int len = SpanLength(lists.kinds[size_t(j)].span, lim);
    for (int i = 0; i < len; ++i, pos += 2)
      Put16(block, pos, size_t(i) < pool.Records.size() ? pool.Records[size_t(i)].Heads[j] : 0);
  }
  return pos;
}

// A climate function is listed under the regime its option selects; a toggle counts as its first
// regime, and the window-open preset has no list.
void ResolveClimateOption(int16_t& fnc, int16_t& load, uint8_t opt) {
  namespace so = model::sensoropt;
  switch (opt) {
    case so::Day:
    case so::ToggleDayStandby:
    case so::ToggleDayNight: fnc = so::Day; break;
    case so::Night: fnc = so::Night; break;
    case so::Frost: fnc = so::Frost; break;
    case so::Standby:
    case so::ToggleStandbyNight: fnc = so::Standby; break;
    case so::WindowOpen:
      fnc = model::fnc::None;
      load = 0;
      break;
    default: fnc = opt; break;
  }
}

// A display key of a module acts on the output of its temperature zone's control channel.
Resolved ResolveDisplayKey(const model::Project& prj, int16_t& fnc, int16_t& load, int module, int* bad) {
  namespace F = model::fnc;
  int t = InTable(prj.Modules, module) ? prj.Modules[size_t(module)].TempZone : 0;
  if (t == 0) {
    fnc = F::None;
    return Resolved::Final;
  }
  if (load != 1 && load != 2) {
    fnc = F::None;
    return Resolved::Final;
  }
  if (t < 1 || size_t(t) > prj.Sensors.size()) {
    if (bad) *bad = t;
    return Resolved::Invalid;
  }
  const auto& s = prj.Sensors[size_t(t - 1)].SensorSettings;
  int channel = load - 1;
  uint8_t mode = s[size_t(4 + channel)], first = s[size_t(6 + channel)], second = s[size_t(8 + channel)];
  fnc = mode;
  namespace rm = model::regmode;
  if (mode == rm::Analog && first > 0) {
    fnc = F::Switch;
    load = first;
  } else if (mode == rm::Analog) {
    fnc = F::Dimming;
    load = second;
  } else if (mode == rm::FourStepsAnd || mode == rm::FourStepsOr) {
    fnc = F::Switch;
    load = first;
  }
  return Resolved::Final;
}

}  // namespace

bool AllocSwitchVariation(SwitchVariationPool& pool, int16_t& head, uint8_t module, uint8_t keyNo) {
  int16_t e = pool.Free;
  if (e <= 0 || size_t(e) >= pool.Records.size()) return false;
  SwitchVariationRecord& r = pool.Records[size_t(e)];
  r.Next = head;
  r.Module = module;
  r.KeyNo = keyNo;
  head = e;
  pool.Free = int16_t(e - 1);
  return true;
}

bool AllocLocalMoodVariation(LocalMoodVariationPool& pool, int16_t& head, uint8_t mood) {
  int16_t e = pool.Free;
  if (e <= 0 || size_t(e) >= pool.Records.size()) return false;
  LocalMoodVariationRecord& r = pool.Records[size_t(e)];
  r.Next = head;
  r.Mood = mood;
  head = e;
  pool.Free = int16_t(e - 1);
  return true;
}

Resolved ResolveFunctionRef(const model::Project& prj, int16_t& fnc, int16_t& load, int module, uint8_t opt, int* bad) {
  auto invalid = [&](int value) {
    if (bad) *bad = value;
    return Resolved::Invalid;
  };
  // A forwarding function hands on the pair of its target.
  auto follow = [&](const model::FncRef& to) {
    fnc = to.Fnc;
    load = to.Load;
    return Resolved::Forwarded;
  };
  namespace F = model::fnc;  // `fnc` here is the code being resolved
  switch (fnc) {
    case F::None: return Resolved::Final;
    case F::Message:
      if (!InTable(prj.DisplayMessages, load)) return invalid(load);
      // Only a message shown on every panel is listed.
      if (prj.DisplayMessages[size_t(load)].Panel != 0) fnc = F::None;
      return Resolved::Final;
    case F::Switch:
    case F::Dimming:
    case F::Process:
    case F::LocalMood:
    case F::TimedLocalMood:
    case F::GeneralMood:
    case F::ClockFunction:
    case F::Flag:
    case F::Service: return Resolved::Final;
    case F::SensorFunctions: ResolveClimateOption(fnc, load, opt); return Resolved::Final;
    case F::Audio:  // audio: power on/off counts as on
      fnc = opt == model::audioopt::PowerOnOff ? model::audioopt::On : opt;
      return Resolved::Final;
    case F::MotionDetector:
    case F::Timed:
      if (!InTable(prj.TimedFncs, load)) return invalid(load);
      return follow(prj.TimedFncs[size_t(load)].OutputFnc);
    case F::IfThenElse:
      if (!InTable(prj.IfThenElses, load)) return invalid(load);
      return follow(prj.IfThenElses[size_t(load)].ThenFnc);
    case F::Motor:
    case F::MotorUpDown: {
      if (!InTable(prj.Motors, load)) return invalid(load);
      const model::MotorRecord& m = prj.Motors[size_t(load)];
      // A motor output stays the motor; a relay motor is its power relay for start/stop and its
      // direction relay for up/down.
      if (m.DirectionFnc.Fnc == F::MotorOutput) return Resolved::Final;
      load = fnc == F::Motor ? m.PowerFnc.Load : m.DirectionFnc.Load;
      fnc = F::Switch;
      return Resolved::Final;
    }
    case F::Fan:
      if (!InTable(prj.Fans, load)) return invalid(load);
      return follow(prj.Fans[size_t(load)].LightFnc);
    case F::Transparent:
      if (!InTable(prj.Transparents, load)) return invalid(load);
      return follow(prj.Transparents[size_t(load)].TargetFnc);
    case F::DimUp:
    case F::DimDown: fnc = F::Dimming; return Resolved::Final;
    default: break;
  }
  if (module <= 0) {
    fnc = F::None;
    return Resolved::Final;
  }
  if (fnc != F::Display) return Resolved::Final;
  return ResolveDisplayKey(prj, fnc, load, module, bad);
}

int SwitchXrefImageLen(const model::ModelLimits& lim) {
  return 4 * SwitchPoolTop(lim) + HeadsLength(kSwitchListSet, lim);
}

int LocalMoodXrefImageLen(const model::ModelLimits& lim) {
  return 3 * (kLocalMoodPoolTop + 1) + HeadsLength(kLocalMoodListSet, lim);
}

void BuildSwitchXrefTable(TableBlock& block, const model::Env& env, Diagnostics& diags, int tableNo) {
  const model::Project& prj = env.prj;
  const model::ModelLimits& lim = prj.Limits;
  const int n13 = SwitchPoolTop(lim);
  const XrefBuild build{env, kSwitchListSet, n13, diags, tableNo};
  SwitchVariationPool pool;
  pool.Records.assign(size_t(n13) + 1, {});
  pool.Free = int16_t(lim.MaxModuleAddr * 8 - 1);

  int leftOut = 0;
  const int lastModule = std::min<int>(lim.MaxModuleAddr, int(prj.Modules.size()) - 1);
  for (int m = 1; m <= lastModule; ++m) {
    for (int k = 0; k < 8; ++k) {
      const model::KeyRecord& key = prj.Modules[size_t(m)].Key[size_t(k)];
      // The long press counts only for a key whose short press is empty.
      bool shortPress = !key.ShortFnc.Empty();
      const model::FncRef& ref = shortPress ? key.ShortFnc : key.LongFnc;
      FieldName field("Key", k, shortPress ? "ShortFnc" : "LongFnc");
      AddReference(build, {m, prj.Modules[size_t(m)].Name, field}, ref, m, [&](Target t) {
        if (!AllocSwitchVariation(pool, pool.Records[size_t(t.holder)].Heads[t.list], uint8_t(m), uint8_t(k)))
          ++leftOut;
      });
    }
  }
  ReportFull(build, "To many variations in SW", leftOut);

  for (int i = 0; i < n13; ++i) {
    const SwitchVariationRecord& r = pool.Records[size_t(i)];
    block.Image[size_t(i)] = r.Module;
    block.Image[size_t(n13 + i)] = r.KeyNo;
    Put16(block, 2 * n13 + 2 * i, r.Next);
  }
  WriteHeads(block, 4 * n13, pool, build.lists, lim);
  block.ImageLen = int16_t(SwitchXrefImageLen(lim));
}

void BuildLocalMoodXrefTable(TableBlock& block, const model::Env& env, Diagnostics& diags, int tableNo) {
  const model::Project& prj = env.prj;
  const model::ModelLimits& lim = prj.Limits;
  const XrefBuild build{env, kLocalMoodListSet, kLocalMoodPoolTop, diags, tableNo};
  LocalMoodVariationPool pool;
  pool.Records.assign(kLocalMoodPoolTop + 1, {});
  pool.Free = kLocalMoodPoolTop - 1;

  int leftOut = 0;
  const int moods = std::min<int>(lim.MaxLocalMoods, int(prj.LocalMoods.size()));
  for (int i = 0; i < moods; ++i) {
    for (int r = 0; r < 10; ++r) {
      const model::FncRef& ref = prj.LocalMoods[size_t(i)].MemberFnc[size_t(r)];
      if (ref.Empty()) continue;
      AddReference(build, {i, prj.LocalMoods[size_t(i)].Name, FieldName("MemberFnc", r)}, ref, 0, [&](Target t) {
        if (!AllocLocalMoodVariation(pool, pool.Records[size_t(t.holder)].Heads[t.list], uint8_t(i))) ++leftOut;
      });
    }
  }
  ReportFull(build, "To many variations in LM", leftOut);

  constexpr int n = kLocalMoodPoolTop + 1;
  for (int i = 0; i < n; ++i) {
    const LocalMoodVariationRecord& r = pool.Records[size_t(i)];
    block.Image[size_t(i)] = r.Mood;
    Put16(block, n + 2 * i, r.Next);
  }
  WriteHeads(block, 3 * n, pool, build.lists, lim);
  block.ImageLen = int16_t(LocalMoodXrefImageLen(lim));
}

void BuildSwitchXrefTable(BuildJob& job, int tableNo) {
  if (TableBlock* block = JobBlock(job, tableNo)) BuildSwitchXrefTable(*block, job.env, job.diags, tableNo);
}

void BuildLocalMoodXrefTable(BuildJob& job, int tableNo) {
  if (TableBlock* block = JobBlock(job, tableNo)) BuildLocalMoodXrefTable(*block, job.env, job.diags, tableNo);
}

}  // namespace centraltables

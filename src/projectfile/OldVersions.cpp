#include "projectfile/OldVersions.h"

#include "model/RecordCodec.h"
#include "projectfile/FormatV73.h"
#include "projectfile/OldConversion.h"
#include "projectfile/OldLayouts.h"

namespace projectfile {

using model::ByteReader;
using model::Env;
using model::FncRef;
using model::Project;
using namespace oldlayout;

namespace {

constexpr Count Fixed(int16_t n) { return {{n, n, n, n, n}, Limit::None}; }
constexpr Count ByModel(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) { return {{a, b, c, d, e}, Limit::None}; }
constexpr Count Of(Limit l) { return {{}, l}; }

// Counts shared by several versions.
constexpr Count kModules21 = ByModel(100, 41, 11, 21, 21), kModules26 = ByModel(100, 41, 11, 26, 21);
constexpr Count kFncs40 = ByModel(40, 30, 30, 20, 20);  // if-then-else functions and flags
constexpr Count kMotors40 = ByModel(40, 40, 40, 30, 30);
constexpr Count kMoods125 = ByModel(125, 100, 100, 100, 100);
constexpr Count kSensors32 = ByModel(32, 16, 10, 10, 10), kSensors24 = ByModel(32, 24, -1, 18, -1);
constexpr Count kConds30 = ByModel(30, 25, 25, 20, 20);
constexpr Count kOut10 = ByModel(37, 18, 5, 10, 10), kOut14 = ByModel(37, 18, 5, 14, 14),
                kOut55 = ByModel(55, 25, 20, 20, 20), kOut65 = ByModel(65, 25, 25, 20, 20),
                kOut67 = ByModel(67, 34, 10, 22, 20);
constexpr Count kNone = Fixed(0);

// Every version with a reader. Columns: version, reader, closing signature, then the records of
// modules, timed functions, if-then-else functions, motors, local moods, sensors, conditions,
// display messages, output modules, processes, flags, security zones and rooms.
constexpr OldVersion kOldVersions[] = {
    {10, ReadProjectV10, false, ByModel(101, 41, 11, 21, 21), Fixed(20), Fixed(20), Fixed(30), Fixed(100),
     ByModel(32, 16, 2, 10, 10), Fixed(20), kNone, kNone, kNone, kNone, kNone, kNone},
    {11, ReadProjectV11, false, ByModel(101, 41, 11, 21, 21), Fixed(20), Fixed(20), Fixed(30), Fixed(100),
     ByModel(32, 16, 2, 10, 10), Fixed(20), Fixed(10), kNone, kNone, kNone, kNone, kNone},
    {24, ReadProjectV24, true, kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone},
    {25, ReadProjectV25, true, kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone},
    {26, ReadProjectV26, true, kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone},
    {27, ReadProjectV27, true, kModules21, Of(Limit::TimedFncs), kFncs40, Fixed(30), Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone},
    {28, ReadProjectV28, true, kModules21, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone},
    {37, ReadProjectV37, true, kModules21, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone},
    {38, ReadProjectV38, true, kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, kNone, kNone},
    {40, ReadProjectV40, true, kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, kNone, kNone},
    {60, ReadProjectV60, true, kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, Fixed(256), kNone},
    {63, ReadProjectV63, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut55, Fixed(10), kFncs40, Fixed(256), kNone},
    {64, ReadProjectV64, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut55, Fixed(10), kFncs40, Fixed(256), Fixed(15)},
    {65, ReadProjectV65, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125, kSensors24,
     kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)},
    {66, ReadProjectV66, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)},
    {67, ReadProjectV67, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)},
    {68, ReadProjectV68, true, kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(512), Fixed(50)},
    {69, ReadProjectV69, true, kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)},
    {70, ReadProjectV70, true, kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)},
    {72, ReadProjectV72, true, kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)},
};

const OldVersion& Row(uint8_t version) { return *FindOldVersion(version); }

// Versions 24 to 72 in one order; what a version lacks or stores otherwise is tested by its
// number, its counts come from its row.
void ReadFamily(ByteReader& in, Env& env, const OldFit& fit, const OldVersion& row) {
  Project& prj = env.prj;
  const int v = row.Version;
  model::codec::Reading io(in);
  auto n = [&](const Count& c) { return CountOf(c, prj, fit); };
  auto straight = [&](auto& r, int) { io(r); };

  Each(prj.BusNames, 251, straight);
  const size_t keySize = v == 24 ? 104 : v == 72 ? 120 : 68;
  Each(prj.Modules, n(row.Modules), [&](auto& m, int i) { ReadOldModule(in, env, m, i, keySize); });
  Each(prj.AudioZones, prj.Limits.MaxAudioZones, straight);
  Each(prj.Transparents, 25, [&](auto& t, int) {
    in.Read(t.Name);
    t.TargetFnc.Fnc = in.U8();
    t.TargetFnc.Load = in.U8();
  });
  Each(prj.TimedFncs, n(row.TimedFncs), [&](auto& t, int) { ReadTimedFnc(in, t); });
  Each(prj.IfThenElses, n(row.IfThenElses), [&](auto& f, int) {
    in.Read(f.Name);
    if (v <= 26) {  // stored in the shape of a process: the condition number alone
      f.IfFnc.Fnc = 60;
      f.IfFnc.Load = in.U8();
    } else {
      f.IfFnc.Fnc = in.U8();
      f.IfFnc.Load = in.U8();
    }
    Action(in, f.ThenFnc);
    Action(in, f.ElseFnc);
  });
  Each(prj.Fans, 10, [&](auto& f, int) {
    Action(in, f.LightFnc);
    f.FanFnc.Fnc = 1;
    f.FanFnc.Load = in.U8();
    f.FanFnc.Delay = in.I16();
    in.Read(f.Name);
    if (v >= 25) f.Setting = in.U8();
  });
  Each(prj.Motors, n(row.Motors), [&](auto& m, int) {
    const uint8_t power = in.U8(), direction = in.U8();
    const int16_t run = in.I16();
    in.Read(m.Name);
    if (v >= 63) in.Skip(1);
    // 255: a motor output drives the motor, and the second byte is its number.
    const bool motorOutput = power == 255;
    m.DirectionFnc.Fnc = m.PowerFnc.Fnc = motorOutput ? 103 : 1;
    m.DirectionFnc.Load = direction;
    m.PowerFnc.Load = motorOutput ? direction : power;
    m.PowerFnc.Delay = run;
  });
  Each(prj.LocalMoods, n(row.LocalMoods), [&](auto& m, int) { ReadLocalMood(in, m, v >= 63); });
  Each(prj.TimedLocalMoods, 10, [&](auto& m, int) { ReadTimedLocalMood(in, m, v >= 63); });
  const size_t relays = v <= 60 ? 177 : v <= 64 ? 185 : 241;
  Each(prj.GeneralMoods, 20, [&](auto& m, int) { ReadGeneralMood(in, m, relays, v); });
  Each(prj.Sensors, n(row.Sensors), [&](auto& s, int) {
    const SensorRecordV24 old = ReadSensorV24(in);
    if (v == 24)
      ConvertSensorV24(s, old);
    else
      ConvertOldSensorA(s, old);
  });
  ReadOptions(in, env, prj.Options, v);
  if (v >= 60) io(prj.Modem);
  Each(prj.Conditions, n(row.Conditions), [&](auto& c, int) { ReadCondition(in, c); });
  if (v == 24) {
    in.Skip(13);
    prj.Options.LongPressDelay = in.U8();
  } else {
    Action(in, prj.AlarmSetting.AlarmFnc);
    prj.AlarmSetting.NoActionDelay = in.U8();
  }
  Each(prj.DisplayMessages, n(row.Messages), straight);
  if (v <= 60)
    Each(prj.OutputModules, n(row.OutputModules), [&](auto& m, int) { ReadOldOutputModule(in, m); });
  else
    Each(prj.OutputModules, n(row.OutputModules), straight);
  Each(prj.Processes, n(row.Processes), [&](auto& p, int) {
    in.Read(p.Name);
    Action(in, p.MonitoredFnc);
    p.Setting = in.U8();
    Action(in, p.ExecutedFnc);
  });
  Each(prj.Flags, n(row.Flags), [&](auto& f, int) {
    if (v >= 67) {
      io(f);
    } else {
      in.Read(f.Name);
      f.Room = 0;
      f.Icon = 0;
    }
  });
  const bool zoneNames = v >= 37 && v <= 40;
  std::array<model::Text<50>, 8> names{};
  if (zoneNames)
    for (auto& name : names) in.Read(name);
  Each(prj.SecurityZones, n(row.SecurityZones), straight);
  Each(prj.Rooms, n(row.Rooms), straight);
  if (v >= 70) ReadTouchScreenBlock(in, prj);

  if (v <= 27)
    CompleteLongPresses(prj);
  else if (v <= 40)
    LongPressMotorCodes(prj);
  if (zoneNames) NameZonesFromKeys(prj, names);
  ConvertAllFncRefs(prj);
}

}  // namespace

const OldVersion* FindOldVersion(uint8_t version) {
  for (const OldVersion& v : kOldVersions)
    if (v.Version == version) return &v;
  return nullptr;
}

int CountOf(const Count& c, const Project& prj, const OldFit& fit) {
  const model::ModelLimits& l = prj.Limits;
  switch (c.Of) {
    case Limit::AudioZones: return l.MaxAudioZones;
    case Limit::TimedFncs: return l.MaxTimedFncs;
    case Limit::IfThenElses: return l.MaxIfThenElses;
    case Limit::Motors: return l.MaxMotors;
    case Limit::LocalMoods: return l.MaxLocalMoods;
    case Limit::Sensors: return l.MaxSensors;
    case Limit::Conditions: return l.MaxConditions;
    case Limit::Processes: return l.MaxProcesses;
    case Limit::Flags: return l.MaxFlags;
    case Limit::None: break;
  }
  const int n = prj.SystemType < 5 ? c.ByModel[prj.SystemType] : c.ByModel[3];
  return n >= 0 ? n : fit.Sensors;
}

std::vector<int> SensorCountsToTry(const OldVersion& v, uint8_t model) {
  if (v.Sensors.Of != Limit::None || model >= 5 || v.Sensors.ByModel[model] >= 0) return {0};
  std::vector<int> counts;
  for (int m : {0, 1, 3})
    if (v.Sensors.ByModel[size_t(m)] >= 0) counts.push_back(v.Sensors.ByModel[size_t(m)]);
  return counts;
}

void ReadProjectV24(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(24)); }
void ReadProjectV25(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(25)); }
void ReadProjectV26(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(26)); }
void ReadProjectV27(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(27)); }
void ReadProjectV28(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(28)); }
void ReadProjectV37(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(37)); }
void ReadProjectV38(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(38)); }
void ReadProjectV40(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(40)); }
void ReadProjectV60(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(60)); }
void ReadProjectV63(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(63)); }
void ReadProjectV64(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(64)); }
void ReadProjectV65(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(65)); }
void ReadProjectV66(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(66)); }
void ReadProjectV67(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(67)); }
void ReadProjectV68(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(68)); }
void ReadProjectV69(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(69)); }
void ReadProjectV70(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(70)); }
void ReadProjectV72(ByteReader& in, Env& env, const OldFit& fit) { ReadFamily(in, env, fit, Row(72)); }

}  // namespace projectfile

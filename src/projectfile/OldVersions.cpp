/*
 * Reads the bodies of project files from versions 24 to 72 into env.prj, one table after another
 * in a single fixed order. Each table is filled through Each, which takes the record count from
 * the version's row and drops any record beyond the table's size. Branches on the version number
 * cover the fields that a version lacks, adds or stores in another shape. Once every table is
 * read, long presses, zone names and all function references are brought to the current coding on
 * the whole project.
 */
#include "projectfile/OldVersions.h"

#include "projectfile/Versions.h"

#include "model/Codes.h"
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

// Versions 24 to 72 in one order; what a version lacks or stores otherwise is tested by its
// number, its counts come from its row.
// Every table of these versions fits the project's: nothing is left out.
BodyNotes ReadProjectV24To72(ByteReader& in, Env& env, const TableCounts& counts, const VersionRow& version) {
  const OldCounts& row = version.old;
  const int v = version.version;
  Project& prj = env.prj;
  model::codec::Reading io(in);
  // Turns one of the row's counts into a number of records for this project and these table
  // counts.
  auto n = [&](const Count& c) { return CountOf(c, prj, counts); };
  // Reads a record whose layout has not changed since version 24, whole, through the record codec.
  auto straight = [&](auto& r, int) { io(r); };

  Each(prj.BusNames, 251, straight);
  // Version 24 gives 104, version 72 gives 120, and every version from 25 to 71 gives 68.
  const size_t keySize = v == 24 ? 104 : v == 72 ? 120 : 68;
  Each(prj.Modules, n(row.modules), [&](auto& m, int i) { ReadOldModule(in, env, m, i, keySize); });
  Each(prj.AudioZones, prj.Limits.MaxAudioZones, straight);
  Each(prj.Transparents, 25, [&](auto& t, int) {
    in.Read(t.Name);
    t.TargetFnc.Fnc = in.U8();
    t.TargetFnc.Load = in.U8();
  });
  Each(prj.TimedFncs, n(row.timedFncs), [&](auto& t, int) { ReadTimedFnc(in, t); });
  Each(prj.IfThenElses, n(row.ifThenElses), [&](auto& f, int) {
    in.Read(f.Name);
    if (v <= 26) {  // stored in the shape of a process: the condition number alone
      f.IfFnc.Fnc = model::fnc::Condition;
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
    f.FanFnc.Fnc = model::fnc::Switch;
    f.FanFnc.Load = in.U8();
    f.FanFnc.Delay = in.I16();
    in.Read(f.Name);
    if (v >= 25) f.Setting = in.U8();
  });
  Each(prj.Motors, n(row.motors), [&](auto& m, int) {
    // All four stored fields are read before any is interpreted, because the first byte decides
    // what the second one means.
    const uint8_t power = in.U8(), direction = in.U8();
    const int16_t run = in.I16();
    in.Read(m.Name);
    if (v >= 63) in.Skip(1);
    // 255: a motor output drives the motor, and the second byte is its number.
    const bool motorOutput = power == 255;
    m.DirectionFnc.Fnc = m.PowerFnc.Fnc = motorOutput ? model::fnc::MotorOutput : model::fnc::Switch;
    m.DirectionFnc.Load = direction;
    // Power 255 and direction 3 give two motor-output references, both with load 3. Power 12 and
    // direction 13 give switch loads 12 and 13.
    m.PowerFnc.Load = motorOutput ? direction : power;
    m.PowerFnc.Delay = run;
  });
  Each(prj.LocalMoods, n(row.localMoods), [&](auto& m, int) { ReadLocalMood(in, m, v >= 63); });
  Each(prj.TimedLocalMoods, 10, [&](auto& m, int) { ReadTimedLocalMood(in, m, v >= 63); });
  // Versions up to 60 use 177 relays, 61 to 64 use 185, and later versions use 241.
  const size_t relays = v <= 60 ? 177 : v <= 64 ? 185 : 241;
  Each(prj.GeneralMoods, 20, [&](auto& m, int) { ReadGeneralMood(in, m, relays, v); });
  Each(prj.Sensors, n(row.sensors), [&](auto& s, int) {
    const SensorRecordV24 old = ReadSensorV24(in);
    if (v == 24) ConvertSensorV24(s, old);
    else ConvertOldSensorA(s, old);
  });
  ReadOptions(in, env, prj.Options, v);
  if (v >= 60) io(prj.Modem);
  Each(prj.Conditions, n(row.conditions), [&](auto& c, int) { ReadCondition(in, c); });
  // Version 24 stores the long-press delay after 13 unused bytes. Later versions store the alarm
  // action and its no-action delay in the same place.
  if (v == 24) {
    in.Skip(13);
    prj.Options.LongPressDelay = in.U8();
  } else {
    Action(in, prj.AlarmSetting.AlarmFnc);
    prj.AlarmSetting.NoActionDelay = in.U8();
  }
  Each(prj.DisplayMessages, n(row.messages), straight);
  if (v <= 60) Each(prj.OutputModules, n(row.outputModules), [&](auto& m, int) { ReadOldOutputModule(in, m); });
  else Each(prj.OutputModules, n(row.outputModules), straight);
  Each(prj.Processes, n(row.processes), [&](auto& p, int) {
    in.Read(p.Name);
    Action(in, p.MonitoredFnc);
    p.Setting = in.U8();
    Action(in, p.ExecutedFnc);
  });
  Each(prj.Flags, n(row.flags), [&](auto& f, int) {
    if (v >= 67) {
      io(f);
    } else {
      in.Read(f.Name);
      f.Room = 0;
      f.Icon = 0;
    }
  });
  // Only versions 37 to 40 store these eight names. They come before the zones but are applied
  // only after every table has been read.
  const bool zoneNames = v >= 37 && v <= 40;
  std::array<model::Text<50>, 8> names{};
  if (zoneNames)
    for (auto& name : names) in.Read(name);
  Each(prj.SecurityZones, n(row.securityZones), straight);
  Each(prj.Rooms, n(row.rooms), straight);
  if (v >= 70) ReadTouchScreenBlock(in, prj, counts.TouchScreens);

  if (v <= 27) CompleteLongPresses(prj);
  else if (v <= 40) LongPressMotorCodes(prj);
  if (zoneNames) NameZonesFromKeys(prj, names);
  // This runs last, so every reference read above, in whatever table, is recoded exactly once.
  ConvertAllFncRefs(prj);
  // No notes are returned, since these versions leave nothing out and give the user nothing to
  // check.
  return {};
}

}  // namespace projectfile

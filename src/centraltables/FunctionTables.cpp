/*
 * Converts six kinds of function records between the project and the central unit's table images,
 * with one Build and one Parse per kind. Each pair opens a TableWriter or TableReader sized as the
 * record count times the record size, then handles record i at byte i times that size, using the
 * same offsets in both directions. Names are never sent: Build passes each record's name to
 * Record, and Parse gives a record it judges in use a default name built from a message id and the
 * index. Each Parse returns the reader's Ok state.
 */
#include "centraltables/FunctionTables.h"

#include "messages/MessageIds.h"
#include "model/Codes.h"

namespace centraltables {

using model::fnc::MotorOutput;
using model::fnc::Switch;

namespace {

// Record sizes are in bytes. A CodeItemOpt row takes 3 bytes and a CodeItemOptLevel row takes 4,
// so an if-then-else record is 3 + 4 + 4 = 11, a process record is 4 + 1 + 4 = 9 and a fan record
// is 4 + 1 + 2 + 1 = 8.
constexpr int kTransparentSize = 3, kTimedSize = 6, kFanSize = 8, kIfThenElseSize = 11, kMotorSize = 3,
              kProcessSize = 9;

}  // namespace

void BuildTransparentTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Transparents;
  // Every slot of the table is sent, free ones included, and no project limit is applied.
  const int n = int(table.size());
  TableWriter w(job, tableNo, n * kTransparentSize);
  for (int i = 0; i < n; ++i) {
    w.Record(i, table[i].Name.View());
    w.Row(i * kTransparentSize, table[i].TargetFnc, RowForm::CodeItemOpt, "TargetFnc");
  }
}

bool ParseTransparentTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Transparents;
  const int n = int(table.size());
  TableReader r(job, tableNo, n * kTransparentSize);
  for (int i = 0; i < n; ++i) {
    // The option byte is not read back.
    model::FncRef& ref = table[i].TargetFnc;
    // Fnc and Load are read directly, and only a record with a function code above 0 counts as in
    // use.
    ref.Fnc = r.Byte(i * kTransparentSize);
    ref.Load = r.Byte(i * kTransparentSize + 1);
    if (ref.Fnc > 0) table[i].Name = job.DefaultName(msg::Transparent, i);
  }
  return r.Ok();
}

void BuildTimedFunctionTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().TimedFncs;
  // RecordCount combines the project limit with the table size; Parse makes the same call, so both
  // sides use the same record count.
  const int n = RecordCount(job.prj().Limits.MaxTimedFncs, table.size());
  TableWriter w(job, tableNo, n * kTimedSize);
  for (int i = 0; i < n; ++i) {
    w.Record(i, table[i].Name.View());
    w.Row(i * kTimedSize, table[i].OutputFnc, RowForm::CodeItemOptLevelDelay, "OutputFnc");
  }
}

bool ParseTimedFunctionTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().TimedFncs;
  const int n = RecordCount(job.prj().Limits.MaxTimedFncs, table.size());
  TableReader r(job, tableNo, n * kTimedSize);
  // The loop stops at the first failed row, so later records stay as they were.
  for (int i = 0; i < n && r.Ok(); ++i) {
    r.Row(i * kTimedSize, table[i].OutputFnc, RowForm::CodeItemOptLevelDelay, i, "OutputFnc");
    if (table[i].OutputFnc.Fnc > 0) table[i].Name = job.DefaultName(msg::TimedFunction, i);
  }
  return r.Ok();
}

void BuildFanTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Fans;
  const int n = int(table.size());
  TableWriter w(job, tableNo, n * kFanSize);
  for (int i = 0; i < n; ++i) {
    const model::FanRecord& fan = table[i];
    const int p = i * kFanSize;
    w.Record(i, fan.Name.View());
    // The light function is a full row, but the fan function stores only its load byte and its
    // two-byte delay, at offsets 4 and 5.
    w.Row(p, fan.LightFnc, RowForm::CodeItemOptLevel, "LightFnc");
    w.Byte(p + 4, fan.FanFnc.Load, "FanFnc", "Load");
    w.Word(p + 5, fan.FanFnc.Delay, "FanFnc", "Delay");
    w.Put(p + 7, fan.Setting);
  }
}

bool ParseFanTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Fans;
  const int n = int(table.size());
  TableReader r(job, tableNo, n * kFanSize);
  for (int i = 0; i < n && r.Ok(); ++i) {
    model::FanRecord& fan = table[i];
    const int p = i * kFanSize;
    r.Row(p, fan.LightFnc, RowForm::CodeItemOptLevel, i, "LightFnc");
    // FanFnc.Fnc is not set here; only the load and the delay are read.
    fan.FanFnc.Load = r.Byte(p + 4);
    r.Word(p + 5, fan.FanFnc.Delay, i, "FanFnc", "Delay");
    fan.Setting = r.Byte(p + 7);
    // A fan counts as in use by its light function.
    if (fan.LightFnc.Fnc > 0) fan.Name = job.DefaultName(msg::FanFunction, i);
  }
  return r.Ok();
}

void BuildIfThenElseTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().IfThenElses;
  const int n = RecordCount(job.prj().Limits.MaxIfThenElses, table.size());
  TableWriter w(job, tableNo, n * kIfThenElseSize);
  for (int i = 0; i < n; ++i) {
    const model::IfThenElseRecord& ite = table[i];
    w.Record(i, ite.Name.View());
    // Row returns the offset just after the row, so the three rows sit back to back at offsets 0,
    // 3 and 7.
    int p = w.Row(i * kIfThenElseSize, ite.IfFnc, RowForm::CodeItemOpt, "IfFnc");
    p = w.Row(p, ite.ThenFnc, RowForm::CodeItemOptLevel, "ThenFnc");
    w.Row(p, ite.ElseFnc, RowForm::CodeItemOptLevel, "ElseFnc");
  }
}

bool ParseIfThenElseTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().IfThenElses;
  const int n = RecordCount(job.prj().Limits.MaxIfThenElses, table.size());
  TableReader r(job, tableNo, n * kIfThenElseSize);
  for (int i = 0; i < n; ++i) {
    model::IfThenElseRecord& ite = table[i];
    int p = r.Row(i * kIfThenElseSize, ite.IfFnc, RowForm::CodeItemOpt, i, "IfFnc");
    p = r.Row(p, ite.ThenFnc, RowForm::CodeItemOptLevel, i, "ThenFnc");
    r.Row(p, ite.ElseFnc, RowForm::CodeItemOptLevel, i, "ElseFnc");
    // The record is named when its then or else part has a function; an if part alone does not
    // name it.
    if (ite.ThenFnc.Fnc > 0 || ite.ElseFnc.Fnc > 0) ite.Name = job.DefaultName(msg::IfThenElseFunctions, i);
  }
  return r.Ok();
}

void BuildMotorTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Motors;
  const int n = RecordCount(job.prj().Limits.MaxMotors, table.size());
  TableWriter w(job, tableNo, n * kMotorSize);
  for (int i = 0; i < n; ++i) {
    const model::MotorRecord& motor = table[i];
    const int p = i * kMotorSize;
    w.Record(i, motor.Name.View());
    // A motor output is marked by 255 in the power byte, and the output number travels in the
    // direction load byte; a pair of relays sends both loads instead.
    if (motor.PowerFnc.Fnc == MotorOutput) w.Put(p, 255);
    else w.Byte(p, motor.PowerFnc.Load, "PowerFnc", "Load");
    w.Byte(p + 1, motor.DirectionFnc.Load, "DirectionFnc", "Load");
    // The unit holds the run time in one byte.
    const int runTime = motor.PowerFnc.Delay;
    // Only the low 8 bits are kept; e.g. a run time of 300 is sent as 44, with a warning.
    if (runTime < 0 || runTime > 255) w.Warn("PowerFnc.Delay", runTime, msg::TheCentralUnitHoldsMotorRunTimeInOneByte);
    w.Put(p + 2, uint8_t(runTime & 255));
  }
}

bool ParseMotorTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Motors;
  const int n = RecordCount(job.prj().Limits.MaxMotors, table.size());
  TableReader r(job, tableNo, n * kMotorSize);
  for (int i = 0; i < n; ++i) {
    model::MotorRecord& motor = table[i];
    const int p = i * kMotorSize;
    // The power byte is held here because a 255 means the power load must be replaced by the
    // direction load below.
    const uint8_t power = r.Byte(p);
    motor.PowerFnc.Load = power;
    motor.DirectionFnc.Load = r.Byte(p + 1);
    motor.PowerFnc.Delay = r.Byte(p + 2);
    if (power == 255) {
      motor.PowerFnc.Fnc = motor.DirectionFnc.Fnc = MotorOutput;
      motor.PowerFnc.Load = motor.DirectionFnc.Load;
    } else {
      motor.PowerFnc.Fnc = motor.DirectionFnc.Fnc = Switch;
    }
    // A run time of 0 leaves the motor without a default name.
    if (motor.PowerFnc.Delay > 0) motor.Name = job.DefaultName(msg::Motor, i);
  }
  return r.Ok();
}

void BuildProcessTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Processes;
  const int n = RecordCount(job.prj().Limits.MaxProcesses, table.size());
  TableWriter w(job, tableNo, n * kProcessSize);
  for (int i = 0; i < n; ++i) {
    const model::ProcessRecord& process = table[i];
    const int p = i * kProcessSize;
    w.Record(i, process.Name.View());
    w.Row(p, process.MonitoredFnc, RowForm::CodeItemOptLevel, "MonitoredFnc");
    // The setting byte sits between the two rows: the monitored function at 0, the setting at 4
    // and the executed function at 5.
    w.Byte(p + 4, process.Setting, "Setting");
    w.Row(p + 5, process.ExecutedFnc, RowForm::CodeItemOptLevel, "ExecutedFnc");
  }
}

bool ParseProcessTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Processes;
  const int n = RecordCount(job.prj().Limits.MaxProcesses, table.size());
  TableReader r(job, tableNo, n * kProcessSize);
  for (int i = 0; i < n; ++i) {
    model::ProcessRecord& process = table[i];
    const int p = i * kProcessSize;
    r.Row(p, process.MonitoredFnc, RowForm::CodeItemOptLevel, i, "MonitoredFnc");
    process.Setting = r.Byte(p + 4);
    r.Row(p + 5, process.ExecutedFnc, RowForm::CodeItemOptLevel, i, "ExecutedFnc");
    // The record counts as in use only when its executed function is set.
    if (process.ExecutedFnc.Fnc > 0) process.Name = job.DefaultName(msg::ProcessFunctions, i);
  }
  return r.Ok();
}

}  // namespace centraltables

#pragma once
// The project's tables of named records, each with how many of its records a model keeps: the
// input and output modules, the zones and the functions whose number the model limits, then those
// of a fixed length. The one list of them, which whatever goes over the tables walks: the counts
// of a file, the records a model does not keep, a kind's free slots, the users in the tree of
// outputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/Codes.h"
#include "model/Env.h"
#include "model/Models.h"
#include "model/Project.h"

namespace model {

struct RecordTable {
  // The function code of its records; for the input modules fnc::InputModule, for the output
  // modules fnc::None (no function names one: in the item operations, the output side).
  int16_t kind;
  // The model's limit of its length; none for a table the model keeps whole.
  int16_t ModelLimits::*limit = nullptr;
  // A second code whose records it holds (motion detectors among the timed functions, the UP/DOWN
  // motors among the motors).
  int16_t alsoKind = -1;
  // Numbered by bus address from 0, its limit the highest address: the input modules.
  bool byAddress = false;

  bool Holds(int16_t code) const { return code == kind || code == alsoKind; }
  // The number the user sees for the record at index 0.
  int FirstNumber() const { return byAddress ? 0 : 1; }
  // Of a table the model limits: how many records the model `l` keeps, as a file holds them
  // (more than the table may hold).
  int Count(const ModelLimits& l) const { return l.*limit + (byAddress ? 1 : 0); }
  // Sets the limit of `l` at which the model keeps `count` records.
  void SetCount(ModelLimits& l, int count) const { l.*limit = int16_t(count - (byAddress ? 1 : 0)); }
  // How many records of the table (of `size`) the model keeps.
  int Kept(const ModelLimits& l, size_t size) const { return std::clamp(limit ? Count(l) : int(size), 0, int(size)); }
};

// Calls fn(table, member) for each table of function records, `member` its place in the Project
// (`prj.*member` is the table), in the order the boxes name them.
template <class Fn>
void ForEachFunctionTable(Fn&& fn) {
  using L = ModelLimits;
  using P = Project;
  fn(RecordTable{fnc::Sensor, &L::MaxSensors}, &P::Sensors);
  fn(RecordTable{fnc::AudioZone, &L::MaxAudioZones}, &P::AudioZones);
  fn(RecordTable{fnc::Timed, &L::MaxTimedFncs, fnc::MotionDetector}, &P::TimedFncs);
  fn(RecordTable{fnc::IfThenElse, &L::MaxIfThenElses}, &P::IfThenElses);
  fn(RecordTable{fnc::Motor, &L::MaxMotors, fnc::MotorUpDown}, &P::Motors);
  fn(RecordTable{fnc::LocalMood, &L::MaxLocalMoods}, &P::LocalMoods);
  fn(RecordTable{fnc::Condition, &L::MaxConditions}, &P::Conditions);
  fn(RecordTable{fnc::Message, &L::MaxMessages}, &P::DisplayMessages);
  fn(RecordTable{fnc::Process, &L::MaxProcesses}, &P::Processes);
  fn(RecordTable{fnc::Flag, &L::MaxFlags}, &P::Flags);
  fn(RecordTable{fnc::Fan}, &P::Fans);
  fn(RecordTable{fnc::TimedLocalMood}, &P::TimedLocalMoods);
  fn(RecordTable{fnc::GeneralMood}, &P::GeneralMoods);
  fn(RecordTable{fnc::Transparent}, &P::Transparents);
  fn(RecordTable{fnc::Room}, &P::Rooms);
}

// The same for every table: the input and output modules first.
template <class Fn>
void ForEachRecordTable(Fn&& fn) {
  fn(RecordTable{fnc::InputModule, &ModelLimits::MaxModuleAddr, -1, true}, &Project::Modules);
  fn(RecordTable{fnc::None, &ModelLimits::MaxOutputModules}, &Project::OutputModules);
  ForEachFunctionTable(fn);
}

// The entry of the list for the table at `member` of the Project.
template <class Table>
RecordTable RecordTableOf(Table Project::*member) {
  RecordTable found{fnc::None};
  ForEachRecordTable([&](const RecordTable& t, auto m) {
    if constexpr (std::is_same_v<decltype(m), Table Project::*>)
      if (m == member) found = t;
  });
  return found;
}

// The records of the table at `member` of `prj` that its model keeps.
template <class P, class Table>
auto KeptRecords(P& prj, Table Project::*member) {
  auto& table = prj.*member;
  return std::span(table.data(), size_t(RecordTableOf(member).Kept(prj.Limits, table.size())));
}

// Calls fn(table, count) with the table of the records of a function code and the number of them
// the model keeps; false for a code with no named records of its own.
template <class P, class Fn>
bool WithFunctionTable(P& prj, int16_t kind, Fn&& fn) {
  bool found = false;
  ForEachFunctionTable([&](const RecordTable& t, auto member) {
    if (found || !t.Holds(kind)) return;
    found = true;
    auto& table = prj.*member;
    fn(table, t.Kept(prj.Limits, table.size()));
  });
  return found;
}

// Whether a record named so holds anything: a name of blanks or of zero bytes is a free record.
bool NamedInUse(std::string_view name);

// What the boxes call a table: the list type of the modules, else its function's name.
std::string TableName(const TextTables& tt, const RecordTable& table);
// A line of the boxes that name records: the table's name and the number of the first record it
// names, with " - " and the number of the last when there are more.
std::string NotKeptLine(const std::string& table, int first, int last);

// The records of the project beyond `limits`, which a save under them stores none of (and the
// model's set-up clears the interfaces and zones among them): one line per table, with the
// numbers of the first and the last.
std::string RecordsNotKept(const Env& env, const ModelLimits& limits);

}  // namespace model

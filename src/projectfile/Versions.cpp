/*
 * Holds the table of project-file versions that can be read, and the lookups over it. FindVersion
 * picks a row by its version byte. The row's reader fills the project, and its counts function
 * gives the TableCounts handed to that reader. For versions before 73, each table's record count
 * is a Count, which CountOf resolves against the project's model and limits. Where a version left
 * a model's sensor count open, SensorCountsToTry offers that version's counts for models 0, 1 and
 * 3 as the ones to try.
 */
#include "projectfile/Versions.h"

#include "projectfile/FormatV73.h"
#include "projectfile/OldVersions.h"

namespace projectfile {
namespace {

// Version 73 takes its counts from the limits alone, so the row goes unused. The notes come back
// empty: nothing is named as left out and nothing is asked to be checked.
BodyNotes ReadV73(model::ByteReader& in, model::Env& env, const TableCounts& counts, const VersionRow&) {
  ReadProjectV73(in, env.prj, counts);
  return {};
}

// The model byte is ignored; every table count comes from the limits.
TableCounts CountsV73(uint8_t, const model::ModelLimits& limits) { return CountsOfLimits(limits); }

// The older readers take their counts from their row; the sensor count that some versions left
// open for models 2 and 4 comes as the Sensors of these counts.
TableCounts CountsOld(uint8_t, const model::ModelLimits& limits) {
  TableCounts c = CountsOfLimits(limits);
  // With Sensors at 0, a count that CountOf finds left open (-1) resolves to 0 unless another
  // sensor count is put in these counts. The limit's own sensor number never reaches the older
  // readers through this field.
  c.Sensors = 0;
  return c;
}

// Gives the same count whatever the model: Fixed(20) yields 20 for every SystemType from 0 to 4.
constexpr Count Fixed(int16_t n) { return {{n, n, n, n, n}, Limit::None}; }
// The arguments a to e are the counts for SystemType 0 to 4, in that order.
constexpr Count ByModel(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
  return {{a, b, c, d, e}, Limit::None};
}
// The model columns all stay zero, because CountOf returns the named limit's value before it reads
// them.
constexpr Count Of(Limit l) { return {{}, l}; }

// Counts shared by several versions.
constexpr Count kModules21 = ByModel(100, 41, 11, 21, 21), kModules26 = ByModel(100, 41, 11, 26, 21);
constexpr Count kFncs40 = ByModel(40, 30, 30, 20, 20);  // if-then-else functions and flags
constexpr Count kMotors40 = ByModel(40, 40, 40, 30, 30);
constexpr Count kMoods125 = ByModel(125, 100, 100, 100, 100);
// kSensors24 leaves models 2 and 4 at -1. For those models CountOf falls back to
// TableCounts::Sensors, and SensorCountsToTry offers 32, 24 and 18.
constexpr Count kSensors32 = ByModel(32, 16, 10, 10, 10), kSensors24 = ByModel(32, 24, -1, 18, -1);
constexpr Count kConds30 = ByModel(30, 25, 25, 20, 20);
constexpr Count kOut10 = ByModel(37, 18, 5, 10, 10), kOut14 = ByModel(37, 18, 5, 14, 14),
                kOut55 = ByModel(55, 25, 20, 20, 20), kOut65 = ByModel(65, 25, 25, 20, 20),
                kOut67 = ByModel(67, 34, 10, 22, 20);
// Used for tables a version does not have: zero records for every model.
constexpr Count kNone = Fixed(0);

// Every version with a reader. Columns: version, reader, counts, conversion notice, closing
// signature, model as a digit, then for the older versions the records of modules, timed
// functions, if-then-else functions, motors, local moods, sensors, conditions, display
// messages, output modules, processes, flags, security zones and rooms.
// clang-format off
constexpr VersionRow kVersions[] = {
    {10, ReadProjectV10, CountsOld, true, false, true,
     {ByModel(101, 41, 11, 21, 21), Fixed(20), Fixed(20), Fixed(30), Fixed(100),
     ByModel(32, 16, 2, 10, 10), Fixed(20), kNone, kNone, kNone, kNone, kNone, kNone}},
    {11, ReadProjectV11, CountsOld, true, false, true,
     {ByModel(101, 41, 11, 21, 21), Fixed(20), Fixed(20), Fixed(30), Fixed(100),
     ByModel(32, 16, 2, 10, 10), Fixed(20), Fixed(10), kNone, kNone, kNone, kNone, kNone}},
    {24, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone}},
    {25, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone}},
    {26, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Fixed(20), Fixed(10), Fixed(30), Fixed(100), kSensors32, Fixed(20),
     Fixed(10), kOut10, Fixed(10), Fixed(10), kNone, kNone}},
    {27, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Of(Limit::TimedFncs), kFncs40, Fixed(30), Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone}},
    {28, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone}},
    {37, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules21, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut10, Fixed(10), kFncs40, kNone, kNone}},
    {38, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, kNone, kNone}},
    {40, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors32,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, kNone, kNone}},
    {60, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, kMotors40, Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut14, Fixed(10), kFncs40, Fixed(256), kNone}},
    {63, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut55, Fixed(10), kFncs40, Fixed(256), kNone}},
    {64, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), Fixed(100), kSensors24,
     kConds30, Fixed(10), kOut55, Fixed(10), kFncs40, Fixed(256), Fixed(15)}},
    {65, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125, kSensors24,
     kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)}},
    {66, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)}},
    {67, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(256), Fixed(50)}},
    {68, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), kFncs40, Of(Limit::Motors), kMoods125,
     Of(Limit::Sensors), kConds30, Fixed(10), kOut65, Fixed(10), kFncs40, Fixed(512), Fixed(50)}},
    {69, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)}},
    {70, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)}},
    {72, ReadProjectV24To72, CountsOld, true, true, false,
     {kModules26, Of(Limit::TimedFncs), Of(Limit::IfThenElses), Of(Limit::Motors),
     Of(Limit::LocalMoods), Of(Limit::Sensors), Of(Limit::Conditions), Fixed(50), kOut67, Of(Limit::Processes),
     Of(Limit::Flags), Fixed(512), Fixed(50)}},
    {73, ReadV73, CountsV73, false, true, false},
};
// clang-format on

}  // namespace

// A linear search in which the first row with the byte wins. A version between listed ones, such
// as 30, has no row and gives nullptr.
const VersionRow* FindVersion(uint8_t version) {
  for (const VersionRow& row : kVersions)
    if (row.version == version) return &row;
  return nullptr;
}

// A count tied to a limit returns that limit straight from the project's limits. Only Limit::None
// goes on to the model columns.
int CountOf(const Count& c, const model::Project& prj, const TableCounts& counts) {
  const model::ModelLimits& l = prj.Limits;
  switch (c.of) {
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
  // SystemType 5 and above read model 3's column: with kOut67 and SystemType 6 the result is 22.
  const int n = prj.SystemType < 5 ? c.byModel[prj.SystemType] : c.byModel[3];
  // A -1 column defers to counts.Sensors. For example, kSensors24 with SystemType 2 returns
  // whatever Sensors holds, which is 0 as CountsOld leaves it.
  return n >= 0 ? n : counts.Sensors;
}

std::vector<int> SensorCountsToTry(const VersionRow& row, uint8_t model) {
  // A single 0 is returned when there is nothing to try: the sensor count is a limit, the model
  // has no column, or its column is fixed. For example, row 60 with model 1 finds byModel[1] = 24
  // and gives {0}. Row 73's default Count has zero columns, so it also gives {0}.
  if (row.old.sensors.of != Limit::None || model >= 5 || row.old.sensors.byModel[model] >= 0) return {0};
  std::vector<int> counts;
  // Only models 0, 1 and 3 are candidates, and negative columns among them are skipped. Row 60
  // with model 4 gives {32, 24, 18}, in that order.
  for (int m : {0, 1, 3})
    if (row.old.sensors.byModel[size_t(m)] >= 0) counts.push_back(row.old.sensors.byModel[size_t(m)]);
  return counts;
}

}  // namespace projectfile

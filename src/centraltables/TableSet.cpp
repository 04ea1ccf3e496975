#include "centraltables/TableSet.h"

#include <array>
#include <memory>

#include "centraltables/FunctionTables.h"
#include "centraltables/InterfaceTables.h"
#include "centraltables/LcdTextTable.h"
#include "centraltables/LuxTable.h"
#include "centraltables/MessageTables.h"
#include "centraltables/ModuleTable.h"
#include "centraltables/MoodTables.h"
#include "centraltables/OptionTables.h"
#include "centraltables/VariationTables.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"

namespace centraltables {

namespace {

using Builder = void (*)(BuildJob&, int);
using Parser = bool (*)(ParseJob&, int);

// By table number; 18 is the clock program's.
// clang-format off
constexpr std::array<Builder, kLastTable + 1> kBuilders = {
    BuildModuleTable,         BuildTable01,          BuildTransparentTable, BuildTimedFunctionTable,
    BuildFanTable,            BuildIfThenElseTable,  BuildMotorTable,       BuildLocalMoodTable,
    BuildTimedLocalMoodTable, BuildGeneralMoodTable, BuildProcessTable,     BuildMotorOutputTable,
    BuildSensorTable,         BuildSwitchXrefTable,  BuildLocalMoodXrefTable, BuildOptionTable,
    BuildAudioZoneTable,      BuildConditionTable,   nullptr,               BuildDisplayMessageTable,
    BuildInterfaceTable,      BuildLuxDisplayTable,  BuildLcdTextTable,
};
// clang-format on

constexpr int kClockTable = 18;

struct ParseStep {
  int table;
  Parser parse;
};

// Table 20 first: table 11 finds the motor outputs through the output modules it restores.
// clang-format off
constexpr ParseStep kParseOrder[] = {
    {20, ParseInterfaceTable},  {0, ParseModuleTable},          {2, ParseTransparentTable},
    {3, ParseTimedFunctionTable}, {4, ParseFanTable},           {5, ParseIfThenElseTable},
    {6, ParseMotorTable},       {7, ParseLocalMoodTable},       {8, ParseTimedLocalMoodTable},
    {9, ParseGeneralMoodTable}, {10, ParseProcessTable},        {11, ParseMotorOutputTable},
    {12, ParseSensorTable},     {15, ParseOptionTable},         {16, ParseAudioZoneTable},
    {17, ParseConditionTable},  {19, ParseDisplayMessageTable},
};
// clang-format on

}  // namespace

Diagnostics BuildAllTables(const model::Env& env, TableBlocks& blocks, const platform::Locale& locale,
                           const platform::WallClock& clock) {
  Diagnostics diags;
  BuildJob job{env, blocks, diags, locale.DecimalSeparator(), clock.Now()};
  for (int t = 0; t <= kLastTable; ++t)
    if (t != kClockTable && kBuilders[t]) kBuilders[t](job, t);
  return diags;
}

Diagnostics BuildAllTables(const model::Env& env, TableBlocks& blocks) {
  return BuildAllTables(env, blocks, platform::SystemLocale(), platform::SystemWallClock());
}

int ParseAllTables(ParseJob& job) {
  for (const ParseStep& step : kParseOrder)
    if (!step.parse(job, step.table)) return step.table;
  return -1;
}

ReceiveReport ApplyReceivedTables(model::Env& env, const TableBlocks& blocks, model::Project* room) {
  ReceiveReport report;
  // The rebuild works in env.prj so that the reset and the default names see the same
  // project; the current one waits aside until every table has parsed, in the caller's room by
  // copies that leave each side its storage.
  std::unique_ptr<model::Project> own = room ? nullptr : std::make_unique<model::Project>(env.prj);
  model::Project& current = room ? (*room = env.prj) : *own;
  const platform::CodePage currentPage = env.codePage;
  const auto putBack = [&] {
    if (own) env.prj = std::move(current);
    else env.prj = current;
    env.codePage = currentPage;
  };
  try {
    // The new project's language brings its page, in which its default names are made.
    env.codePage = model::StoragePageOf(env, env.IniLanguage);
    model::NewProject(env, env.IniBaudrate, env.IniLanguage);
    ParseJob job{env, blocks, report.Diags};
    if (int failed = ParseAllTables(job); failed >= 0) {
      putBack();
      report.Diags.push_back(MakeDiagnostic(env, Severity::Error, failed, -1, "", "", 0,
                                            model::GetMsg(env, msg::TheTableReceivedDoesNotFitProjectKept)));
      return report;
    }
  } catch (...) {
    putBack();
    throw;
  }
  model::Project& prj = env.prj;
  // Every flag the model allows comes back named and so in use.
  for (int i = 0; i < RecordCount(prj.Limits.MaxFlags, prj.Flags.size()); ++i)
    prj.Flags[i].Name = model::GetMsg(env, msg::Flags) + " " + std::to_string(i);
  for (size_t i = 0; i < prj.Rooms.size(); ++i)
    prj.Rooms[i].Name = model::GetMsg(env, msg::Room) + " " + std::to_string(i);
  report.Applied = true;
  return report;
}

}  // namespace centraltables

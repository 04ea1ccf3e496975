// What a build does with values that do not fit their tables, and the order of the whole build.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TableFixtures.h"
#include "centraltables/TableSet.h"
#include "model/Models.h"

using namespace tablestest;
using namespace model;
using centraltables::Diagnostic;
using centraltables::Diagnostics;
using centraltables::Severity;

namespace {

// One injected fault and the single diagnostic it must produce. change edits a fresh project, and
// table and record say where the fault sits. Record -1 is used for the options table, which has no
// records. field is the exact path text reported, and value is the number that did not fit.
struct Problem {
  std::function<void(Project&)> change;
  int table;
  int record;
  const char* field;
  int value;
};

// Derived values: the new project's fades are 1 in and 3 out, as in byte 41 = 49 below. Setting
// the fade-out to 16 therefore gives 16 * 16 + 1 = 257, above one byte. 0x100 is reported as 256.
const Problem kProblems[] = {
    {[](Project& p) { p.Modules[2].Type = 300; }, 0, 2, "Type", 300},
    {[](Project& p) { p.Modules[1].Key[5].LongFnc.Opt = 256; }, 0, 1, "Key[5].LongFnc.Opt", 256},
    {[](Project& p) { p.TimedFncs[4].OutputFnc.Delay = -1; }, 3, 4, "OutputFnc.Delay", -1},
    {[](Project& p) { p.TimedLocalMoods[2].MemberFnc[3].Delay = -5; }, 8, 2, "MemberFnc[3].Delay", -5},
    {[](Project& p) {
       p.GeneralMoods[4].Name = "Party";
       p.GeneralMoods[4].MemberFnc[1].Lvl = 999;
     },
     9, 4, "MemberFnc[1].Lvl", 999},
    {[](Project& p) { p.Processes[0].Setting = 300; }, 10, 0, "Setting", 300},
    {[](Project& p) { p.Options.DefaultFadeOut = 16; }, 15, -1, "DefaultFadeOut * 16 + DefaultFadeIn", 257},
    {[](Project& p) {
       // A scale of 0 with a heating type set is reported as an error in the options table.
       p.Options.HeatingType = 1;
       p.Options.AnalogScale = 0;
     },
     15, -1, "AnalogScale", 0},
    {[](Project& p) { p.Conditions[1].OpWord[2] = 0x100; }, 17, 1, "OpWord[2]", 256},
};

// Each problem gets a fresh environment, so the build must yield exactly its one diagnostic. The
// field text tags every failure.
TEST(BuildAllTables, AValueThatDoesNotFitIsAnErrorNamingWhereItIs) {
  for (const Problem& problem : kProblems) {
    auto env = NewEnv(sysmodel::Nuvelo);
    problem.change(env->prj);
    Diagnostics diags;
    BuildAll(*env, &diags);
    // ASSERT returns from the whole test, so the first problem with a wrong count hides the ones
    // after it.
    ASSERT_EQ(diags.size(), 1u) << problem.field;
    const Diagnostic& d = diags[0];
    EXPECT_EQ(d.Table, problem.table) << problem.field;
    EXPECT_EQ(d.Record, problem.record) << problem.field;
    EXPECT_EQ(d.Field, problem.field);
    EXPECT_EQ(d.Value, problem.value) << problem.field;
    EXPECT_EQ(d.Level, Severity::Error) << problem.field;
  }
}

TEST(BuildAllTables, ReportsEveryErrorInTableOrderWithTheRecordsName) {
  auto env = NewEnv(sysmodel::Nuvelo);
  // The problems are applied in reverse, so the table order checked below must come from the build
  // itself, not from the list.
  for (auto it = std::rbegin(kProblems); it != std::rend(kProblems); ++it) it->change(env->prj);
  // A load of 300 in record 3 adds a second error to table 3. The name's leading blanks are
  // dropped in the message.
  env->prj.TimedFncs[3] = {{.Fnc = 1, .Load = 300}, "  Stairs"};
  // This adds no diagnostic: the ten expected are the nine problems plus the Stairs load.
  env->prj.BusNames[0].Name = "x";
  Diagnostics diags;
  auto blocks = BuildAll(*env, &diags);

  std::vector<int> tables;
  for (const Diagnostic& d : diags) tables.push_back(d.Table);
  EXPECT_EQ(tables, (std::vector<int>{0, 0, 3, 3, 8, 9, 10, 15, 15, 17}));
  EXPECT_TRUE(centraltables::HasErrors(diags));
  // Index 2 is record 3's error, ahead of record 4's, so errors within a table come in record
  // order.
  EXPECT_EQ(diags[2].Text, "Table 3, record 3 (Stairs), OutputFnc.Load = 300: out of range, allowed is 0 to 255.");
  // The rest of the build went on: the record after the faulty one is there.
  EXPECT_EQ(blocks->Blocks[3].ImageLen, 6 * 30);
}

// 300 does not fit a byte, so only 300 - 256 = 44 goes into the image. This is a warning, not an
// error.
TEST(BuildMotorTable, ARunTimeAboveOneByteGoesAsItsLowBitsWithAWarning) {
  auto env = NewEnv(sysmodel::Nuvelo);
  env->prj.Motors[2] = {{.Fnc = 1, .Load = 4}, {.Fnc = 1, .Load = 3, .Delay = 300}, "Gate"};
  Diagnostics diags;
  auto blocks = BuildAll(*env, &diags);
  ASSERT_EQ(diags.size(), 1u);
  // Text is copied from the diagnostic itself, so this comparison checks every other member. The
  // text is checked separately below.
  EXPECT_EQ(diags[0], (Diagnostic{6, 2, "PowerFnc.Delay", 300, Severity::Warning, diags[0].Text}));
  EXPECT_NE(diags[0].Text.find("(Gate)"), std::string::npos) << diags[0].Text;
  EXPECT_FALSE(centraltables::HasErrors(diags));
  EXPECT_EQ(ImageDifferences(blocks->Blocks[6], Image(3 * 32).At(6, {3, 4, 44})), "");
}

// Bytes 9 and 10 carry the scale when the heating and cooling type are nonzero, respectively.
// Heating 5 with cooling 3 gives all zeros, as if neither were set.
TEST(BuildOptionTable, ClimateCycleBytes) {
  struct Case {
    uint8_t heating, cooling, scale;
    std::array<int, 4> bytes7to10;
  } const cases[] = {
      {0, 0, 10, {0, 0, 0, 0}},  {2, 0, 10, {6, 0, 10, 0}},  {4, 0, 10, {12, 0, 10, 0}},
      {0, 1, 80, {0, 0, 0, 80}}, {1, 2, 16, {2, 4, 16, 16}},  // 2.5 to 2, 3.75 to 4
      {5, 3, 10, {0, 0, 0, 0}},  {0, 2, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto env = NewEnv(sysmodel::Nuvelo);
    env->prj.Options.HeatingType = c.heating;
    env->prj.Options.CoolingType = c.cooling;
    env->prj.Options.AnalogScale = c.scale;
    Diagnostics diags;
    auto blocks = BuildAll(*env, &diags);
    const auto& image = blocks->Blocks[15].Image;
    EXPECT_EQ((std::array<int, 4>{image[7], image[8], image[9], image[10]}), c.bytes7to10)
        << int(c.heating) << " " << int(c.cooling) << " " << int(c.scale);
    // Byte 12 holds the scale even when both types are 0.
    EXPECT_EQ(image[12], c.scale);
    EXPECT_EQ(image[41], 49);  // the new project's fades 1 and 3
    // Only the case with scale 0 yields a diagnostic.
    EXPECT_EQ(diags.size(), c.scale == 0 ? 1u : 0u);
  }
}

// The unit gets the workdays the options dialog shows: an old file's day byte that is not 0 or 1
// goes as 1.
TEST(BuildOptionTable, WorkdaysGoAsTheOptionsShowThem) {
  auto env = NewEnv(sysmodel::Nuvelo);
  // Any nonzero day byte must go as 1.
  env->prj.Options.Workday = {0, 248, 32, 1, 0, 255, 2};
  // A null diagnostics pointer is accepted.
  auto blocks = BuildAll(*env, nullptr);
  const auto& image = blocks->Blocks[15].Image;
  EXPECT_EQ((std::array<int, 7>{image[0], image[1], image[2], image[3], image[4], image[5], image[6]}),
            (std::array<int, 7>{0, 1, 1, 1, 0, 1, 1}));
}

TEST(BuildAllTables, LeavesTheClockTableAlone) {
  auto env = NewEnv(sysmodel::Nuvelo);
  auto blocks = std::make_unique<centraltables::TableBlocks>();
  // All tables are cleared first, so only the preset clock bytes can remain.
  centraltables::ClearTableBlocks(*blocks, centraltables::kLastTable);
  blocks->Blocks[18].Image[0] = 7;
  blocks->Blocks[18].ImageLen = 20;
  centraltables::BuildAllTables(*env, *blocks);
  EXPECT_EQ(ImageDifferences(blocks->Blocks[18], Image(20).At(0, {7})), "");
}

TEST(BuildAllTables, TablesOutsideTheSetAreErrors) {
  auto env = NewEnv(sysmodel::Nuvelo);
  auto blocks = std::make_unique<centraltables::TableBlocks>();
  // Clearing only up to 16 leaves later tables outside the set. Each of them but the clock table
  // 18 is reported.
  centraltables::ClearTableBlocks(*blocks, 16);
  Diagnostics diags = centraltables::BuildAllTables(*env, *blocks);
  std::vector<int> tables;
  for (const Diagnostic& d : diags) tables.push_back(d.Table);
  EXPECT_EQ(tables, (std::vector<int>{17, 19, 20, 21, 22}));
}

// Its time is in centraltables_bench.
TEST(BuildAllTables, TheLargestProjectBuildsWithOnlyThePoolWarnings) {
  auto env = LargestEnv();
  auto blocks = BuildAll(*env);
  // Builds a second time on the blocks the first build filled.
  Diagnostics diags = centraltables::BuildAllTables(*env, *blocks);
  // Only the variation tables' full pools: keys and mood rows all name one relay.
  EXPECT_FALSE(centraltables::HasErrors(diags));
  // The two warnings are the variation tables' full pools; nothing else is reported.
  EXPECT_EQ(diags.size(), 2u);
}

}  // namespace

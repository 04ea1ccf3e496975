/*
 * Checks the text tables an Env fills from its message catalogue: empty before the first fill,
 * given spot values after it, narrowed for the clock program, and redone in another language on a
 * refill.
 */
#include "model/TextTables.h"

#include <gtest/gtest.h>

#include "TestTexts.h"

using namespace model;
using modeltest::MakeEnv;

TEST(TextTables, BeforeTheFirstFillEveryEntryIsEmpty) {
  TextTables tt;
  EXPECT_EQ(tt.FncName[1], "");
  EXPECT_EQ(tt.SystemName[0], "");
}

TEST(TextTables, SpotValues) {
  Env env = MakeEnv();
  const TextTables& tt = env.tt;
  EXPECT_EQ(tt.FncName[0], "None");
  EXPECT_EQ(tt.FncName[16], "Continuous dimming ");
  // Built from message 925 and message 16 of the English block.
  EXPECT_EQ(tt.FncName[110], "Inputs Name");
  EXPECT_EQ(tt.FncCode[101], "RM ");
  EXPECT_EQ(tt.FncCode[102], "LD ");
  EXPECT_EQ(tt.FncCode[21], "TMP");
  EXPECT_EQ(tt.FncCode[87], "AUD");
  EXPECT_EQ(tt.FncCode[117], "INP");
  EXPECT_EQ(tt.IfcCode[23], "B&O");
  EXPECT_EQ(tt.IfcCode[42], "AIR");
  EXPECT_EQ(tt.IfcName[17], "Input 1 to 8");
  EXPECT_EQ(tt.IfcName[42], "AIRZONE Interface");
  EXPECT_EQ(tt.IfcName[103], "NUVELO OUTPUTS");
  EXPECT_EQ(tt.SensorTypeName[6], "AIRZONE Sensor");
  EXPECT_EQ(tt.SystemName[2], "MIRALEX Educational");
  EXPECT_EQ(tt.RepeatUnitName[0].View(), "Once" + std::string(46, ' '));
  EXPECT_EQ(tt.ListTypeName[1], "All");
  EXPECT_EQ(tt.ListTypeName[4], "MOTOR interfaces");
  // This list type entry is filled with a question mark rather than left empty.
  EXPECT_EQ(tt.ListTypeName[11], "?");
  // Entries the fill does not name stay empty.
  for (int i : {13, 17, 89, 94, 99, 100, 190, 254}) EXPECT_EQ(tt.FncCode[i], "") << i;
  for (int i : {13, 17, 100, 111, 254}) EXPECT_EQ(tt.FncName[i], "") << i;
  EXPECT_EQ(tt.IfcName[3], "");
  EXPECT_EQ(tt.IfcName[7], "");
  EXPECT_EQ(tt.IfcCode[34], "");
  EXPECT_EQ(tt.SystemName[5], "");
  EXPECT_EQ(tt.RegimeName[6], "");
  EXPECT_EQ(tt.NoActionName[2], "");
}

TEST(TextTables, TheClockProgramHasNoAirzoneEntries) {
  Env env = MakeEnv(Program::Clock);
  // The AIRZONE messages 1331 and 1332 are left out for the clock program, while other entries are
  // still filled.
  EXPECT_EQ(env.tt.IfcName[42], "");
  EXPECT_EQ(env.tt.IfcCode[42], "");
  EXPECT_EQ(env.tt.SensorTypeName[6], "");
  EXPECT_EQ(env.tt.IfcName[17], "Input 1 to 8");
  EXPECT_EQ(env.tt.SensorTypeName[0], "No sensor");
}

TEST(TextTables, ARefillTakesTheNewLanguage) {
  Env env = MakeEnv();
  // Entry 13 is one the fill does not name, so it shows whether a refill clears entries.
  env.tt.FncName[13] = "kept";
  env.prj.Options.LanguageBase = 20000;
  FillTextTables(env);
  EXPECT_EQ(env.tt.FncName[110], "Entrees Nom");
  EXPECT_EQ(env.tt.IfcName[17], "Entree 1 a 8");
  // The function codes are the same in both languages.
  EXPECT_EQ(env.tt.FncCode[101], "RM ");
  EXPECT_EQ(env.tt.FncName[13], "kept");  // the fill never clears an entry
}

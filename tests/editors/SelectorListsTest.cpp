// The lists of a function row: kinds by owner, fades, options by function and sensor, levels.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "editors/SelectorLists.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/TestTexts.h"
#include "platform/Codepage.h"
#include "support/MemoryControls.h"

using editors::RowState;
using testsupport::MemoryList;

namespace {

RowState Row(int kind, int sub, int fnc = -1, int load = -1, int opt = -1, int targetOpt = 1) {
  RowState r;
  r.Kind = int16_t(kind), r.Sub = int16_t(sub), r.TargetOpt = int16_t(targetOpt);
  r.Fnc = int16_t(fnc), r.Load = int16_t(load), r.Opt = int16_t(opt);
  return r;
}

// Sensor 0 with a type and its heating and cooling regulation bytes.
void PutSensor(model::Env& env, int type, int heating = 0, int cooling = 0) {
  auto& s = env.prj.Sensors[0].SensorSettings;
  s[0] = uint8_t(type), s[4] = uint8_t(heating), s[5] = uint8_t(cooling);
}

std::vector<int32_t> Options(const model::Env& env, const RowState& r) {
  MemoryList opt, in, out;
  editors::FillOptList(env, r, opt, in, out);
  return opt.Data();
}

TEST(FunctionList, KindsAndTheirOrderFollowTheOwnerRow) {
  const model::Env env = modeltest::MakeShippedEnv();
  struct Case {
    int kind, sub;
    std::vector<int32_t> codes;
  } cases[] = {
      {3, 0, {1, 2, 5, 6, 55, 7, 8, 9, 10, 66, 65, 15, 60, 14, 3}},
      {3, 1, {1, 2, 5, 55, 7, 8, 9, 10, 66, 65, 15, 14, 3}},
      {3, 2, {}},
      {4, 2, {60, 15, 1, 2, 8, 9, 10}},
      {4, 0, {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 15, 66, 65, 4, 3}},
      {12, 0, {1, 2, 8, 7, 15, 4, 3}},
      {6, 1, {1, 103}},
      {7, 1, {1}},
      {9, 4, {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 54, 51, 66, 65, 15, 14, 4, 3, 53}},
      {10, 0, {0, 5, 55, 8, 9, 54, 51, 66, 65, 15, 14, 4, 3, 53}},
      {60, 3, {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 66, 15, 60, 14, 65, 28, 3}},
      {69, 0, {1, 2, 5, 55, 8, 9, 10, 54, 51, 52, 66, 65, 15, 14, 4, 3, 53}},
      {100, 0, {}},
  };
  for (const Case& c : cases) {
    MemoryList list;
    list.AddItem("stale");
    editors::FillFncList(env, Row(c.kind, c.sub), list);
    EXPECT_EQ(list.Data(), c.codes) << "owner " << c.kind << " row " << c.sub;
    EXPECT_EQ(list.ListIndex(), -1);
  }
}

TEST(FunctionList, OutputsAreNamedByModuleExceptInTheSensorRow) {
  const model::Env env = modeltest::MakeShippedEnv();
  MemoryList list;
  editors::FillFncList(env, Row(6, 0), list);
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"Relays", "MOTOR Output"}));
  editors::FillFncList(env, Row(20, 0), list);
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"None", "Switch", "Dimming", "Local mood", "Flags"}));
}

TEST(FadeLists, SixteenCodesThatDifferOnlyInTheLastTextInTheLanguagesUnits) {
  model::Env env = modeltest::MakeShippedEnv();
  MemoryList in, out;
  editors::FillFadeLists(env, in, out);
  ASSERT_EQ(in.ListCount(), 16);
  EXPECT_EQ(in.Data(), out.Data());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(in.Texts()[size_t(i)], out.Texts()[size_t(i)]);
  EXPECT_EQ(in.Texts()[0], "0,5 sec");
  EXPECT_EQ(in.Texts()[9], "1 min");
  EXPECT_EQ(in.Texts()[15], "1 uur");
  EXPECT_EQ(out.Texts()[15], "60 min");
  env.prj.Options.LanguageBase = model::lang::German;
  editors::FillFadeLists(env, in, out);
  EXPECT_EQ(in.Texts()[0], "0,5 s");
  EXPECT_EQ(in.Texts()[15], "1 Std.");
  EXPECT_EQ(out.Texts()[15], "60 min");
}

TEST(OptionList, DimmingFillsTheFadesAndLeavesTheOptionsEmpty) {
  const model::Env env = modeltest::MakeShippedEnv();
  MemoryList opt, in, out;
  opt.AddItem("stale");
  editors::FillOptList(env, Row(5, 0, 2, 1), opt, in, out);
  EXPECT_EQ(opt.ListCount(), 0);
  EXPECT_EQ(in.ListCount(), 16);
  EXPECT_EQ(out.ListCount(), 16);
  EXPECT_TRUE(Options(env, Row(5, 0, 1, 1)).empty());
}

TEST(OptionList, AudioCommandsDependOnTheOwner) {
  const model::Env env = modeltest::MakeShippedEnv();
  const auto key = Options(env, Row(100, 0, 66, 0));
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(Options(env, Row(3, 0, 66, 0)).size(), 29u);
  EXPECT_EQ(Options(env, Row(60, 0, 66, 0)).size(), 29u);
  const auto mood = Options(env, Row(8, 0, 66, 0));
  EXPECT_EQ(mood.size(), 31u);
  EXPECT_EQ(std::count(mood.begin(), mood.end(), 34), 0);
  EXPECT_EQ(std::count(key.begin(), key.end(), 34), 1);
  EXPECT_EQ(key.front(), 38);
  EXPECT_EQ(key.back(), 87);
}

TEST(OptionList, SensorPresetsFollowTypeRegulationAndOwner) {
  model::Env env = modeltest::MakeShippedEnv();
  PutSensor(env, 1);
  EXPECT_TRUE(Options(env, Row(5, 0, 65, 0)).empty()) << "no regulation, no option";
  PutSensor(env, 1, 57, 1);
  EXPECT_EQ(Options(env, Row(5, 0, 65, 0)),
            (std::vector<int32_t>{26, 25, 93, 24, 21, 22, 23, 90, 91, 89, 97, 98, 99, 94, 95, 96}));
  EXPECT_EQ(Options(env, Row(100, 0, 65, 0)),
            (std::vector<int32_t>{26, 25, 93, 24, 21, 22, 23, 90, 91, 92, 94, 95, 96}));
  EXPECT_EQ(Options(env, Row(3, 1, 65, 0)), (std::vector<int32_t>{23, 90, 91, 89, 97, 98, 99, 94, 95, 96}));
  EXPECT_TRUE(Options(env, Row(5, 0, 65, -1)).empty());

  PutSensor(env, 2);
  MemoryList opt, in, out;
  editors::FillOptList(env, Row(60, 0, 65, 0), opt, in, out);
  EXPECT_EQ(opt.Data(), (std::vector<int32_t>{26, 25, 93}));
  EXPECT_EQ(opt.Texts(), (std::vector<std::string>{"Day", "Night", "Switch OFF"}));

  // The clock program knows no AIRZONE sensor: it is offered the plain list.
  PutSensor(env, 6, 1, 0);
  EXPECT_EQ(Options(env, Row(5, 0, 65, 0)).size(), 9u);
  env.program = model::Program::Clock;
  EXPECT_EQ(Options(env, Row(5, 0, 65, 0)), (std::vector<int32_t>{26, 25, 93, 21, 22, 23, 90}));
  // ... and no speed regulation 58.
  PutSensor(env, 1, 58, 0);
  EXPECT_EQ(Options(env, Row(5, 0, 65, 0)).size(), 9u);
}

TEST(OptionList, AudioCommandsAndSensorPresetsInTheirOrderWithTheirTexts) {
  model::Env env = modeltest::MakeShippedEnv();
  MemoryList opt, in, out;
  editors::FillOptList(env, Row(100, 0, 66, 0), opt, in, out);
  const std::vector<int32_t> sources = {38, 39, 40, 41, 42, 71, 72, 73, 47, 48, 49, 43, 35, 74, 75, 76, 37};
  const std::vector<int32_t> presets = {78, 79, 80, 81, 82, 83, 84, 85, 86, 87};
  const auto join = [](std::vector<std::vector<int32_t>> parts) {
    std::vector<int32_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  EXPECT_EQ(opt.Data(), join({sources, {34, 32, 33, 77, 46}, presets}));
  EXPECT_EQ(opt.Texts()[5], "SOURCE 6");
  EXPECT_EQ(opt.Texts()[17], "Power On/Off");
  EXPECT_EQ(opt.Texts().back(), "Preset 9");
  EXPECT_EQ(Options(env, Row(60, 0, 66, 0)), join({sources, {77, 46}, presets}));
  EXPECT_EQ(Options(env, Row(8, 0, 66, 0)), join({sources, {32, 33, 77, 46}, presets}));

  PutSensor(env, 1, 56, 1);
  editors::FillOptList(env, Row(10, 0, 65, 0), opt, in, out);
  EXPECT_EQ(opt.Texts(), (std::vector<std::string>{
                             "Day", "Night", "Standby", "Frost", "Up", "Down", "Toggle Day/Night", "Toggle Day/Standby",
                             "Toggle Standby/Night", "Set speed to auto (default)", "Set speed to slow",
                             "Set speed to medium", "Set speed to high", "Set Cool/Heat to auto (default)",
                             "Set to Heating only ", "Set to Cooling only"}));
  PutSensor(env, 5);
  editors::FillOptList(env, Row(10, 0, 65, 0), opt, in, out);
  EXPECT_EQ(opt.Data(), (std::vector<int32_t>{26, 25, 93, 21, 22, 23, 90}));
  EXPECT_EQ(opt.Texts(), (std::vector<std::string>{"Day", "Night", "Switch OFF", "Sensor UP", "Sensor DOWN",
                                                   "Toggle Day/Night", "Toggle Day / OFF"}));
}

struct LevelCase {
  const char* what;
  RowState row;
  size_t count;
  std::string first;
  int32_t firstCode;
  bool enabled;
  int selected;  // -1: none
};

TEST(LevelList, EntriesCodesAndStateByFunctionAndRow) {
  model::Env env = modeltest::MakeShippedEnv();
  env.prj.LocalMoods[3].Toggle = 1;
  env.prj.DisplayMessages[1].Panel = 0;
  env.prj.DisplayMessages[2].Panel = 7;
  const LevelCase cases[] = {
      {"new row, no item", Row(10, 0, 2, -1), 0, "", 0, false, -1},
      {"fixed: if row", Row(4, 2, 8, 3), 1, "On", 255, false, 0},
      {"fixed: fan motor", Row(7, 1, 1, 3), 1, "On", 255, false, 0},
      {"dimmer in a general mood", Row(10, 0, 2, 1), 101, "100%", 255, true, -1},
      {"dimmer in a timed function", Row(5, 0, 2, 1), 101, "100% / Off", 255, true, -1},
      {"dimmer on a key", Row(100, 0, 2, 1), 1, "On/Off", 3, false, -1},
      {"switch in a condition", Row(60, 0, 1, 1), 2, "On", 255, true, -1},
      {"general mood in a general mood", Row(10, 0, 10, 1), 1, "On", 255, false, -1},
      {"general mood in a condition", Row(60, 0, 10, 1), 2, "On", 255, true, -1},
      {"repeating mood in a repeating mood", Row(8, 0, 8, 3, -1, 1), 2, "On/Off", 255, true, -1},
      {"plain mood in a plain mood", Row(8, 0, 8, 4, -1, 0), 1, "On", 255, false, -1},
      {"alarm in a process", Row(3, 0, 54, 1), 2, "On", 255, true, -1},
      {"panel message in a process", Row(3, 0, 54, 2), 1, "On", 255, false, -1},
      {"motor start/stop", Row(10, 0, 6, 1), 101, "100%", 255, true, -1},
      {"buzzer", Row(10, 0, 51, 1), 255, "1 times", 1, true, -1},
      {"sensor function, no option", Row(10, 0, 65, 0, -1), 1, "???", 255, false, -1},
      {"sensor function on a key", Row(100, 0, 65, 0, 90), 1, "Day / Standby", 3, false, -1},
      {"audio source in a condition", Row(60, 0, 66, 0, 38), 2, "On", 255, true, -1},
      {"motion detector", Row(10, 0, 12, 1), 0, "", 0, false, -1},
      {"clock regime 2 in a timed function", Row(5, 0, 14, 2), 1, "Wend / Auto", 255, false, -1},
      {"service reset", Row(10, 0, 53, 0), 1, "Reset", 255, false, -1},
  };
  for (const LevelCase& c : cases) {
    MemoryList list;
    list.AddItem("stale");
    const editors::LevelListLook look = editors::FillLvlList(env, c.row, list);
    EXPECT_EQ(size_t(list.ListCount()), c.count) << c.what;
    if (c.count > 0) {
      EXPECT_EQ(list.Texts().front(), c.first) << c.what;
      EXPECT_EQ(list.Data().front(), c.firstCode) << c.what;
    }
    EXPECT_EQ(look.enabled, c.enabled) << c.what;
    EXPECT_EQ(list.ListIndex(), c.selected) << c.what;
  }
}

TEST(LevelList, PercentMotorAndSecondEntries) {
  model::Env env = modeltest::MakeShippedEnv();
  MemoryList list;
  editors::FillLvlList(env, Row(10, 0, 2, 1), list);
  EXPECT_EQ(list.Data()[1], 252);
  EXPECT_EQ(list.Texts()[50], "50%");
  EXPECT_EQ(list.Data()[50], 127);
  EXPECT_EQ(list.Data().back(), 0);
  editors::FillLvlList(env, Row(10, 0, 6, 1), list);
  EXPECT_EQ(list.Texts()[79], "21%");
  EXPECT_EQ(list.Texts()[80], "20%P");
  EXPECT_EQ(list.Texts().back(), "0%P");
  editors::FillLvlList(env, Row(5, 0, 6, 1), list);
  EXPECT_EQ(list.Texts()[80], "20%P/Stop");
  editors::FillLvlList(env, Row(60, 0, 1, 1), list);
  EXPECT_EQ(list.Data(), (std::vector<int32_t>{255, 0}));
  EXPECT_EQ(list.Texts()[1], "Off");
  editors::FillLvlList(env, Row(5, 0, 1, 1), list);
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"On/Off", "Off/Off"}));
}

TEST(LevelList, SensorValueTexts) {
  model::Env env = modeltest::MakeShippedEnv();
  MemoryList list;
  PutSensor(env, 1);
  const editors::LevelListLook look = editors::FillLvlList(env, Row(60, 0, 28, 0), list);
  EXPECT_TRUE(look.enabled);
  ASSERT_EQ(list.ListCount(), 241);
  EXPECT_EQ(list.Texts()[0],
            "-40.0 \xB0"
            "C");
  EXPECT_EQ(list.Texts()[200],
            "60.0 \xB0"
            "C");
  EXPECT_EQ(list.Texts()[240],
            "80.0 \xB0"
            "C");
  EXPECT_EQ(list.Texts()[1],
            "-39.5 \xB0"
            "C");

  PutSensor(env, 4);
  editors::FillLvlList(env, Row(60, 0, 28, 0), list);
  ASSERT_EQ(list.ListCount(), 201);
  const std::pair<int, const char*> lux[] = {{0, "0.00 Lux"},  {12, "1.00 Lux"}, {13, "1.1 Lux"},   {40, "9.0 Lux"},
                                             {52, "19.0 Lux"}, {53, "20 Lux"},   {200, "99999 Lux"}};
  for (const auto& [code, text] : lux) EXPECT_EQ(list.Texts()[size_t(code)], text) << code;

  PutSensor(env, 2);
  editors::FillLvlList(env, Row(60, 0, 28, 0), list);
  EXPECT_EQ(list.ListCount(), 101);
  EXPECT_EQ(list.Texts()[100], "100 %");

  PutSensor(env, 6);
  editors::FillLvlList(env, Row(60, 0, 28, 0), list);
  EXPECT_EQ(list.ListCount(), 241);
  env.program = model::Program::Clock;
  editors::FillLvlList(env, Row(60, 0, 28, 0), list);
  EXPECT_EQ(list.ListCount(), 0);
}

// A level list on one line: its entries "text=code" (a long one by its first two entries, its
// last and its length), then "+" where the user may pick, "-" where not, "grey" for the colour of
// a control that takes no input.
std::string LevelLine(const model::Env& env, const RowState& r) {
  MemoryList list;
  const editors::LevelListLook look = editors::FillLvlList(env, r, list);
  const auto entry = [&](size_t i) {
    return platform::DecodeToUtf8(env.codePage, list.entries[i].text) + "=" + std::to_string(list.entries[i].data);
  };
  const size_t n = list.entries.size();
  std::string line;
  for (size_t i = 0; i < n && (i < 2 || n <= 3); ++i) line += (i ? " | " : "") + entry(i);
  if (n > 3) line += " | .. | " + entry(n - 1) + " (" + std::to_string(n) + ")";
  line += std::string(n ? " " : "") + (look.enabled ? "+" : "-") + (look.windowColour ? "" : " grey");
  return line;
}

// The level lists of functions and options that list alike, by the class of the row: a key, a row
// that alternates, a row that tests, any other row, and an alternating row of a mood that repeats.
// Classes whose lists are the same share a line.
std::string LevelLists(const model::Env& env, const std::vector<int>& fncs, int load, const std::vector<int>& opts) {
  const std::pair<const char*, RowState> classes[] = {{"key", Row(100, 0)},
                                                      {"alternating", Row(5, 0)},
                                                      {"test", Row(60, 0)},
                                                      {"other", Row(10, 0)},
                                                      {"repeating", Row(8, 0, -1, -1, -1, 1)}};
  std::vector<std::pair<std::string, std::string>> lines;  // a list, the classes that show it
  for (auto [name, r] : classes) {
    r.Fnc = int16_t(fncs.front()), r.Load = int16_t(load), r.Opt = int16_t(opts.front());
    const std::string line = LevelLine(env, r);
    for (int fnc : fncs)
      for (int opt : opts) {
        r.Fnc = int16_t(fnc), r.Opt = int16_t(opt);
        EXPECT_EQ(LevelLine(env, r), line) << name << " row, function " << fnc << " option " << opt;
      }
    auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == line; });
    if (same == lines.end()) lines.push_back({line, name});
    else same->second += std::string(", ") + name;
  }
  const auto numbers = [](const std::vector<int>& v) {
    std::string s;
    for (int n : v) s += " " + std::to_string(n);
    return s;
  };
  std::string text = "function" + numbers(fncs) + ", item " + std::to_string(load);
  if (opts.front() != -1) text += ", option" + numbers(opts);
  text += "\n";
  for (const auto& [line, names] : lines) text += "  " + names + ": " + line + "\n";
  return text;
}

TEST(LevelList, EveryFunctionByRowClass) {
  model::Env env = modeltest::MakeShippedEnv();
  env.prj.LocalMoods[1].Toggle = 1;
  env.prj.DisplayMessages[1].Panel = 7;
  for (int i = 1; i <= 3; ++i) env.prj.Sensors[size_t(i)].SensorSettings[0] = uint8_t(i);
  env.prj.Sensors[6].SensorSettings[0] = 6;
  struct Case {
    std::vector<int> fncs;
    int load = 0;
    std::vector<int> opts = {-1};
  };
  std::vector<Case> cases = {{{1, 3, 4, 5, 7, 9, 15, 60}}, {{2}}, {{6}}, {{55}}, {{8}, 0}, {{8}, 1}, {{10}}};
  for (int regime = 0; regime <= 6; ++regime) cases.push_back({{14}, regime});
  cases.insert(
      cases.end(),
      {{{16, 18, 19, 30}}, {{51}}, {{52}}, {{53}, 0}, {{53}, 1}, {{53}, 2}, {{54}, 0}, {{54}, 1}, {{0, 12, 13, 100}}});
  for (int sensor : {0, 1, 2, 3, 6}) cases.push_back({{28}, sensor});
  for (std::vector<int> opts : std::vector<std::vector<int>>{{38, 39, 40, 41, 42, 71, 72, 73},
                                                             {34},
                                                             {32, 33, 35, 43, 47, 48, 49, 74, 77, 78, 87},
                                                             {37},
                                                             {46},
                                                             {36, 44, 45, 88, -1}})
    cases.push_back({{66}, 0, opts});
  for (std::vector<int> opts : std::vector<std::vector<int>>{
           {21, 22}, {24, 25, 26, 93}, {90}, {91}, {23}, {95}, {96}, {89, 94}, {97}, {98}, {99}, {92}, {20, 27, -1}})
    cases.push_back({{65}, 0, opts});
  std::string lists;
  for (const Case& c : cases) lists += LevelLists(env, c.fncs, c.load, c.opts);
  EXPECT_EQ(lists, R"(function 1 3 4 5 7 9 15 60, item 0
  key: On/Off=3 -
  alternating, repeating: On/Off=255 | Off/Off=0 +
  test, other: On=255 | Off=0 +
function 2, item 0
  key: On/Off=3 -
  alternating, repeating: 100% / Off=255 | 99% / Off=252 | .. | 0% / Off=0 (101) +
  test, other: 100%=255 | 99%=252 | .. | 0%=0 (101) +
function 6, item 0
  key: Start/Stop=3 -
  alternating, repeating: 100%/Stop=255 | 99%/Stop=252 | .. | 0%P/Stop=0 (101) +
  test, other: 100%=255 | 99%=252 | .. | 0%P=0 (101) +
function 55, item 0
  key: Up/Down=3 -
  alternating, repeating: Up/Down=255 | Down/Down=0 +
  test, other: Up=255 | Down=0 +
function 8, item 0
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 8, item 1
  key: On/Off=3 -
  alternating: On/Off=255 | Off=0 +
  test, other: On=255 | Off=0 +
  repeating: On/Off=255 | Off/Off=0 +
function 10, item 0
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 0
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 1
  key: Work / Auto=3 -
  alternating, repeating: Work / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 2
  key: Wend / Auto=3 -
  alternating, repeating: Wend / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 3
  key: Pres / Auto=3 -
  alternating, repeating: Pres / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 4
  key: None / Auto=3 -
  alternating, repeating: None / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 14, item 5
  key: On/Off=3 -
  alternating: On/Off=255 | Off=0 +
  test, other: On=255 | Off=0 +
  repeating: On/Off=255 | Off/Off=0 +
function 14, item 6
  key: On/Off=3 -
  alternating, repeating: On/Off=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 16 18 19 30, item 0
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test, other: On=255 -
function 51, item 0
  key: ???=3 -
  alternating, repeating: 1 times / -=1 | 2 times / -=2 | .. | 255 times / -=255 (255) +
  test, other: 1 times=1 | 2 times=2 | .. | 255 times=255 (255) +
function 52, item 0
  key: ???=3 -
  alternating, repeating: 1/ -=1 | 2/ -=2 | .. | 8/ -=8 (8) +
  test, other: 1=1 | 2=2 | .. | 8=8 (8) +
function 53, item 0
  key: Reset/Reset=3 -
  alternating, repeating: Reset/Reset=255 -
  test: Reset=255 | Off=0 +
  other: Reset=255 -
function 53, item 1
  key: On/Off=3 -
  alternating, repeating: On/Off=255 | Off/Off=0 +
  test, other: On=255 | Off=0 +
function 53, item 2
  key: On/Off=3 -
  alternating, repeating: On/Off=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 54, item 0
  key: On/Off=3 -
  alternating, repeating: On/Off=255 | Off/Off=0 +
  test, other: On=255 | Off=0 +
function 54, item 1
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test, other: On=255 -
function 0 12 13 100, item 0
  key, alternating, test, other, repeating: - grey
function 28, item 0
  key, alternating, test, other, repeating: +
function 28, item 1
  key, alternating, test, other, repeating: -40.0 °C=0 | -39.5 °C=1 | .. | 80.0 °C=240 (241) +
function 28, item 2
  key, alternating, test, other, repeating: 0 %=0 | 1 %=1 | .. | 100 %=100 (101) +
function 28, item 3
  key, alternating, test, other, repeating: 0.00 Lux=0 | 0.06 Lux=1 | .. | 99999 Lux=200 (201) +
function 28, item 6
  key, alternating, test, other, repeating: -40.0 °C=0 | -39.5 °C=1 | .. | 80.0 °C=240 (241) +
function 66, item 0, option 38 39 40 41 42 71 72 73
  key: On / Next=3 -
  alternating, repeating: On/Off=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 66, item 0, option 34
  key: On/Off=3 -
  alternating, repeating: On/Off=255 -
  test, other: On=255 -
function 66, item 0, option 32 33 35 43 47 48 49 74 77 78 87
  key: On=3 -
  alternating, repeating: On/ -=255 -
  test, other: On=255 -
function 66, item 0, option 37
  key: Off=3 -
  alternating, repeating: Off/Off=255 -
  test: Off=255 | Off=0 +
  other: Off=255 -
function 66, item 0, option 46
  key: Off=3 -
  alternating, repeating: Off/Off=255 -
  test, other: Off=255 -
function 66, item 0, option 36 44 45 88 -1
  key, alternating, test, other, repeating: -
function 65, item 0, option 21 22
  key: On=3 -
  alternating, test, other, repeating: On=255 -
function 65, item 0, option 24 25 26 93
  key: On=3 -
  alternating, other, repeating: On=255 -
  test: On=255 | Off=0 +
function 65, item 0, option 90
  key: Day / Standby=3 -
  alternating, repeating: Day / Standby=255 -
  test, other: Day=255 -
function 65, item 0, option 91
  key: Standby / Night=3 -
  alternating, repeating: Standby / Night=255 -
  test, other: Standby=255 -
function 65, item 0, option 23
  key: Day / Night=3 -
  alternating, repeating: Day / Night=255 -
  test, other: Day=255 -
function 65, item 0, option 95
  key: Heat / Auto=3 -
  alternating, repeating: Heat / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 96
  key: Cool / Auto=3 -
  alternating, repeating: Cool / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 89 94
  key: Auto / Auto=3 -
  alternating, repeating: Auto / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 97
  key: Slow / Auto=3 -
  alternating, repeating: Slow / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 98
  key: Med / Auto=3 -
  alternating, repeating: Med / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 99
  key: High / Auto=3 -
  alternating, repeating: High / Auto=255 -
  test: On=255 | Off=0 +
  other: On=255 -
function 65, item 0, option 92
  key: Frost / <Previous>=3 -
  alternating, repeating: Frost / <Previous>=255 -
  test, other: ???=255 -
function 65, item 0, option 20 27 -1
  key: ???=3 -
  alternating, test, other, repeating: ???=255 -
)");
}

}  // namespace

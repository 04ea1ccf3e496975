#include "editors/SelectorLists.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ValueText.h"
#include "platform/Codepage.h"

namespace editors {
namespace {

using model::Env;
using platform::ListControl;
namespace fnc = model::fnc;

void Add(ListControl& list, const std::string& text, int32_t data) {
  list.AddItem(text);
  list.SetItemData(list.NewIndex(), data);
}

bool In(int v, std::initializer_list<int> values) {
  for (int x : values)
    if (x == v) return true;
  return false;
}

std::string FncNameOf(const Env& env, int code) {
  return code >= 0 && size_t(code) < env.tt.FncName.size() ? env.tt.FncName[size_t(code)] : std::string();
}

std::vector<int> OfferedKinds(const RowState& r) {
  switch (r.Kind) {
    case fnc::Process:
      if (r.Sub == 0) return {1, 2, 5, 6, 55, 7, 8, 9, 10, 66, 65, 15, 60, 14, 3};
      if (r.Sub == 1) return {1, 2, 5, 55, 7, 8, 9, 10, 66, 65, 15, 14, 3};
      return {};
    case fnc::IfThenElse:
      if (r.Sub == 2) return {60, 15, 1, 2, 8, 9, 10};
      return {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 15, 66, 65, 4, 3};
    case fnc::Timed:
    case fnc::Transparent:
    case fnc::MotionDetector: return {1, 2, 8, 7, 15, 4, 3};
    case fnc::Motor: return r.Sub == 0 || r.Sub == 1 ? std::vector<int>{1, 103} : std::vector<int>{};
    case fnc::Fan:
      if (r.Sub == 0) return {1, 2, 8, 15};
      if (r.Sub == 1) return {1};
      return {};
    case fnc::LocalMood:
    case fnc::TimedLocalMood: return {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 54, 51, 66, 65, 15, 14, 4, 3, 53};
    case fnc::GeneralMood: return {0, 5, 55, 8, 9, 54, 51, 66, 65, 15, 14, 4, 3, 53};
    case fnc::Sensor: return {0, 1, 2, 8, 15};
    case fnc::Service: return {0, 1, 8, 9, 10, 3};
    case fnc::Condition: return {0, 1, 2, 5, 6, 55, 7, 8, 9, 10, 66, 15, 60, 14, 65, 28, 3};
    case 69: return {1, 2, 5, 55, 8, 9, 10, 54, 51, 52, 66, 65, 15, 14, 4, 3, 53};
    case fnc::TvPreset: return {0, 5, 8, 9};
    default: return {};
  }
}

// Sensor type and regulation bytes of the sensor a row points to; type 0 outside the table.
struct SensorView {
  int type = 0, heating = 0, cooling = 0;
};
SensorView SensorOf(const Env& env, int load) {
  if (load < 0 || size_t(load) >= env.prj.Sensors.size()) return {};
  const auto& s = env.prj.Sensors[size_t(load)].SensorSettings;
  return {s[0] & 7, s[4], s[5]};
}

bool IsTemperature(const Env& env, int type) {
  return type == 1 || (type == 6 && env.program == model::Program::Configuration);
}

// The row classes of the level list.
bool FixedRow(const RowState& r) {
  return (r.Kind == 4 && r.Sub == 2) || r.Kind == 6 || (r.Kind == 7 && r.Sub == 1) || r.Kind == 11;
}
bool KeyRow(const RowState& r) { return r.Kind == 100; }
bool AlternatingRow(const RowState& r) {
  return (r.Kind == 3 && r.Sub == 1) || (r.Kind == 4 && (r.Sub == 0 || r.Sub == 1)) || (r.Kind == 5 && r.Sub == 0) ||
         (r.Kind == 7 && r.Sub == 0) || (r.Kind == 8 && r.TargetOpt != 0) || r.Kind == 9;
}
bool TestRow(const RowState& r) { return (r.Kind == 3 && r.Sub == 0) || r.Kind == 60; }

std::string Percent(int p) { return std::to_string(p); }

void SensorLevels(const Env& env, const RowState& r, ListControl& list) {
  const int t = SensorOf(env, r.Load).type;
  const char sep = model::DecimalSeparator(env);
  if (IsTemperature(env, t)) {
    const std::string unit = " " + platform::EncodeFromUtf8(env.codePage, "°C");
    for (int i = 0; i <= 240; ++i) Add(list, model::FormatNumber((i - 200) / 2.0 + 60, 1, sep) + unit, i);
  } else if (t == 2) {
    for (int i = 0; i <= 100; ++i) Add(list, std::to_string(i) + " %", i);
  } else if (t >= 3 && t <= 5) {
    for (int i = 0; i <= 200; ++i) {
      const float lux = std::pow(10.0f, float(i) / 40.0f) - 1.0f;
      const int decimals = lux < 1 ? 2 : lux < 20 ? 1 : 0;
      Add(list, model::FormatNumber(lux, decimals, sep) + " Lux", i);
    }
  }
}

}  // namespace

void FillFncList(const Env& env, const RowState& row, ListControl& fncList) {
  fncList.Clear();
  // Most owners call outputs by their module kind; the sensor row and the service list by function.
  const bool byFunction = row.Kind == fnc::Sensor || row.Kind == fnc::Service;
  for (int code : OfferedKinds(row)) {
    std::string text = FncNameOf(env, code);
    if (!byFunction && code == fnc::Switch) text = model::GetMsg(env, 210);
    if (!byFunction && code == fnc::Dimming) text = model::GetMsg(env, 211);
    if (code == fnc::MotorOutput) text = model::GetMsg(env, 1067);
    Add(fncList, text, code);
  }
}

void FillFadeLists(const Env& env, ListControl& fadeIn, ListControl& fadeOut) {
  // Each fade code's time, its number and unit: seconds, minutes, hours.
  struct Fade {
    const char* number;
    int unit;
  };
  static constexpr Fade kFades[] = {{"0,5", 1746}, {"1", 1746},  {"2", 1746},  {"3", 1746},  {"4", 1746}, {"7", 1746},
                                    {"10", 1746},  {"15", 1746}, {"30", 1746}, {"1", 1747},  {"2", 1747}, {"5", 1747},
                                    {"10", 1747},  {"15", 1747}, {"30", 1747}, {"1", 1748}};
  const auto text = [&](const Fade& f) { return f.number + std::string(" ") + model::GetMsg(env, f.unit); };
  fadeIn.Clear();
  for (int code = 0; code < 16; ++code) Add(fadeIn, text(kFades[code]), code);
  fadeOut.Clear();
  for (int code = 0; code < 16; ++code) Add(fadeOut, text(code == 15 ? Fade{"60", 1747} : kFades[code]), code);
}

void FillOptList(const Env& env, const RowState& row, ListControl& optList, ListControl& fadeIn,
                 ListControl& fadeOut) {
  optList.Clear();
  const auto code = [&](int c) { Add(optList, FncNameOf(env, c), c); };
  const auto message = [&](int c, int msg) { Add(optList, model::GetMsg(env, msg), c); };
  if (row.Fnc == fnc::Dimming) {
    FillFadeLists(env, fadeIn, fadeOut);
  } else if (row.Fnc == fnc::Audio) {
    for (int c : {38, 39, 40, 41, 42, 71, 72, 73, 47, 48, 49, 43, 35, 74, 75, 76, 37}) code(c);
    if (row.Kind == 100) code(34);
    if (row.Kind != 3 && row.Kind != 60) {
      code(32);
      code(33);
    }
    code(77);
    code(46);
    for (int c = 78; c <= 87; ++c) code(c);
  } else if (row.Fnc == fnc::SensorFunctions) {
    if (row.Load == -1) return;
    const SensorView s = SensorOf(env, row.Load);
    if (IsTemperature(env, s.type)) {
      if (s.heating == 0 && s.cooling == 0) return;
      if (row.Kind == 3 && row.Sub == 1) {
        for (int c : {23, 90, 91}) code(c);
      } else {
        for (int c : {26, 25, 93, 24}) code(c);
        if (row.Kind != 3 && row.Kind != 60)
          for (int c : {21, 22, 23, 90, 91}) code(c);
      }
      if (row.Kind == 100) {
        code(92);
      } else {
        const bool clock = env.program == model::Program::Clock;
        const auto speed = [&](int v) { return v == 56 || v == 57 || (v == 58 && !clock); };
        if (speed(s.heating) || speed(s.cooling))
          for (int c : {89, 97, 98, 99}) code(c);
      }
      if (s.heating != 0 && s.cooling != 0)
        for (int c : {94, 95, 96}) code(c);
    } else {
      code(26);
      code(25);
      message(93, 1289);
      if (row.Kind == 3 || row.Kind == 60) return;
      message(21, 1290);
      message(22, 1291);
      code(23);
      message(90, 1292);
    }
  }
}

LevelListLook FillLvlList(const Env& env, const RowState& r, ListControl& list) {
  list.Clear();
  LevelListLook look;
  look.windowColour = r.Fnc != 0;
  if (r.Load == -1) return look;
  const auto msg = [&](int n) { return model::GetMsg(env, n); };
  if (FixedRow(r)) {
    Add(list, msg(404), 255);
    list.SetListIndex(0);
    return look;
  }
  const bool key = KeyRow(r), alt = AlternatingRow(r), test = TestRow(r);
  const std::string slash = "/ -";
  // A key only describes what a press does: one entry with code 3.
  const auto keyEntry = [&](const std::string& text) {
    Add(list, text, 3);
    return look;
  };
  const auto choice = [&] {
    look.enabled = true;
    return look;
  };
  switch (r.Fnc) {
    case 1: case 3: case 4: case 5: case 7: case 9: case 15: case 60:
      if (key) return keyEntry(msg(1294));
      Add(list, msg(alt ? 1294 : 455), 255);
      Add(list, msg(alt ? 1298 : 1293), 0);
      return choice();
    case fnc::Dimming:
      if (key) return keyEntry(msg(1294));
      for (int p = 100; p >= 0; --p) Add(list, Percent(p) + (alt ? msg(1295) : "%"), model::LevelTable[size_t(p)]);
      return choice();
    case fnc::Motor:
      if (key) return keyEntry(msg(1315));
      for (int p = 100; p >= 21; --p) Add(list, Percent(p) + (alt ? msg(1316) : "%"), model::LevelTable[size_t(p)]);
      for (int p = 20; p >= 0; --p) Add(list, Percent(p) + msg(alt ? 1317 : 1318), model::LevelTable[size_t(p)]);
      return choice();
    case fnc::MotorUpDown:
      if (key) return keyEntry(msg(1311));
      Add(list, msg(alt ? 1311 : 1313), 255);
      Add(list, msg(alt ? 1312 : 1314), 0);
      return choice();
    case fnc::LocalMood: {
      const bool repeats = size_t(r.Load) < env.prj.LocalMoods.size() && env.prj.LocalMoods[size_t(r.Load)].Toggle != 0;
      if (key) return keyEntry(msg(repeats ? 1294 : 455));
      Add(list, alt ? (repeats ? msg(1294) : msg(455) + slash) : msg(455), 255);
      if (!(test || repeats)) return look;
      Add(list, msg(r.Kind == 8 && r.TargetOpt != 0 && repeats ? 1298 : 1293), 0);
      return choice();
    }
    case fnc::GeneralMood:
      if (key) return keyEntry(msg(455));
      Add(list, msg(455) + (alt ? slash : ""), 255);
      if (!test) return look;
      Add(list, msg(1293), 0);
      return choice();
    case fnc::ClockFunction: {
      const int regime = r.Load;
      const auto regimeText = [&] {
        if (regime >= 5) return msg(1294);
        if (regime == 0) return key ? msg(455) : msg(455) + slash;
        return msg(1320 + regime);
      };
      if (key) return keyEntry(regimeText());
      Add(list, alt ? regimeText() : msg(455), 255);
      if (!(test || regime == 5)) return look;
      // A custom clock table alternates like a repeating mood does.
      Add(list, msg(r.Kind == 8 && r.TargetOpt != 0 ? 1298 : 1293), 0);
      return choice();
    }
    case fnc::ContinuousDimming: case fnc::DimUp: case fnc::DimDown: case fnc::Display:
      if (key) return keyEntry(msg(455));
      Add(list, msg(455) + (alt ? slash : ""), 255);
      return look;
    case fnc::Buzzer:
      if (key) return keyEntry("???");
      for (int n = 1; n <= 255; ++n) Add(list, std::to_string(n) + msg(1296) + (alt ? " / -" : ""), n);
      return choice();
    case fnc::ButtonSimulation:
      if (key) return keyEntry("???");
      for (int n = 1; n <= 8; ++n) Add(list, std::to_string(n) + (alt ? slash : ""), n);
      return choice();
    case fnc::Service: {
      const bool reset = r.Load == 0;
      if (key) return keyEntry(msg(reset ? 1320 : 1294));
      Add(list, msg(alt ? (reset ? 1320 : 1294) : (reset ? 1319 : 455)), 255);
      if (!(test || r.Load == 1)) return look;
      Add(list, msg(alt ? 1298 : 1293), 0);
      return choice();
    }
    case fnc::Message: {
      const bool alarm =
          size_t(r.Load) < env.prj.DisplayMessages.size() && env.prj.DisplayMessages[size_t(r.Load)].Panel == 0;
      if (key) return keyEntry(msg(alarm ? 1294 : 455));
      Add(list, alt ? (alarm ? msg(1294) : msg(455) + slash) : msg(455), 255);
      if (!alarm) return look;
      Add(list, msg(alt ? 1298 : 1293), 0);
      return choice();
    }
    case fnc::SensorLevels:
      SensorLevels(env, r, list);
      return choice();
    case fnc::Audio: {
      const int o = r.Opt;
      const bool source = (o >= 38 && o <= 42) || (o >= 71 && o <= 73);
      std::string text;
      if (source) text = msg(key ? 1297 : alt ? 1294 : 455);
      else if (o == 34) text = msg(key || alt ? 1294 : 455);
      else if (In(o, {32, 33, 35, 43, 47, 48, 49}) || (o >= 74 && o <= 87)) text = alt && !key ? msg(455) + slash : msg(455);
      else if (o == 37 || o == 46) text = msg(key ? 1293 : alt ? 1298 : 1293);
      else return look;
      Add(list, text, key ? 3 : 255);
      if (test && (o == 37 || source)) {
        Add(list, msg(1293), 0);
        return choice();
      }
      return look;
    }
    case fnc::SensorFunctions: {
      const int o = r.Opt;
      std::string text = "???";
      const bool twoStates = key || alt;
      if (In(o, {21, 22, 24, 25, 26, 93})) text = msg(455);
      else if (o == 90) text = msg(twoStates ? 1299 : 1309);
      else if (o == 91) text = msg(twoStates ? 1300 : 1310);
      else if (o == 23) text = msg(twoStates ? 1301 : 1309);
      else if (o == 95) text = msg(twoStates ? 1302 : 455);
      else if (o == 96) text = msg(twoStates ? 1303 : 455);
      else if (o == 89 || o == 94) text = msg(twoStates ? 1304 : 455);
      else if (o == 97) text = msg(twoStates ? 1305 : 455);
      else if (o == 98) text = msg(twoStates ? 1306 : 455);
      else if (o == 99) text = msg(twoStates ? 1307 : 455);
      else if (o == 92 && twoStates) text = msg(1308);
      Add(list, text, key ? 3 : 255);
      if (test && (In(o, {24, 25, 26, 89}) || (o >= 93 && o <= 99))) {
        Add(list, msg(1293), 0);
        return choice();
      }
      return look;
    }
    default:
      look.windowColour = false;
      return look;
  }
}

}  // namespace editors

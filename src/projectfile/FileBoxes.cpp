#include "projectfile/FileBoxes.h"

#include <algorithm>

#include "model/Codes.h"
#include "model/StdBoxes.h"

namespace projectfile {

std::string NotKeptLine(const std::string& table, int first, int last) {
  std::string line = model::kBoxBreak + table + " " + std::to_string(first);
  if (last > first) line += " - " + std::to_string(last);
  return line;
}

// Anything but blanks and NULs; one pass over the bytes (a set of characters to skip costs a
// search of the set for each byte, and an open checks every record's name).
bool NamedInUse(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c != ' ' && c != '\0'; });
}

std::string RecordsNotKept(const model::Env& env, const model::ModelLimits& l) {
  namespace fnc = model::fnc;
  const model::Project& p = env.prj;
  const model::TextTables& tt = env.tt;
  std::string lines;
  // A record whose name holds nothing is free.
  auto check = [&](const auto& table, int limit, const std::string& name, int numberOfFirst) {
    int first = -1, last = -1;
    for (size_t i = size_t(std::max(limit, 0)); i < table.size(); ++i)
      if (NamedInUse(table[i].Name.View())) {
        if (first < 0) first = int(i);
        last = int(i);
      }
    if (first >= 0) lines += NotKeptLine(name, first + numberOfFirst, last + numberOfFirst);
  };
  check(p.Modules, l.MaxModuleAddr + 1, tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)],
        0);  // by bus address
  check(p.OutputModules, l.MaxOutputModules, tt.ListTypeName[size_t(model::ListCategory::OutputInterfaces)], 1);
  check(p.Sensors, l.MaxSensors, tt.FncName[fnc::Sensor], 1);
  check(p.AudioZones, l.MaxAudioZones, tt.FncName[fnc::AudioZone], 1);
  check(p.TimedFncs, l.MaxTimedFncs, tt.FncName[fnc::Timed], 1);
  check(p.IfThenElses, l.MaxIfThenElses, tt.FncName[fnc::IfThenElse], 1);
  check(p.Motors, l.MaxMotors, tt.FncName[fnc::MotorUpDown], 1);
  check(p.LocalMoods, l.MaxLocalMoods, tt.FncName[fnc::LocalMood], 1);
  check(p.Conditions, l.MaxConditions, tt.FncName[fnc::Condition], 1);
  check(p.DisplayMessages, l.MaxMessages, tt.FncName[fnc::Message], 1);
  check(p.Processes, l.MaxProcesses, tt.FncName[fnc::Process], 1);
  check(p.Flags, l.MaxFlags, tt.FncName[fnc::Flag], 1);
  return lines;
}

}  // namespace projectfile

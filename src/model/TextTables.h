#pragma once
// Display texts by code: the names and three-letter codes of function codes and module types,
// model names, sensor types, icon types, regimes, no-action kinds, list categories and the
// clock program's repeat units. Names come in the project's language and are refilled after a
// language change; the codes and model names are the same in every language.
#include <array>
#include <string>

#include "model/Text.h"

namespace model {

struct Env;

struct TextTables {
  std::array<std::string, 255> FncName;  // by function code
  std::array<std::string, 255> FncCode;
  std::array<std::string, 255> IfcName;  // by module type (input 1..42, output 101..251)
  std::array<std::string, 255> IfcCode;
  std::array<std::string, 7> RegimeName;  // option of a clock-function reference
  std::array<std::string, 11> SensorTypeName;
  std::array<std::string, 11> SystemName;   // by SystemType
  std::array<std::string, 3> NoActionName;  // option of a service reference
  std::array<std::string, 255> IconTypeName;
  std::array<Text<50>, 11> RepeatUnitName;   // repeat unit of a clock line
  std::array<std::string, 12> ListTypeName;  // list categories 1..11

  bool operator==(const TextTables&) const = default;
};

// Fills every table from the messages of the project's language (env.prj.Options.LanguageBase).
// An entry the fill does not name keeps what it held. The clock program has no AIRZONE
// interface or sensor, so its fill leaves IfcName 42, IfcCode 42 and SensorTypeName 6 alone.
void FillTextTables(Env& env);

// The name of a module type (IfcName) in the project's language as it stands now, whatever
// language the tables were last filled in: the names the program gives modules itself (the
// built-in ones, those a read or a receive makes) take it, as the project's other texts do.
// Empty for a type without a name.
std::string ModuleTypeName(const Env& env, int type);

}  // namespace model

#pragma once
// The name of an audio zone or sensor as the printed lists show it: "None" for 0, the name as
// stored otherwise, without the blanks that fill its field (a name that runs right to left would
// print them before it, at its column's left). A number outside the table (only a damaged
// project has one) prints as it stands, so the reader sees what is wrong.
#include <string>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "model/Messages.h"

namespace print {

template <class Table>
std::string ZoneText(const model::Env& env, int zone, const Table& table) {
  if (zone == 0) return model::GetMsg(env, msg::NoneChoice);
  if (zone < 1 || zone > static_cast<int>(table.size())) return std::to_string(zone);
  return std::string(table[size_t(zone - 1)].Name.RightTrimmed());
}

}  // namespace print

#include "model/RecordTables.h"

#include "model/StdBoxes.h"

namespace model {

// Anything but blanks and NULs; one pass over the bytes (a set of characters to skip costs a
// search of the set for each byte, and an open checks every record's name).
bool NamedInUse(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c != ' ' && c != '\0'; });
}

std::string TableName(const TextTables& tt, const RecordTable& table) {
  if (table.kind == fnc::InputModule) return tt.ListTypeName[size_t(ListCategory::InputInterfaces)];
  if (table.kind == fnc::None) return tt.ListTypeName[size_t(ListCategory::OutputInterfaces)];
  // The motor records go by the name of their UP/DOWN function, which keys and clock lines give.
  return tt.FncName[size_t(table.kind == fnc::Motor ? fnc::MotorUpDown : table.kind)];
}

std::string NotKeptLine(const std::string& table, int first, int last) {
  std::string line = kBoxBreak + table + " " + std::to_string(first);
  if (last > first) line += " - " + std::to_string(last);
  return line;
}

std::string RecordsNotKept(const Env& env, const ModelLimits& limits) {
  std::string lines;
  ForEachRecordTable([&](const RecordTable& t, auto member) {
    if (!t.limit) return;
    const auto& table = env.prj.*member;
    // A record whose name holds nothing is free.
    int first = -1, last = -1;
    for (size_t i = size_t(t.Kept(limits, table.size())); i < table.size(); ++i)
      if (NamedInUse(table[i].Name.View())) {
        if (first < 0) first = int(i);
        last = int(i);
      }
    if (first >= 0) lines += NotKeptLine(TableName(env.tt, t), first + t.FirstNumber(), last + t.FirstNumber());
  });
  return lines;
}

}  // namespace model

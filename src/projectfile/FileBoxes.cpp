#include "projectfile/FileBoxes.h"

#include "model/StdBoxes.h"

namespace projectfile {

std::string NotKeptLine(const std::string& table, int first, int last) {
  std::string line = model::kBoxBreak + table + " " + std::to_string(first);
  if (last > first) line += " - " + std::to_string(last);
  return line;
}

bool NamedInUse(std::string_view name) { return name.find_first_not_of(std::string_view(" \0", 2)) != name.npos; }

}  // namespace projectfile

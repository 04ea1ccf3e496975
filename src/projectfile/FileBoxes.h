#pragma once
// The lines of the box that says what a file held beyond the project's tables.
#include <string>
#include <string_view>

namespace projectfile {

// A line of that box: the table's name and the number of the first record it names, with
// " - " and the number of the last when there are more.
std::string NotKeptLine(const std::string& table, int first, int last);
// Whether a record named so holds anything: a name of blanks or of zero bytes is a free record.
bool NamedInUse(std::string_view name);

}  // namespace projectfile

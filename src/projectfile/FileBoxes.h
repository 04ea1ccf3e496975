#pragma once
// The lines of the boxes that say what a file held beyond the project's tables, or what the
// project holds beyond the limits of a model.
#include <string>
#include <string_view>

#include "model/Env.h"

namespace projectfile {

// A line of that box: the table's name and the number of the first record it names, with
// " - " and the number of the last when there are more.
std::string NotKeptLine(const std::string& table, int first, int last);
// Whether a record named so holds anything: a name of blanks or of zero bytes is a free record.
bool NamedInUse(std::string_view name);

// The records of the project beyond `limits`, which a save under them stores none of (and the
// model's set-up clears the interfaces and zones among them): one line per table, with the
// numbers of the first and the last.
std::string RecordsNotKept(const model::Env& env, const model::ModelLimits& limits);

}  // namespace projectfile

#pragma once
// Tables 2, 3, 4, 5, 6 and 10: transparent, timed, fan, if-then-else, motor and process
// functions, one fixed-size record per slot of the kind's project table, free slots included.
// The names stay on the PC; a received record that is in use gets a default name.
#include "centraltables/TableImage.h"

namespace centraltables {

void BuildTransparentTable(BuildJob& job, int tableNo);
void BuildTimedFunctionTable(BuildJob& job, int tableNo);
void BuildFanTable(BuildJob& job, int tableNo);
void BuildIfThenElseTable(BuildJob& job, int tableNo);
// A run time above one byte goes as its low 8 bits, with a warning.
void BuildMotorTable(BuildJob& job, int tableNo);
void BuildProcessTable(BuildJob& job, int tableNo);

// Each returns false when a received value does not fit its field.
bool ParseTransparentTable(ParseJob& job, int tableNo);
bool ParseTimedFunctionTable(ParseJob& job, int tableNo);
bool ParseFanTable(ParseJob& job, int tableNo);
bool ParseIfThenElseTable(ParseJob& job, int tableNo);
// Every motor comes back as two relays (code 1) or a motor output (103); one with no run
// time comes back free.
bool ParseMotorTable(ParseJob& job, int tableNo);
bool ParseProcessTable(ParseJob& job, int tableNo);

}  // namespace centraltables

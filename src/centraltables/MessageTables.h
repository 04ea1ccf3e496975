#pragma once
// Tables 17 and 19: conditions (their first five rows, grouped field by field, then the five
// comparison and logic bytes) and display messages (two 16-character lines, panel, beeps).
#include "centraltables/TableImage.h"

namespace centraltables {

void BuildConditionTable(BuildJob& job, int tableNo);
void BuildDisplayMessageTable(BuildJob& job, int tableNo);

bool ParseConditionTable(ParseJob& job, int tableNo);
// A received message is named after its two lines.
bool ParseDisplayMessageTable(ParseJob& job, int tableNo);

}  // namespace centraltables

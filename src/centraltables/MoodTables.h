#pragma once
// Tables 7, 8 and 9: local moods (ten rows), timed local moods (ten rows with delays) and
// general moods (a level for every relay and dimmer output and five rows).
#include "centraltables/TableImage.h"

namespace centraltables {

void BuildLocalMoodTable(BuildJob& job, int tableNo);
void BuildTimedLocalMoodTable(BuildJob& job, int tableNo);
// Relays travel as two bit masks (uncoupled, on); any level other than off and uncoupled is on.
void BuildGeneralMoodTable(BuildJob& job, int tableNo);

bool ParseLocalMoodTable(ParseJob& job, int tableNo);
bool ParseTimedLocalMoodTable(ParseJob& job, int tableNo);
// All twenty general moods come back named.
bool ParseGeneralMoodTable(ParseJob& job, int tableNo);

}  // namespace centraltables

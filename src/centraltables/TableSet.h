#pragma once
// The drivers over the whole set of tables: building every table from the project before a
// send, and rebuilding the project from the tables a receive brought back.
#include "centraltables/Diagnostics.h"
#include "centraltables/TableBlock.h"
#include "centraltables/TableImage.h"
#include "model/Env.h"
#include "platform/Locale.h"

namespace centraltables {

// Builds tables 0..22 in order, all but the clock table 18, into blocks that ClearTableBlocks
// has zeroed. A value that does not fit its table is an error in the result: the transfer sends
// nothing while there is one. The lux texts take the locale's decimal separator and the LCD
// banner the clock's date; without them, the user's settings and the system clock.
Diagnostics BuildAllTables(const model::Env& env, TableBlocks& blocks, const platform::Locale& locale,
                           const platform::WallClock& clock);
Diagnostics BuildAllTables(const model::Env& env, TableBlocks& blocks);

// Parses tables 20, 0, 2..12, 15, 16, 17 and 19, in that order, into job.prj(), and stops at
// the first table that does not parse. Result: that table's number, or -1 when all parsed.
int ParseAllTables(ParseJob& job);

struct ReceiveReport {
  bool Applied = false;  // the project was replaced
  Diagnostics Diags;     // warnings, and the error of the table that did not parse
};

// Rebuilds the project from the received blocks: a new project of the same model (file name,
// file version and model kept) with every table parsed into it and every flag and room named.
// Only when all tables parse does it replace env.prj; otherwise the project stays as it was.
// `room`: where the current project waits while the tables parse, for a caller that applies
// tables again and again (nullptr: the call takes its own).
ReceiveReport ApplyReceivedTables(model::Env& env, const TableBlocks& blocks, model::Project* room = nullptr);

}  // namespace centraltables

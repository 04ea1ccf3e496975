#pragma once
// The clock program's exchange with the central unit: only table 18, the clock table, goes
// either way. Sending builds the table from the clock lines before it connects; receiving
// replaces the clock lines once the table is in.
#include <cstdint>

#include "clock/ClkLine.h"
#include "link/Transfer.h"
#include "platform/Locale.h"

namespace clk {

inline constexpr int kClockTableNo = 18;

// `clocks`: the clock box is checked; without it only the connection and the ending are run.
// `timeSet`: the PC's date and time go with the table. 0 on success (the port closed), else
// the result for comm::EndFailedTransfer (comm::result::Stopped once a box has said why nothing
// was sent).
uint16_t RunClkTransmit(comm::TransferJob& job, ClkLineTable& lines, const platform::WallClock& clock, bool clocks,
                        bool timeSet);
// 0 on success: the lines were read from the table received (when `clocks`), the port closed.
// A failed receive leaves the lines as they were; so does a table that does not fit this model,
// refused with a box (comm::result::Stopped).
uint16_t RunClkReceive(comm::TransferJob& job, ClkLineTable& lines, const platform::WallClock& clock, bool clocks);

}  // namespace clk

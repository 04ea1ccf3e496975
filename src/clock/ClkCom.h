#pragma once
// The clock program's side of the transfer dialog: its send and receive commands over the
// clock lines, and Communication > Transmit and Receive on the port the settings name.
#include <QWidget>

#include "clock/ClockContext.h"
#include "link/FrmCom.h"

namespace clk {

// The dialog's clock commands: a send with the clock box also keeps the time box as "TimeSet".
comm::ClockTransferCommands ClockTransferCommandsFor(ClockContext& ctx);

// Shows the transfer dialog in "CLKTRANS" (send) or "CLKRCV" mode.
void ShowClockTransfer(ClockContext& ctx, QWidget* parent, bool send);

}  // namespace clk

/*
 * Connects the clock program's state to the generic transfer dialog. The commands capture the
 * context by reference, so they are usable only while it lives; ShowClockTransfer opens the dialog
 * on the settings port.
 */
#include "clock/ClkCom.h"

#include "clock/ClkTransfer.h"

namespace clk {

comm::ClockTransferCommands ClockTransferCommandsFor(ClockContext& ctx) {
  comm::ClockTransferCommands c;
  c.timeSet = ctx.TimeSet != 0;
  c.send = [&ctx](comm::TransferJob& job, bool clocks, bool timeSet) {
    if (clocks) ctx.TimeSet = timeSet ? 1 : 0;  // kept even when the connection then fails
    return RunClkTransmit(job, ctx.state.ClkLines, ctx.Clock(), clocks, timeSet);
  };
  c.receive = [&ctx](comm::TransferJob& job, bool clocks) {
    return RunClkReceive(job, ctx.state.ClkLines, ctx.Clock(), clocks);
  };
  return c;
}

void ShowClockTransfer(ClockContext& ctx, QWidget* parent, bool send) {
  // Without a working-directory object the current directory is used.
  comm::ShowTransferOnSettingsPort(ctx.env, ctx.settingsPath, ctx.wd ? ctx.wd->Get() : ".",
                                   send ? "CLKTRANS" : "CLKRCV", parent, ClockTransferCommandsFor(ctx));
}

}  // namespace clk

/*
 * Builds the clock-line dialog's captions: its title, four labels, the five table options and the
 * OK and Cancel buttons, each looked up through the environment's messages.
 */
#include "clock/FrmClkEditCaptions.h"

#include "model/Messages.h"
#include "model/MessageRanges.h"

namespace clk::clkedit {

ui::FormCaptions<FrmClkEdit> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmClkEdit> b(env);
  b.Title(msg::ClocklineAddEdit).Msg(LblTabel, msg::ClockTable).Msg(LblTijd, msg::Time);
  b.Msg(LblDate, msg::ReferenceDate).Msg(LblRepeat, msg::RepeatEvery);
  // Option k takes the k-th message of the clock-table range, so the five options follow that
  // range's order.
  for (int k = 0; k < 5; ++k) b.Text(OptTabel[k], model::GetMsg(env, model::msgrange::ClockTableOptions.Nth(k)));
  b.Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace clk::clkedit

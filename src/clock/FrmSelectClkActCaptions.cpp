#include "clock/FrmSelectClkActCaptions.h"

namespace clk::selectclkact {

ui::FormCaptions<FrmSelectClkAct> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmSelectClkAct> b(env);
  b.Msg(cmdOpenF, msg::ReadClocksFromFile).Msg(CmdLoad[0], msg::GetClocksFromMemoryOfQzbCentral);
  b.Msg(CmdNew[1], msg::StartWithEmptyTable);
  // The frame and Cancel of the legacy kept their English design captions in every language.
  b.Msg(fraSelectA, msg::SelectClockAction).Msg(CmdCancel, msg::CancelClockAction);
  return b.Take();
}

}  // namespace clk::selectclkact

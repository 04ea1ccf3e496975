/*
 * Builds the start dialog's captions; each new-system button reads the New message, then ": ",
 * then its model's system name.
 */
#include "app/FrmSelectActCaptions.h"

#include "model/MessageSigns.h"
#include "ui/ModelNames.h"

namespace app::selectact {

ui::FormCaptions<FrmSelectAct> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmSelectAct> b(env);
  b.Msg(fraSelectA, msg::SelectAction, ":");
  for (int k : ui::kModelElements)
    b.Text(CmdNewSystem[k], model::GetMsgWith(env, msg::New, ": ") + ui::SystemNameOf(env, k));
  b.Msg(cmdOpenF, msg::OpenFile).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace app::selectact

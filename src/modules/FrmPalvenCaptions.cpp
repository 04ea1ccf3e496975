/*
 * Builds the touch-screen editor's captions: the window title, the two check boxes, OK and Cancel,
 * for every kind alike.
 */
#include "modules/FrmPalvenCaptions.h"

namespace modules::palven {

ui::FormCaptions<FrmPalven> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmPalven> b(env);
  b.Title(msg::EditScreen).Msg(ChkPW, msg::PasswordSecurity).Msg(ChkSel, msg::ShowSelectedOnly);
  b.Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace modules::palven

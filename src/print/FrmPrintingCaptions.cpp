/*
 * The title and the label both show the Printing message, the label followed by " ...".
 */
#include "print/FrmPrintingCaptions.h"

namespace print::printing {

ui::FormCaptions<FrmPrinting> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmPrinting> b(env);
  b.Title(msg::Printing).Msg(LblPrint, msg::Printing, " ...").Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace print::printing

/*
 * Builds the condition editor's captions: title, OK, Cancel, name label and both frames; the kind
 * argument is not used.
 */
#include "editors/FrmCondCaptions.h"

namespace editors::cond {

ui::FormCaptions<FrmCond> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmCond> b(env);
  b.Title(msg::Condition).Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel).Msg(LblName, msg::Name);
  b.Msg(fraFormule, msg::Formula);
  b.Msg(fraShema, msg::SchematicImplementation, ":");
  return b.Take();
}

}  // namespace editors::cond

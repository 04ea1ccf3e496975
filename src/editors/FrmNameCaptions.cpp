/*
 * Builds the flag editor's captions. Only a flag or an unconnected kind sets a title; any other
 * kind keeps the window's designed title.
 */
#include "editors/FrmNameCaptions.h"

#include "model/Codes.h"

namespace editors::flagname {

ui::FormCaptions<FrmName> Captions(const model::Env& env, std::optional<int> kind) {
  namespace fnc = model::fnc;
  ui::Captions<FrmName> b(env);
  if (kind == fnc::Flag) b.Title(msg::DefineFlags, ":");
  if (kind == fnc::None) b.Title(msg::NotConnected);
  b.Msg(fraName, msg::Name, ":").Msg(LblOutpName, msg::Name).Msg(LblRoom, msg::Room);
  b.Msg(LblLoad, msg::Icon).Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace editors::flagname

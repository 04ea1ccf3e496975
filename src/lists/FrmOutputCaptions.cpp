/*
 * Builds the output-module editor's captions: the window title and the texts of its frames, column
 * heads, option labels, tab and buttons, all taken from messages; the kind argument is not used.
 */
#include "lists/FrmOutputCaptions.h"

namespace lists::output {

ui::FormCaptions<FrmOutput> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmOutput> b(env);
  b.Title(msg::DefineOutput);
  b.Msg(FraAddress, msg::InterfaceAddress, ":").Msg(fraName, msg::Name).Msg(FraTypes, msg::TypeOutput, ":");
  b.Msg(FraNameOut, msg::NameOutputs);
  b.Msg(LblOutpName, msg::Name).Msg(LblRoom, msg::Room).Msg(LblLoad, msg::Icon);
  b.Msg(LblPower, msg::OutputPower, ":").Msg(LblPulse, msg::PulseTime).Msg(TabOut, msg::Option);
  b.Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace lists::output

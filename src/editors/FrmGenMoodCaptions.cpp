/*
 * Builds the general mood editor's captions: the buttons, the name frame's labels, the title, the
 * three page captions and the Uncoupled box on both level pages.
 */
#include "editors/FrmGenMoodCaptions.h"

#include "model/Messages.h"

namespace editors::genmood {

ui::FormCaptions<FrmGenMood> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmGenMood> b(env);
  b.Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel).Msg(fraFunction, msg::NameFunction, ":");
  b.Msg(LblRoom, msg::Room);
  b.Msg(LblLoad, msg::Icon).Msg(LblOutpName, msg::Name).Title(msg::DefineGeneralMoodFunction);
  b.Tab(fraOutput, 0, model::GetMsg(env, msg::Relays)).Tab(fraOutput, 1, model::GetMsg(env, msg::Dimmers));
  b.Tab(fraOutput, 2, model::GetMsg(env, msg::ExtraFunctions));
  // Set 0 is the relays' page and set 1 the dimmers' page, and each has its own Uncoupled box.
  for (int set : {0, 1}) b.Msg(chkUncoupled[set], msg::Uncoupled);
  return b.Take();
}

}  // namespace editors::genmood

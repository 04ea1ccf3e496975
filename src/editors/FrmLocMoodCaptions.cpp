/*
 * Builds the local mood editor's captions. The title and the toggle box's caption follow the kind:
 * Toggle for a local mood, Repeat for a timed one. Any other kind keeps the designed title and
 * toggle caption.
 */
#include "editors/FrmLocMoodCaptions.h"

#include "model/Codes.h"

namespace editors::locmood {

ui::FormCaptions<FrmLocMood> Captions(const model::Env& env, std::optional<int> kind) {
  namespace fnc = model::fnc;
  ui::Captions<FrmLocMood> b(env);
  b.Msg(CmdOK, msg::Ok)
      .Msg(CmdCancel, msg::Cancel)
      .Msg(fraOutput, msg::SelectOutput, ":")
      .Msg(fraName, msg::NameFunction, ":");
  b.Msg(LblRoom, msg::Room).Msg(LblLoad, msg::Icon).Msg(LblOutpName, msg::Name);
  if (kind == fnc::LocalMood) b.Title(msg::DefineLocalMoodFunction).Msg(chkToggle, msg::Toggle);
  if (kind == fnc::TimedLocalMood) b.Title(msg::DefineTimedLocalMoodFunction).Msg(chkToggle, msg::Repeat);
  return b.Take();
}

}  // namespace editors::locmood

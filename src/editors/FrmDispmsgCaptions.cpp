/*
 * Builds the display message editor's captions: title, buttons, the name frame from Function and
 * Name with a colon, the data frame, the numbered line labels, both alarm options and the beeps
 * label.
 */
#include "editors/DispmsgEditor.h"

#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace editors::dispmsg {

ui::FormCaptions<DispmsgView> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<DispmsgView> b(env);
  b.Title(msg::MessagesAndAlarms).Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  b.Text(fraName, model::GetMsg(env, msg::Function) + " " + model::GetMsgWith(env, msg::Name, ":"));
  b.Msg(fraFormule, msg::Data, ":");
  // LblLine is indexed 1 and 2, as the form places it.
  for (int i : {1, 2})
    b.Text(LblLine[i], model::WithSign(env, model::GetMsg(env, msg::Line) + " " + std::to_string(i), ":"));
  b.Msg(OptAlarm[0], msg::AlarmOnAllLcdInterfaces);
  b.Msg(OptAlarm[1], msg::MessageOnInterface, ":");
  b.Msg(LblBeeps, msg::NumberOfBeeps, ":");
  return b.Take();
}

}  // namespace editors::dispmsg

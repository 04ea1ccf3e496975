/*
 * Builds the list window's captions from the project's message texts: fixed captions for the
 * labels and buttons, then a title and list-frame caption chosen by the list mode.
 */
#include "lists/FrmListCaptions.h"

#include "model/Messages.h"
#include "ui/ListModes.h"

namespace lists::listwindow {

ui::FormCaptions<FrmList> Captions(const model::Env& env, std::optional<int> mode) {
  ui::Captions<FrmList> b(env);
  b.Msg(lblGroup, msg::TypeOfList, ":").Msg(cmdListOK, msg::Ok).Msg(cmdListNew, msg::New);
  b.Msg(cmdListEdit, msg::Edit);
  b.Msg(cmdListCopy, msg::CopyItem).Msg(cmdListDelete, msg::Delete).Msg(FraTest, msg::TestOnLine);
  b.Msg(CmdFncOn, msg::SwitchOn).Msg(LblFncState, msg::MoodLevel);
  // Functions and rooms compose their title from this word, a space and the plural name, while
  // outputs and interfaces each use one whole title message.
  const std::string list = model::GetMsg(env, msg::List) + " ";
  // An absent mode counts as 0; a mode no case matches sets neither the title nor the list frame's
  // caption.
  switch (mode.value_or(0)) {
    case ui::listmode::Outputs: b.Title(msg::ListOutputs); break;
    case ui::listmode::Interfaces: b.Title(msg::ListInterfaces).Msg(fraListSelect, msg::SelectInterface, ":"); break;
    case ui::listmode::Functions:
      b.Title(list + model::GetMsg(env, msg::Functions)).Msg(fraListSelect, msg::SelectFunction, ":");
      break;
    case ui::listmode::Rooms:
      b.Title(list + model::GetMsg(env, msg::Rooms)).Msg(fraListSelect, msg::Select, ":");
      break;
    default: break;
  }
  return b.Take();
}

}  // namespace lists::listwindow

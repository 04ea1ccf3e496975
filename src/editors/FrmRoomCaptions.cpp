#include "editors/FrmRoomCaptions.h"

namespace editors::room {

ui::FormCaptions<FrmRoom> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmRoom> b(env);
  b.Title(msg::DefineRoom).Msg(fraName, msg::Name, ":").Msg(FraData, msg::Data);
  b.Msg(LblAudio, msg::InterfaceAudioZone, ":");
  b.Msg(LblSens, msg::SensorZone, ":").Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace editors::room

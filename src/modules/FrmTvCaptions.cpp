/*
 * Builds the preset editor's captions from language messages: the title, OK and Cancel, the three
 * tab titles in TV, radio, doors order, and the field and frame labels.
 */
#include "modules/FrmTvCaptions.h"

#include "model/Messages.h"

namespace modules::tv {

ui::FormCaptions<FrmTv> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmTv> b(env);
  b.Title(msg::EditTvRadioAndCameras).Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  b.Tab(TabTV, 0, model::GetMsg(env, msg::Tv)).Tab(TabTV, 1, model::GetMsg(env, msg::Radio));
  b.Tab(TabTV, 2, model::GetMsg(env, msg::Doors));
  b.Msg(LblFreq, msg::Frequency).Msg(LblChan, msg::Channel).Msg(FraDoorFnc, msg::DoorFunction);
  b.Msg(LblDoorDTMF, msg::DtmfDoorCode);
  // The frequency frame's caption is composed here: PALVEN followed by the frequency message.
  b.Msg(LblTalkDTMF, msg::DtmfTalkCode).Text(FrmFreq, "PALVEN " + model::GetMsg(env, msg::Frequency));
  b.Msg(FrmDTMF, msg::PalvenDtmfCodes);
  return b.Take();
}

}  // namespace modules::tv

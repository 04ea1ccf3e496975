/*
 * Builds the transfer dialog's captions from the environment's messages: the title, the buttons,
 * both frames and the check boxes, with a colon after the progress label and the port frame's
 * caption.
 */
#include "link/FrmComCaptions.h"

namespace comm::frmcom {

ui::FormCaptions<FrmCom> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmCom> b(env);
  b.Title(msg::Communication).Msg(cmdSendOK, msg::Ok).Msg(cmdSendCancel, msg::Cancel);
  b.Msg(lblProgress, msg::Progress, ":");
  b.Msg(FraCom, msg::SelectBaudrateAndPort, ":").Msg(ChkModem, msg::ConnectedWithModem);
  b.Msg(ChkTimeSet, msg::UpdateTimeInQzbCentralFromPc).Msg(CmdRcv, msg::Receive);
  b.Msg(FraTables, msg::TablesToSend).Msg(ChkAll, msg::CentralUnit).Msg(ChkPalven, msg::Displays);
  b.Msg(ChkClocks, msg::Clocks);
  b.Msg(ComWebSrv, msg::CreateWebSrvTxtFile);
  return b.Take();
}

}  // namespace comm::frmcom

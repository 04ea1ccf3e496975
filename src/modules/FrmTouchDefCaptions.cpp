/*
 * Builds the caption table of the input-module editor from the environment's messages. Most labels
 * and frames get a trailing colon, while check boxes and buttons get none. The preset tab strip
 * receives three tab titles.
 */
#include "modules/TouchDefView.h"

#include "model/Messages.h"
#include "model/MessageRanges.h"

namespace modules::touchdef {

ui::FormCaptions<TouchDefView> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<TouchDefView> b(env);
  b.Title(msg::DefineInterfaceFunction).Msg(fraTPdata, msg::InterfaceData, ":");
  b.Msg(LblName, msg::Name, ":").Msg(LblAddress, msg::InterfaceAddress, ":");
  b.Msg(ChkIR, msg::MainIrEnable).Msg(LblAudiozone, msg::InterfaceAudioZone, ":");
  b.Msg(LblTempZone, msg::SensorZone, ":").Msg(LblCentral, msg::LcdCentralUnit, ":");
  b.Msg(FraTypes, msg::TypeInterface, ":").Msg(FrmButton, msg::Button, ":");
  b.Msg(ChkFuncRC, msg::EnableRemoteControl).Msg(ChkFuncBut, msg::EnableButtonControl);
  b.Msg(ChkInvert, msg::InputInverted).Msg(ChkBiStable, msg::EdgeTriggered);
  b.Msg(FrmEngraving, msg::EngravingLabel, ":").Msg(LblSensorName, msg::SensorName, ":");
  b.Msg(LblSensorType, msg::SensorType, ":").Msg(LblCompensatie, msg::Compensation, ":");
  b.Msg(LblAudName, msg::InterfaceAudioZone, ":");
  b.Msg(FrmAudExtra, msg::ExtraOptions).Msg(LblAudSystem, msg::SystemNumber, ":").Msg(CmdOK, msg::Ok);
  b.Msg(CmdCancel, msg::Cancel);
  b.Msg(LblFonva, msg::IdCode, ":").Msg(LblSecName, msg::SecurityZoneName, ":");
  b.Msg(LblSecNr, msg::GalaxyZoneNumber, ":").Msg(CmdPalven, msg::CustomizeThisScreen);
  b.Msg(FrmSensProp, msg::Properties);
  // Tabs 0 and 1 take the first two messages of the heating/cooling range, and tab 2 takes the
  // light message instead.
  for (int tab : {0, 1, 2})
    b.Tab(TabPreset, tab, model::GetMsg(env, tab == 2 ? msg::Light : model::msgrange::HeatingCoolingTabs.Nth(tab)));
  // Both arrangement labels read the same message.
  for (int i : {0, 1}) b.Msg(LblRegel[i], msg::Arrangement);
  return b.Take();
}

}  // namespace modules::touchdef

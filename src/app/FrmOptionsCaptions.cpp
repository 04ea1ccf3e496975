/*
 * Builds the options dialog's caption table: the title, five tab names, and the texts of frames,
 * labels, check boxes, option buttons and buttons, plus one tooltip, each looked up by message id
 * in the environment's language. A ui::Captions builder gathers the entries through chained calls,
 * and Take hands over the finished table.
 */
#include "app/OptionsDialog.h"

#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"
#include "ui/ModelNames.h"

namespace app::options {

ui::FormCaptions<OptionsView> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<OptionsView> b(env);
  // The OK button is captioned with the Close message, not an OK text.
  b.Title(msg::Options).Msg(CmdOK, msg::Close).Msg(CmdCancel, msg::Cancel);
  // Tabs are numbered in the order listed: SystemSetup is tab 0 and LocalSettings tab 4.
  int tab = 0;
  for (msg::Id n : {msg::SystemSetup, msg::Option, msg::Sensor, msg::Communication, msg::LocalSettings})
    b.Tab(TabOption, tab++, model::GetMsg(env, n));
  // Only indexes 1 and 2 of the user frames and labels get captions: 1 is the principal site, 2
  // the installer.
  for (int i : {1, 2}) {
    b.Msg(FraUser[i], i == 1 ? msg::PrincipalSite : msg::Installer, ":");
    b.Msg(LblName[i], msg::Name, ":").Msg(LblAddress[i], msg::Address, ":");
  }
  b.Msg(FraSystem, msg::System, ":");
  // The model option buttons take the system names as plain text rather than through a message id.
  for (int k : ui::kModelElements) b.Text(OptSystem[k], ui::SystemNameOf(env, k));
  b.Msg(FraLanguage, msg::Language, ":").Msg(FraSpecial, msg::Specials, ":").Msg(LblDelay, msg::RelaysDelay, ":");
  b.Msg(LblLongPress[0], msg::InterfacesBusLongPress).Msg(LblLongPress[1], msg::DirectInputsLongPress);
  b.Msg(FraSocial, msg::ServiceOptions).Msg(LblActieDelay, msg::NoActionTimer);
  b.Msg(LblService, msg::NoActionAlarm).Msg(FraWorkdays, msg::Workdays, ":");
  // Box i takes the i-th entry of the Weekdays range, so ChkWorkday[3] shows the fourth weekday
  // name.
  for (int i = 0; i < 7; ++i) b.Msg(ChkWorkday[i], model::msgrange::Weekdays.Nth(i));
  b.Msg(CmdNewStart, msg::New).Msg(CmdEditStart, msg::Edit).Msg(CmdNewService, msg::New);
  b.Msg(CmdEditService, msg::Edit);
  b.Msg(LblStart, msg::AutomaticStartFunction).Msg(ChkSummerAuto, msg::AutomaticallyAdjustClockForDaylightSaving);
  b.Msg(FraTemp, msg::Temperatures).Msg(LblHeat, msg::TypeOfHeatingSystem, ":");
  b.Msg(LblCool, msg::TypeOfCoolingSystemAirConditioning, ":").Msg(LblDeltaWarmCool, msg::DeltaHeatCool, ":");
  b.Msg(LblFreeze, msg::FrostProtectionTemperature, ":").Msg(LblAnalog, msg::TemperaturePer10VoltOr100PercentTime);
  b.Msg(FraOther, msg::Other);
  b.Msg(LblLight, msg::HysteresisLightSensor, ":").Msg(LblHum, msg::HysteresisHumiditySensor, ":");
  b.Msg(FraCom, msg::SelectBaudrateAndPort, ":").Msg(ChkModem, msg::ConnectedWithModem);
  b.Msg(FraModem, msg::Modem).Msg(LblModem, msg::ModemType).Msg(LblInitString, msg::InitString);
  b.Msg(LblTelNr, msg::TelephoneNumber);
  b.Msg(ChkCallBack, msg::CallBackNecessary).Msg(LblCallBack, msg::CallbackNumber);
  b.Msg(CmdPrgModem, msg::ProgramModemOfQzbCentralUnit).Msg(FraSort, msg::SortingOfTheLists);
  // The password field gets a tooltip only, with no caption of its own.
  b.Msg(LblPassword, msg::AccessPassword).Tip(TxtPassword, msg::AccessPasswordOfTheModem);
  b.Msg(OptNone, msg::NoSortingDisplayListInNumericalOrder).Msg(OptRoom, msg::SortByRoomNumberIconAndName);
  b.Msg(OptIcon, msg::SortByIconRoomNumberAndName).Msg(CmdScreens, msg::TvRadioAndCameraSettings);
  b.Msg(LblScreens, msg::PresetsNeedATouchScreenToBeEdited);
  return b.Take();
}

}  // namespace app::options

/*
 * Builds, for a window named by the caller, the ordered list of captions, tooltips and toolbar
 * pictures its controls get in the current language. WindowCaptions looks the name up in kBranches
 * and runs that window's fill function on a Branch. The Branch fetches each text from the message
 * tables of the Env it holds and appends one Caption per call; Take then hands the finished list
 * back. Every fill function receives an optional kind, which only the editors shared by several
 * kinds read, to pick their title and frames. A window with no branch gets an empty list.
 */
#include "ui/WindowCaptions.h"

#include "messages/MessageIds.h"
#include "ui/ListModes.h"
#include "ui/ModelNames.h"
#include "model/Codes.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/Models.h"

namespace ui {
namespace {

namespace fnc = model::fnc;

// The models that have a button, a menu item or an option of their own (not the educational one).
namespace sm = model::sysmodel;
// Each entry is both a model number and the element index of the control array it labels, so
// OptSystem, CmdNewSystem and MnuFileNewNew elements are addressed by model number rather than by
// 0 to 3; adding a model here adds one element to each of those three lists.
constexpr int kModelElements[] = {sm::Vortane, sm::Miralex, sm::Nuvelo, sm::Tarsen};

// A toolbar button and its text.
struct ButtonText {
  // The toolbar button number, stored as the Caption index.
  int button;
  msg::Id text;
};

// Collects the captions of one window in the order they are added; every adder returns the Branch,
// so calls chain. It holds a reference to the Env, so it must not outlive it, and it serves one
// window only, since Take moves the list out.
class Branch {
 public:
  explicit Branch(const model::Env& env) : env_(env) {}
  // A plain control (index -1) captioned with a message; the suffix, such as ":", is handed to
  // GetMsgWith together with the message rather than appended here.
  Branch& Msg(const char* control, msg::Id message, const std::string& suffix = {}) {
    return Text(control, -1, model::GetMsgWith(env_, message, suffix));
  }
  // Stores the text as given, for captions built from several messages or taken from the project
  // rather than from the message tables.
  Branch& Text(const char* control, int index, std::string text) {
    out_.push_back({control, index, CaptionPart::Text, std::move(text)});
    return *this;
  }
  // Adds a tooltip entry, separate from the control's caption, so one control can get both a Text
  // and a ToolTip entry.
  Branch& Tip(const char* control, int index, msg::Id message) {
    out_.push_back({control, index, CaptionPart::ToolTip, model::GetMsg(env_, message)});
    return *this;
  }
  Branch& TipText(const char* control, int index, std::string text) {
    out_.push_back({control, index, CaptionPart::ToolTip, std::move(text)});
    return *this;
  }
  // An Image entry carries no text; `image` is the picture number in the window's image list,
  // while the button number goes in `index`.
  Branch& Image(const char* control, int index, int image) {
    out_.push_back({control, index, CaptionPart::Image, {}, image});
    return *this;
  }
  const model::Env& env() const { return env_; }
  // Moves the list out; the vector left behind is moved-from, so a second call has no defined
  // content to return.
  std::vector<Caption> Take() { return std::move(out_); }

 private:
  const model::Env& env_;
  std::vector<Caption> out_;
};

void FrmOptions(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  auto msg = [&](msg::Id n, const char* suffix = "") { return model::GetMsgWith(env, n, suffix); };
  b.Text(kWindowTitle, -1, msg(msg::Options)).Msg("CmdOK", msg::Close).Msg("CmdCancel", msg::Cancel);
  // TabOption elements are numbered 0 to 4 in the order of the list below, so reordering that list
  // moves the captions onto other tabs.
  int tab = 0;
  for (msg::Id n : {msg::SystemSetup, msg::Option, msg::Sensor, msg::Communication, msg::LocalSettings})
    b.Text("TabOption", tab++, msg(n));
  // Element 1 of FraUser, LblName and LblAddress belongs to the principal site and element 2 to
  // the installer; both get the same Name and Address labels.
  for (int i : {1, 2}) {
    b.Text("FraUser", i, msg(i == 1 ? msg::PrincipalSite : msg::Installer, ":"));
    b.Text("LblName", i, msg(msg::Name, ":")).Text("LblAddress", i, msg(msg::Address, ":"));
  }
  b.Msg("FraSystem", msg::System, ":");
  // Each model's radio button shows the model name from SystemNameOf, addressed by model number.
  for (int k : kModelElements) b.Text("OptSystem", k, SystemNameOf(env, k));
  b.Msg("FraLanguage", msg::Language, ":").Msg("FraSpecial", msg::Specials, ":").Msg("LblDelay", msg::RelaysDelay, ":");
  b.Text("LblLongPress", 0, msg(msg::InterfacesBusLongPress)).Text("LblLongPress", 1, msg(msg::DirectInputsLongPress));
  b.Msg("FraSocial", msg::ServiceOptions).Msg("LblActieDelay", msg::NoActionTimer);
  b.Msg("LblService", msg::NoActionAlarm).Msg("FraWorkdays", msg::Workdays, ":");
  // Seven checkboxes, elements 0 to 6, each captioned from msg::Nth over Monday to Sunday with
  // index i.
  for (int i = 0; i < 7; ++i) b.Text("ChkWorkday", i, msg(msg::Nth(msg::Monday, msg::Sunday, i)));
  b.Msg("CmdNewStart", msg::New).Msg("CmdEditStart", msg::Edit).Msg("CmdNewService", msg::New);
  b.Msg("CmdEditService", msg::Edit);
  b.Msg("LblStart", msg::AutomaticStartFunction).Msg("ChkSummerAuto", msg::AutomaticalllyAdjustClock);
  b.Msg("FraTemp", msg::Temperatures).Msg("LblHeat", msg::TypeOfHeatingSystem, ":");
  b.Msg("LblCool", msg::TypeOfCoolingSystemAirConditioning, ":").Msg("LblDeltaWarmCool", msg::DeltaHeatCool, ":");
  b.Msg("LblFreeze", msg::FrostProtectionTemp, ":").Msg("LblAnalog", msg::Temperture10VoltOr100Percent);
  b.Msg("FraOther", msg::Other);
  b.Msg("LblLight", msg::HysteresisLightSensor, ":").Msg("LblHum", msg::HysteresisHumiditySensor, ":");
  b.Msg("FraCom", msg::SelectBaudrateAndPort, ":").Msg("ChkModem", msg::ConnectedWithModem);
  b.Msg("FraModem", msg::Modem).Msg("LblModem", msg::ModemType).Msg("LblInitString", msg::InitString);
  b.Msg("LblTelNr", msg::TelephoneNbr);
  b.Msg("ChkCallBack", msg::CallBackNecessary).Msg("LblCallBack", msg::CallbackNumber);
  b.Msg("CmdPrgModem", msg::ProgramModemOfQzbCentral).Msg("FraSort", msg::SortingOfTheLists);
  // The password box gets a tooltip only, no caption.
  b.Msg("LblPassword", msg::AccessPassword).Tip("TxtPassword", -1, msg::AccessPasswordOfTheModem);
  b.Msg("OptNone", msg::NoSortingDisplayListInNumerical).Msg("OptRoom", msg::SortByRoomNumberIconAndName);
  b.Msg("OptIcon", msg::SortByIconRoomNumberAndName).Msg("CmdScreens", msg::TvRadioAndCameraSettings);
  b.Msg("LblScreens", msg::TheTvRadioAndDoorPresetsAreStoredWithTheTouchScreensAdd);
}

void FrmSelectAct(Branch& b, std::optional<int>) {
  b.Msg("fraSelectA", msg::SelectAction, ":");
  for (int k : kModelElements)
    b.Text("CmdNewSystem", k, model::GetMsgWith(b.env(), msg::New, ": ") + SystemNameOf(b.env(), k));
  b.Msg("cmdOpenF", msg::OpenFile).Msg("CmdCancel", msg::Cancel);
}

void FrmPrint(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::PrintVadurudaFile).Msg("FraPrint", msg::SelectItemsToPrint);
  b.Msg("LblOutput", msg::Outputs_202, ":");
  const msg::Id out[] = {msg::Outputs, msg::ListRelays, msg::ListDimmers, msg::ListNotConnected};
  // Elements 1 to 4 of ChkOut, hence out[i - 1]: element 1 gets Outputs and element 4
  // ListNotConnected.
  for (int i = 1; i <= 4; ++i) b.Text("ChkOut", i, model::GetMsg(b.env(), out[i - 1]));
  b.Msg("LblInput", msg::Interfaces, ":");
  b.Text("ChkInt", 1, model::GetMsg(b.env(), msg::InputsAndOthers));
  b.Text("ChkInt", 2, model::GetMsg(b.env(), msg::InterfaceData));
  b.Msg("LblFunction", msg::Functions, ":");
  // Each number is both the ChkFnc element and the index into the project's function names
  // tt.FncName, so the checkbox of function k shows that function's own name; the entries come in
  // the order listed, not in element order.
  for (int k : {5, 6, 7, 8, 9, 10, 11, 54, 60, 3, 4, 15}) b.Text("ChkFnc", k, b.env().tt.FncName[size_t(k)]);
  b.Msg("ChkOption", msg::Option).Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmPrinting(Branch& b, std::optional<int>) {
  // The progress label repeats the Printing message with " ..." as its suffix.
  b.Msg(kWindowTitle, msg::Printing).Msg("LblPrint", msg::Printing, " ...").Msg("CmdCancel", msg::Cancel);
}

void FrmTramelo(Branch& b, std::optional<int>) {
  b.Msg("MnuFile", msg::File).Msg("MnuFileNew", msg::New_601);
  for (int k : kModelElements) b.Text("MnuFileNewNew", k, SystemNameOf(b.env(), k));
  b.Msg("MnuFileOpen", msg::Open).Msg("MnuFileSave", msg::Save).Msg("MnuFileSaveAs", msg::SaveAs);
  b.Msg("MnuFilePrint", msg::Print);
  b.Msg("MnuFilePrinterSetup", msg::PrinterSetup).Msg("MnuFileExit", msg::Exit);
  b.Msg("MnuEdit", msg::Edit).Msg("MnuEditOutput", msg::Outputs).Msg("MnuEditTouchpanel", msg::InputsAndOthers);
  b.Msg("MnuEditFnc", msg::Functions);
  b.Msg("MnuEditRooms", msg::Rooms);
  b.Msg("MnuCommunication", msg::Communication).Msg("MnuCommunicationTransmit", msg::Transmit);
  b.Msg("MnuOptions", msg::Extra).Msg("MnuOptionsOptions", msg::Options_618).Msg("View", msg::HierarchicList);
  b.Msg("MnuHelp", msg::Help).Msg("MnuHelpIndex", msg::Index).Msg("MnuHelpAbout", msg::Info);
  // Button 1's tip names the model; the screen information sets it.
  static const ButtonText tips[] = {
      {2, msg::Open},      {3, msg::Save},  {4, msg::Print},     {7, msg::Outputs},      {8, msg::InputsAndOthers},
      {9, msg::Functions}, {6, msg::Rooms}, {11, msg::Transmit}, {13, msg::Options_618}, {14, msg::HierarchicList}};
  // Buttons 5, 10 and 12 appear in neither this list nor the picture list, so this window gives
  // them no tip and no picture.
  for (const auto& [button, message] : tips) b.Tip("Tlb", button, message);
  // Pairs of button and picture: 1 to 4, 11, 13 and 14 show their own number, but button 7 shows
  // picture 6, 8 shows 7, 9 shows 8 and button 6 shows 9.
  static const int images[][2] = {{1, 1}, {2, 2}, {3, 3},   {4, 4},   {7, 6},  {8, 7},
                                  {9, 8}, {6, 9}, {11, 11}, {13, 13}, {14, 14}};
  for (const auto& [button, image] : images) b.Image("Tlb", button, image);
}

void FrmKlokken(Branch& b, std::optional<int>) {
  b.Msg("mmuFile", msg::File).Msg("mmuFileOpenVUV", msg::ReadTrameloFile).Msg("mmuFileNew", msg::New_601);
  b.Msg("mmuFileOpenCLK", msg::Open);
  b.Msg("mmuFileSave", msg::Save).Msg("mmuFileSaveAs", msg::SaveAs).Msg("mmuClose", msg::Close);
  b.Msg("mmuEdit", msg::Edit).Msg("mmuEditNew", msg::New).Msg("mmuEditProp", msg::Edit).Msg("mmuDelete", msg::Delete);
  static const msg::Id tables[] = {msg::ContinueTable, msg::WorkdayTable, msg::WeekendTable, msg::SimulationTable,
                                   msg::SpecialTable};
  // mmuNieuw elements 0 to 4 name the five table kinds in this order.
  for (int k = 0; k < 5; ++k) b.Text("mmuNieuw", k, model::GetMsg(b.env(), tables[k]));
  b.Msg("mmuCom", msg::Communication_671).Msg("mmuComSend", msg::Transmit).Msg("mmuComGet", msg::Receive);
  b.Msg("mnuhelp", msg::Help).Msg("mnuHelpIndex", msg::Index).Msg("mnuHelpAbout", msg::Info);
  static const ButtonText buttons[] = {{1, msg::New},   {2, msg::Receive}, {3, msg::Transmit}, {4, msg::Open},
                                       {5, msg::Save},  {6, msg::Print},   {8, msg::Cont},     {9, msg::Work},
                                       {10, msg::Wknd}, {11, msg::Simu},   {12, msg::Spec}};
  // Here the buttons get a short caption (Text), not a tooltip; button 7 gets none.
  for (const auto& [button, message] : buttons) b.Text("Tlb", button, model::GetMsg(b.env(), message));
  // The table buttons' tips name their tables whole.
  static const msg::Id tips[] = {msg::ContinueTable, msg::WorkdayTable, msg::WeekendTable, msg::SimulationTable,
                                 msg::SpecialTable};
  // Buttons 8 to 12 also get tooltips: tips[k] goes to button 8 + k, so button 8 gets
  // ContinueTable and button 12 SpecialTable, beside their short captions from Cont to Spec.
  for (int k = 0; k < 5; ++k) b.Tip("Tlb", 8 + k, tips[k]);
  // Pictures 1 to 12 go to the buttons of the same number, button 7 included, although it has no
  // caption.
  for (int k = 1; k <= 12; ++k) b.Image("Tlb", k, k);
  // The four command captions share the Action text and a space, so CmdAdd reads Action followed
  // by Add.
  std::string action = model::GetMsg(b.env(), msg::Action) + " ";
  b.Text("CmdAdd", -1, action + model::GetMsg(b.env(), msg::Add));
  b.Text("CmdEdit", -1, action + model::GetMsg(b.env(), msg::Edit));
  b.Text("CmdDelete", -1, action + model::GetMsg(b.env(), msg::Delete));
  b.Text("CmdTest", -1, action + model::GetMsg(b.env(), msg::TestOnLine));
  // Element 0 of LblTramelo, not the plain control.
  b.Text("LblTramelo", 0, model::GetMsgWith(b.env(), msg::TrameloFile, ":"));
}

// The list window's caption and frame follow its list mode.
void FrmList(Branch& b, std::optional<int> mode) {
  b.Msg("lblGroup", msg::TypeOfList, ":").Msg("cmdListOK", msg::Ok).Msg("cmdListNew", msg::New);
  b.Msg("cmdListEdit", msg::Edit);
  b.Msg("cmdListCopy", msg::Copie).Msg("cmdListDelete", msg::Delete).Msg("FraTest", msg::TestOnLine);
  b.Msg("CmdFncOn", msg::SwitchOn).Msg("LblFncState", msg::Niveau);
  const std::string list = model::GetMsg(b.env(), msg::List) + " ";
  // A missing mode counts as 0, so it takes whatever case 0 matches, or none; a mode with no case
  // leaves the title and fraListSelect without entries.
  switch (mode.value_or(0)) {
    case listmode::Outputs: b.Msg(kWindowTitle, msg::ListOutputs); break;
    case listmode::Interfaces:
      b.Msg(kWindowTitle, msg::ListInterfaces).Msg("fraListSelect", msg::SelectInterface, ":");
      break;
    case listmode::Functions:
      // The Functions and Rooms titles are the List message, a space and the list's name; the
      // other two modes have a title message of their own.
      b.Text(kWindowTitle, -1, list + model::GetMsg(b.env(), msg::Functions))
          .Msg("fraListSelect", msg::SelectFunction, ":");
      break;
    case listmode::Rooms:
      b.Text(kWindowTitle, -1, list + model::GetMsg(b.env(), msg::Rooms)).Msg("fraListSelect", msg::Select, ":");
      break;
    default: break;
  }
}

void FrmSelectClkAct(Branch& b, std::optional<int>) {
  b.Msg("cmdOpenF", msg::ReadClocksFromFile).Msg("CmdLoad_0", msg::GetClocksFromMemoryOfQzb);
  b.Msg("CmdNew_1", msg::StartWithEmptyTable);
  // The frame and Cancel of the legacy kept their English design captions in every language.
  b.Msg("fraSelectA", msg::SelectAction_1562).Msg("CmdCancel", msg::Cancel_1563);
}

void FrmOutput(Branch& b, std::optional<int>) {
  b.Text(kWindowTitle, -1, model::GetMsg(b.env(), msg::DefineOutput));
  b.Msg("FraAddress", msg::Address_706, ":").Msg("fraName", msg::Name).Msg("FraTypes", msg::TypeOutput, ":");
  b.Msg("FraNameOut", msg::NameOutputs);
  b.Msg("LblOutpName", msg::Name).Msg("LblRoom", msg::Room).Msg("LblLoad", msg::Icon);
  b.Msg("LblPower", msg::Power_783, ":").Msg("LblPulse", msg::PulseTime).Msg("TabOut", msg::Option);
  b.Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmTouchDef(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::DefineInterfaceFunction).Msg("fraTPdata", msg::InterfaceData, ":");
  b.Msg("LblName", msg::Name, ":").Msg("LblAddress", msg::Address_706, ":");
  b.Msg("ChkIR", msg::MainIrEnable).Msg("LblAudiozone", msg::AudioZone_708, ":");
  b.Msg("LblTempZone", msg::SensorZone, ":").Msg("LblCentral", msg::LcdCentralUnit, ":");
  b.Msg("FraTypes", msg::TypeInterface, ":").Msg("FrmButton", msg::Button, ":");
  b.Msg("ChkFuncRC", msg::EnableRemoteControl).Msg("ChkFuncBut", msg::EnableButtonControl);
  b.Msg("ChkInvert", msg::InputInverted).Msg("ChkBiStable", msg::EdgeTriggered);
  b.Msg("FrmEngraving", msg::EngravingLabel, ":").Msg("LblSensorName", msg::SensorName, ":");
  b.Msg("LblSensorType", msg::SensorType, ":").Msg("LblCompensatie", msg::Compensation, ":");
  b.Msg("LblAudName", msg::AudioZone_708, ":");
  b.Msg("FrmAudExtra", msg::ExtraOptions).Msg("LblAudSystem", msg::SystemNumber, ":").Msg("CmdOK", msg::Ok);
  b.Msg("CmdCancel", msg::Cancel);
  b.Msg("LblFonva", msg::IdCode, ":").Msg("LblSecName", msg::SecurityZoneName, ":");
  b.Msg("LblSecNr", msg::GalaxyZoneNr, ":").Msg("CmdPalven", msg::CustomizeThisScreen);
  b.Msg("FrmSensProp", msg::Properties);
  // Tab 2 is Light; tabs 0 and 1 take msg::Nth over Heating to Cooling with the tab number.
  for (int tab : {0, 1, 2})
    b.Text("TabPreset", tab, model::GetMsg(b.env(), tab == 2 ? msg::Light : msg::Nth(msg::Heating, msg::Cooling, tab)));
  // Both LblRegel elements show the same Arrangement text.
  for (int i : {0, 1}) b.Text("LblRegel", i, model::GetMsg(b.env(), msg::Arrangement));
}

// Flags and the names of output-side bus interfaces; another kind keeps the designed title.
void FrmName(Branch& b, std::optional<int> kind) {
  // Comparing the optional with a kind is false when no kind is given, so then neither title is
  // set; the two checks are independent, and a kind matching neither adds no title.
  if (kind == fnc::Flag) b.Msg(kWindowTitle, msg::DefineFlags, ":");
  if (kind == fnc::None) b.Msg(kWindowTitle, msg::NotConnected);
  b.Msg("fraName", msg::Name, ":").Msg("LblOutpName", msg::Name).Msg("LblRoom", msg::Room);
  b.Msg("LblLoad", msg::Icon).Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmRoom(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::DefineRoom).Msg("fraName", msg::Name, ":").Msg("FraData", msg::Data);
  b.Msg("LblAudio", msg::AudioZone_708, ":");
  b.Msg("LblSens", msg::SensorZone, ":").Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmLocMood(Branch& b, std::optional<int> kind) {
  b.Msg("CmdOK", msg::Ok)
      .Msg("CmdCancel", msg::Cancel)
      .Msg("fraOutput", msg::SelectOutput, ":")
      .Msg("fraName", msg::NameFunction, ":");
  b.Msg("LblRoom", msg::Room).Msg("LblLoad", msg::Icon).Msg("LblOutpName", msg::Name);
  // Only these two kinds set the title and chkToggle: LocalMood's checkbox reads Toggle,
  // TimedLocalMood's Repeat, and any other or missing kind adds neither.
  if (kind == fnc::LocalMood) b.Msg(kWindowTitle, msg::DefineLocalMoodFunction).Msg("chkToggle", msg::Toggle);
  if (kind == fnc::TimedLocalMood) b.Msg(kWindowTitle, msg::DefineTimedLocalMoodFunction).Msg("chkToggle", msg::Repeat);
}

void FrmCond(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::Condition).Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel).Msg("LblName", msg::Name);
  b.Msg("fraFormule", msg::Formule);
  b.Msg("fraShema", msg::ShematicInplementation, ":");
}

void FrmGenMood(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  b.Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel).Msg("fraFunction", msg::NameFunction, ":");
  b.Msg("LblRoom", msg::Room);
  b.Msg("LblLoad", msg::Icon).Msg("LblOutpName", msg::Name).Msg(kWindowTitle, msg::DefineGeneralMoodFunction);
  // fraOutput elements 0 to 2 are the relay, dimmer and extra-function frames.
  b.Text("fraOutput", 0, model::GetMsg(env, msg::Relays)).Text("fraOutput", 1, model::GetMsg(env, msg::Dimmers));
  b.Text("fraOutput", 2, model::GetMsg(env, msg::ExtraFunctions));
  // Both chkUncoupled elements share one caption.
  for (int set : {0, 1}) b.Text("chkUncoupled", set, model::GetMsg(env, msg::Uncoupled));
}

// The transfer dialog of both programs.
void FrmCom(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::Communication).Msg("cmdSendOK", msg::Ok).Msg("cmdSendCancel", msg::Cancel);
  b.Msg("lblProgress", msg::Progress, ":");
  b.Msg("FraCom", msg::SelectBaudrateAndPort, ":").Msg("ChkModem", msg::ConnectedWithModem);
  b.Msg("ChkTimeSet", msg::UpdateTimeInQzbCentralWithTime).Msg("CmdRcv", msg::Receive);
  b.Msg("FraTables", msg::TablesToSend).Msg("ChkAll", msg::CentralUnit).Msg("ChkPalven", msg::Displays);
  b.Msg("ChkClocks", msg::Clocks);
  b.Msg("ComWebSrv", msg::CreateWebSrvTxtFile);
}

void FrmClkEdit(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::ClocklineAddEdit).Msg("LblTabel", msg::ClockTable).Msg("LblTijd", msg::Time);
  b.Msg("LblDate", msg::ReferenceDate).Msg("LblRepeat", msg::RepeatEvery);
  for (int k = 0; k < 5; ++k) b.Text("OptTabel", k, model::GetMsg(b.env(), msg::Nth(msg::Cont, msg::Spec, k)));
  b.Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmPalven(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::EditScreen).Msg("ChkPW", msg::PasswordSecurity).Msg("ChkSel", msg::ShowSelectedOnly);
  b.Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
}

void FrmTv(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, msg::EditTvRadioAndCameras).Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
  b.Text("TabTV", 0, model::GetMsg(b.env(), msg::Tv)).Text("TabTV", 1, model::GetMsg(b.env(), msg::Radio));
  b.Text("TabTV", 2, model::GetMsg(b.env(), msg::Doors));
  b.Msg("LblFreq", msg::Frequency).Msg("LblChan", msg::Channel).Msg("FraDoorFnc", msg::DoorFunction);
  b.Msg("LblDoorDTMF", msg::DtmfDoorCode);
  // The frequency frame's caption is the fixed prefix "PALVEN " followed by the Frequency message,
  // not one message of its own.
  b.Msg("LblTalkDTMF", msg::DtmfTalkCode).Text("FrmFreq", -1, "PALVEN " + model::GetMsg(b.env(), msg::Frequency));
  b.Msg("FrmDTMF", msg::PalvenDtmfCodes);
}

// The editor of process, if-then-else, timed, motor, fan, transparent and motion-detector
// functions: its title and frames follow the kind; another kind keeps the designed ones.
void FrmTwoFunction(Branch& b, std::optional<int> kind) {
  b.Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel).Msg("FraName", msg::NameFunction, ":");
  b.Msg("LblRoom", msg::Room).Msg("LblIcon", msg::Icon);
  b.Msg("LblName", msg::Name);
  // Captions element `index` of the FraOutp control array: 0 for the first frame, 1 for the
  // second.
  const auto frame = [&](int index, msg::Id message, const char* suffix = "") {
    b.Text("FraOutp", index, model::GetMsgWith(b.env(), message, suffix));
  };
  // Each case chains its title and frames with the comma operator, so they are added left to right
  // as separate entries; the transparent, timed and motion-detector kinds add no entry for frame
  // 1.
  switch (kind.value_or(0)) {
    case fnc::Fan:
      b.Msg(kWindowTitle, msg::DefineFanFunction), frame(0, msg::SelectLight, ":"), frame(1, msg::SelectMotor, ":");
      // Only element 0 of LblOpt gets a caption.
      b.Text("LblOpt", 0, model::GetMsg(b.env(), msg::Setting));
      b.Msg("FraOpt", msg::Options);  // its design caption "Options", which stayed English in every language
      break;
    case fnc::Motor:
      b.Msg(kWindowTitle, msg::DefineMotorFunction), frame(0, msg::SelectDirection, ":"),
          frame(1, msg::SelectPower, ":");
      break;
    case fnc::IfThenElse:
      b.Msg(kWindowTitle, msg::DefineIfThenElseFunction), frame(0, msg::SelectThen), frame(1, msg::SelectElse),
          b.Msg("FraOpt", msg::IfConditionTrue);
      break;
    case fnc::Process:
      b.Msg(kWindowTitle, msg::DefineProcessingFunction), frame(0, msg::SelectFunctionToBeMonitored),
          frame(1, msg::SelectFunctionToBeExecuted);
      b.Text("LblOpt", 0, model::GetMsg(b.env(), msg::OperationIfActivated));
      b.Msg("FraOpt", msg::Options);
      break;
    case fnc::Transparent: b.Msg(kWindowTitle, msg::DefineTransparantFunction), frame(0, msg::SelectOutput); break;
    case fnc::Timed: b.Msg(kWindowTitle, msg::DefineTimedFunctionStaircase), frame(0, msg::SelectOutput); break;
    case fnc::MotionDetector:
      b.Msg(kWindowTitle, msg::DefineMotionDetectorFunction), frame(0, msg::SelectOutput);
      break;
    default: break;
  }
}

void FrmDispmsg(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  b.Msg(kWindowTitle, msg::MessagesAndAlarms).Msg("CmdOK", msg::Ok).Msg("CmdCancel", msg::Cancel);
  // The frame reads Function, a space, then Name with its colon.
  b.Text("fraName", -1, model::GetMsg(env, msg::Function) + " " + model::GetMsgWith(env, msg::Name, ":"));
  b.Msg("fraFormule", msg::Data, ":");
  for (int i : {1, 2})
    b.Text("LblLine", i, model::WithSign(env, model::GetMsg(env, msg::Line) + " " + std::to_string(i), ":"));
  // OptAlarm element 0 is the alarm on all LCD interfaces, element 1 the message on one interface.
  b.Text("OptAlarm", 0, model::GetMsg(env, msg::AlarmOnAllLcdInterfaces));
  b.Text("OptAlarm", 1, model::GetMsgWith(env, msg::MessageOnInterface, ":"));
  b.Msg("LblBeeps", msg::NumberOfBeeps, ":");
}

// Maps a window name to its fill function; the name views a string literal, so it stays valid for
// the whole run.
struct WindowBranch {
  std::string_view window;
  void (*fill)(Branch&, std::optional<int>);
};

// Window names compare exactly, case included.
constexpr WindowBranch kBranches[] = {
    {"FrmClkEdit", FrmClkEdit},
    {"FrmKlokken", FrmKlokken},
    {"FrmName", FrmName},
    {"FrmOptions", FrmOptions},
    {"FrmOutput", FrmOutput},
    {"FrmPalven", FrmPalven},
    {"FrmSelectAct", FrmSelectAct},
    {"FrmSelectClkAct", FrmSelectClkAct},
    {"FrmTramelo", FrmTramelo},
    {"FrmTv", FrmTv},
    {"FrmPrint", FrmPrint},
    {"FrmPrinting", FrmPrinting},
    {"FrmRoom", FrmRoom},
    {"FrmTouchDef", FrmTouchDef},
    {"FrmList", FrmList},
    {"FrmTwoFunction", FrmTwoFunction},
    {"FrmDispmsg", FrmDispmsg},
    {"FrmLocMood", FrmLocMood},
    {"FrmCond", FrmCond},
    {"FrmGenMood", FrmGenMood},
    {"FrmCom", FrmCom},
};

}  // namespace

// Scans kBranches in order and runs the first entry whose name equals `window`; no two entries
// share a name, so their order does not change the result. No match leaves the Branch empty, so
// the result is an empty list.
std::vector<Caption> WindowCaptions(const model::Env& env, std::string_view window, std::optional<int> captionKind) {
  Branch b(env);
  for (const WindowBranch& w : kBranches) {
    if (w.window == window) {
      // captionKind is passed on unchanged; only FrmList, FrmName, FrmLocMood and FrmTwoFunction
      // read it.
      w.fill(b, captionKind);
      break;
    }
  }
  return b.Take();
}

}  // namespace ui

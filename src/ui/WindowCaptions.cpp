#include "ui/WindowCaptions.h"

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
constexpr int kModelElements[] = {sm::Vortane, sm::Miralex, sm::Nuvelo, sm::Tarsen};

class Branch {
 public:
  explicit Branch(const model::Env& env) : env_(env) {}
  Branch& Msg(const char* control, int msg, const std::string& suffix = {}) {
    return Text(control, -1, model::GetMsgWith(env_, msg, suffix));
  }
  Branch& Text(const char* control, int index, std::string text) {
    out_.push_back({control, index, CaptionPart::Text, std::move(text)});
    return *this;
  }
  Branch& Tip(const char* control, int index, int msg) {
    out_.push_back({control, index, CaptionPart::ToolTip, model::GetMsg(env_, msg)});
    return *this;
  }
  Branch& TipText(const char* control, int index, std::string text) {
    out_.push_back({control, index, CaptionPart::ToolTip, std::move(text)});
    return *this;
  }
  Branch& Image(const char* control, int index, int image) {
    out_.push_back({control, index, CaptionPart::Image, {}, image});
    return *this;
  }
  const model::Env& env() const { return env_; }
  std::vector<Caption> Take() { return std::move(out_); }

 private:
  const model::Env& env_;
  std::vector<Caption> out_;
};

void FrmOptions(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  auto msg = [&](int n, const char* suffix = "") { return model::GetMsgWith(env, n, suffix); };
  b.Text(kWindowTitle, -1, msg(500)).Msg("CmdOK", 37).Msg("CmdCancel", 31);
  int tab = 0;
  for (int n : {1035, 14, 120, 615, 1288}) b.Text("TabOption", tab++, msg(n));
  for (int i : {1, 2}) {
    b.Text("FraUser", i, msg(i == 1 ? 94 : 95, ":"));
    b.Text("LblName", i, msg(16, ":")).Text("LblAddress", i, msg(504, ":"));
  }
  b.Msg("FraSystem", 503, ":");
  for (int k : kModelElements) b.Text("OptSystem", k, SystemNameOf(env, k));
  b.Msg("FraLanguage", 501, ":").Msg("FraSpecial", 518, ":").Msg("LblDelay", 520, ":");
  b.Text("LblLongPress", 0, msg(944)).Text("LblLongPress", 1, msg(926));
  b.Msg("FraSocial", 927).Msg("LblActieDelay", 928).Msg("LblService", 924).Msg("FraWorkdays", 524, ":");
  for (int i = 0; i < 7; ++i) b.Text("ChkWorkday", i, msg(525 + i));
  b.Msg("CmdNewStart", 32).Msg("CmdEditStart", 610).Msg("CmdNewService", 32).Msg("CmdEditService", 610);
  b.Msg("LblStart", 959).Msg("ChkSummerAuto", 981).Msg("FraTemp", 511).Msg("LblHeat", 96, ":");
  b.Msg("LblCool", 97, ":").Msg("LblDeltaWarmCool", 516, ":").Msg("LblFreeze", 517, ":").Msg("LblAnalog", 1690);
  b.Msg("FraOther", 208);
  b.Msg("LblLight", 940, ":").Msg("LblHum", 941, ":").Msg("FraCom", 1031, ":").Msg("ChkModem", 974);
  b.Msg("FraModem", 975).Msg("LblModem", 976).Msg("LblInitString", 977).Msg("LblTelNr", 1009);
  b.Msg("ChkCallBack", 978).Msg("LblCallBack", 1046).Msg("CmdPrgModem", 979).Msg("FraSort", 1284);
  b.Msg("LblPassword", 1580).Tip("TxtPassword", -1, 1640);
  b.Msg("OptNone", 1285).Msg("OptRoom", 1286).Msg("OptIcon", 1287).Msg("CmdScreens", 1080);
  b.Msg("LblScreens", 1581);
}

void FrmSelectAct(Branch& b, std::optional<int>) {
  b.Msg("fraSelectA", 550, ":");
  for (int k : kModelElements)
    b.Text("CmdNewSystem", k, model::GetMsgWith(b.env(), 32, ": ") + SystemNameOf(b.env(), k));
  b.Msg("cmdOpenF", 553).Msg("CmdCancel", 31);
}

void FrmPrint(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 934).Msg("FraPrint", 935).Msg("LblOutput", 202, ":");
  const int out[] = {60, 1013, 1014, 1015};
  for (int i = 1; i <= 4; ++i) b.Text("ChkOut", i, model::GetMsg(b.env(), out[i - 1]));
  b.Msg("LblInput", 200, ":");
  b.Text("ChkInt", 1, model::GetMsg(b.env(), 63)).Text("ChkInt", 2, model::GetMsg(b.env(), 705));
  b.Msg("LblFunction", 204, ":");
  for (int k : {5, 6, 7, 8, 9, 10, 11, 54, 60, 3, 4, 15}) b.Text("ChkFnc", k, b.env().tt.FncName[size_t(k)]);
  b.Msg("ChkOption", 14).Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmPrinting(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 913).Msg("LblPrint", 913, " ...").Msg("CmdCancel", 31);
}

void FrmTramelo(Branch& b, std::optional<int>) {
  b.Msg("MnuFile", 600).Msg("MnuFileNew", 601);
  for (int k : kModelElements) b.Text("MnuFileNewNew", k, SystemNameOf(b.env(), k));
  b.Msg("MnuFileOpen", 604).Msg("MnuFileSave", 605).Msg("MnuFileSaveAs", 606).Msg("MnuFilePrint", 607);
  b.Msg("MnuFilePrinterSetup", 608).Msg("MnuFileExit", 609);
  b.Msg("MnuEdit", 610).Msg("MnuEditOutput", 60).Msg("MnuEditTouchpanel", 63).Msg("MnuEditFnc", 204);
  b.Msg("MnuEditRooms", 1069);
  b.Msg("MnuCommunication", 615).Msg("MnuCommunicationTransmit", 616);
  b.Msg("MnuOptions", 617).Msg("MnuOptionsOptions", 618).Msg("View", 82);
  b.Msg("MnuHelp", 619).Msg("MnuHelpIndex", 620).Msg("MnuHelpAbout", 621);
  // Button 1's tip names the model; the screen information sets it.
  static const int tips[][2] = {{2, 604}, {3, 605}, {4, 607}, {7, 60},   {8, 63},
                                {9, 204}, {6, 1069}, {11, 616}, {13, 618}, {14, 82}};
  for (const auto& [button, msg] : tips) b.Tip("Tlb", button, msg);
  static const int images[][2] = {{1, 1}, {2, 2},  {3, 3},  {4, 4},   {7, 6},  {8, 7},
                                  {9, 8}, {6, 9}, {11, 11}, {13, 13}, {14, 14}};
  for (const auto& [button, image] : images) b.Image("Tlb", button, image);
}

void FrmKlokken(Branch& b, std::optional<int>) {
  b.Msg("mmuFile", 600).Msg("mmuFileOpenVUV", 991).Msg("mmuFileNew", 601).Msg("mmuFileOpenCLK", 604);
  b.Msg("mmuFileSave", 605).Msg("mmuFileSaveAs", 606).Msg("mmuClose", 37);
  b.Msg("mmuEdit", 610).Msg("mmuEditNew", 32).Msg("mmuEditProp", 610).Msg("mmuDelete", 36);
  static const int tables[] = {1003, 1005, 1006, 1007, 1004};
  for (int k = 0; k < 5; ++k) b.Text("mmuNieuw", k, model::GetMsg(b.env(), tables[k]));
  b.Msg("mmuCom", 671).Msg("mmuComSend", 616).Msg("mmuComGet", 980);
  b.Msg("mnuhelp", 619).Msg("mnuHelpIndex", 620).Msg("mnuHelpAbout", 621);
  static const int buttons[][2] = {{1, 32},  {2, 980},  {3, 616},  {4, 604},  {5, 605},
                                   {6, 607}, {8, 983}, {9, 984}, {10, 985}, {11, 986}, {12, 987}};
  for (const auto& [button, msg] : buttons) b.Text("Tlb", button, model::GetMsg(b.env(), msg));
  // The table buttons' tips name their tables whole.
  static const int tips[] = {1003, 1005, 1006, 1007, 1004};
  for (int k = 0; k < 5; ++k) b.Tip("Tlb", 8 + k, tips[k]);
  for (int k = 1; k <= 12; ++k) b.Image("Tlb", k, k);
  std::string action = model::GetMsg(b.env(), 992) + " ";
  b.Text("CmdAdd", -1, action + model::GetMsg(b.env(), 35));
  b.Text("CmdEdit", -1, action + model::GetMsg(b.env(), 610));
  b.Text("CmdDelete", -1, action + model::GetMsg(b.env(), 36));
  b.Text("CmdTest", -1, action + model::GetMsg(b.env(), 998));
  b.Text("LblTramelo", 0, model::GetMsgWith(b.env(), 1008, ":"));
}

// The list window's caption and frame follow its list mode.
void FrmList(Branch& b, std::optional<int> mode) {
  b.Msg("lblGroup", 3, ":").Msg("cmdListOK", 30).Msg("cmdListNew", 32).Msg("cmdListEdit", 610);
  b.Msg("cmdListCopy", 34).Msg("cmdListDelete", 36).Msg("FraTest", 998).Msg("CmdFncOn", 999).Msg("LblFncState", 456);
  const std::string list = model::GetMsg(b.env(), 560) + " ";
  switch (mode.value_or(0)) {
    case listmode::Outputs:
      b.Msg(kWindowTitle, 1032);
      break;
    case listmode::Interfaces:
      b.Msg(kWindowTitle, 1033).Msg("fraListSelect", 1034, ":");
      break;
    case listmode::Functions:
      b.Text(kWindowTitle, -1, list + model::GetMsg(b.env(), 204)).Msg("fraListSelect", 1021, ":");
      break;
    case listmode::Rooms:
      b.Text(kWindowTitle, -1, list + model::GetMsg(b.env(), 1069)).Msg("fraListSelect", 21, ":");
      break;
    default:
      break;
  }
}

void FrmSelectClkAct(Branch& b, std::optional<int>) {
  b.Msg("cmdOpenF", 995).Msg("CmdLoad_0", 996).Msg("CmdNew_1", 997);
  // The frame and Cancel of the legacy kept their English design captions in every language.
  b.Msg("fraSelectA", 1562).Msg("CmdCancel", 1563);
}

void FrmOutput(Branch& b, std::optional<int>) {
  b.Text(kWindowTitle, -1, model::GetMsg(b.env(), 780));
  b.Msg("FraAddress", 706, ":").Msg("fraName", 16).Msg("FraTypes", 1036, ":").Msg("FraNameOut", 1037);
  b.Msg("LblOutpName", 16).Msg("LblRoom", 1059).Msg("LblLoad", 1038);
  b.Msg("LblPower", 783, ":").Msg("LblPulse", 1068).Msg("TabOut", 14);
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmTouchDef(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 704).Msg("fraTPdata", 705, ":").Msg("LblName", 16, ":").Msg("LblAddress", 706, ":");
  b.Msg("ChkIR", 707).Msg("LblAudiozone", 708, ":").Msg("LblTempZone", 709, ":").Msg("LblCentral", 1011, ":");
  b.Msg("FraTypes", 1016, ":").Msg("FrmButton", 19, ":").Msg("ChkFuncRC", 710).Msg("ChkFuncBut", 711);
  b.Msg("ChkInvert", 931).Msg("ChkBiStable", 1334).Msg("FrmEngraving", 712, ":").Msg("LblSensorName", 1017, ":");
  b.Msg("LblSensorType", 1018, ":").Msg("LblCompensatie", 714, ":").Msg("LblAudName", 708, ":");
  b.Msg("FrmAudExtra", 720).Msg("LblAudSystem", 719, ":").Msg("CmdOK", 30).Msg("CmdCancel", 31);
  b.Msg("LblFonva", 519, ":").Msg("LblSecName", 972, ":").Msg("LblSecNr", 973, ":").Msg("CmdPalven", 1079);
  b.Msg("FrmSensProp", 1281);
  for (int tab : {0, 1, 2}) b.Text("TabPreset", tab, model::GetMsg(b.env(), tab == 2 ? 758 : 512 + tab));
  for (int i : {0, 1}) b.Text("LblRegel", i, model::GetMsg(b.env(), 1282));
}

// Flags and the names of output-side bus interfaces; another kind keeps the designed title.
void FrmName(Branch& b, std::optional<int> kind) {
  if (kind == fnc::Flag) b.Msg(kWindowTitle, 1001, ":");
  if (kind == fnc::None) b.Msg(kWindowTitle, 212);
  b.Msg("fraName", 16, ":").Msg("LblOutpName", 16).Msg("LblRoom", 1059);
  b.Msg("LblLoad", 1038).Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmRoom(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 1058).Msg("fraName", 16, ":").Msg("FraData", 17).Msg("LblAudio", 708, ":");
  b.Msg("LblSens", 709, ":").Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmLocMood(Branch& b, std::optional<int> kind) {
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31).Msg("fraOutput", 1022, ":").Msg("fraName", 1020, ":");
  b.Msg("LblRoom", 1059).Msg("LblLoad", 1038).Msg("LblOutpName", 16);
  if (kind == fnc::LocalMood) b.Msg(kWindowTitle, 450).Msg("chkToggle", 454);
  if (kind == fnc::TimedLocalMood) b.Msg(kWindowTitle, 459).Msg("chkToggle", 460);
}

void FrmCond(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 13).Msg("CmdOK", 30).Msg("CmdCancel", 31).Msg("LblName", 16).Msg("fraFormule", 936);
  b.Msg("fraShema", 1694, ":");
}

void FrmGenMood(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31).Msg("fraFunction", 1020, ":").Msg("LblRoom", 1059);
  b.Msg("LblLoad", 1038).Msg("LblOutpName", 16).Msg(kWindowTitle, 740);
  b.Text("fraOutput", 0, model::GetMsg(env, 210)).Text("fraOutput", 1, model::GetMsg(env, 211));
  b.Text("fraOutput", 2, model::GetMsg(env, 741));
  for (int set : {0, 1}) b.Text("chkUncoupled", set, model::GetMsg(env, 401));
}

// The transfer dialog of both programs.
void FrmCom(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 615).Msg("cmdSendOK", 30).Msg("cmdSendCancel", 31).Msg("lblProgress", 674, ":");
  b.Msg("FraCom", 1031, ":").Msg("ChkModem", 974).Msg("ChkTimeSet", 1010).Msg("CmdRcv", 980);
  b.Msg("FraTables", 1071).Msg("ChkAll", 1072).Msg("ChkPalven", 1073).Msg("ChkClocks", 1074);
  b.Msg("ComWebSrv", 1283);
}

void FrmClkEdit(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 982).Msg("LblTabel", 1002).Msg("LblTijd", 989).Msg("LblDate", 990).Msg("LblRepeat", 988);
  for (int k = 0; k < 5; ++k) b.Text("OptTabel", k, model::GetMsg(b.env(), 983 + k));
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmPalven(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 1090).Msg("ChkPW", 1091).Msg("ChkSel", 1092).Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

void FrmTv(Branch& b, std::optional<int>) {
  b.Msg(kWindowTitle, 1081).Msg("CmdOK", 30).Msg("CmdCancel", 31);
  b.Text("TabTV", 0, model::GetMsg(b.env(), 1082)).Text("TabTV", 1, model::GetMsg(b.env(), 1083));
  b.Text("TabTV", 2, model::GetMsg(b.env(), 1280));
  b.Msg("LblFreq", 1085).Msg("LblChan", 1086).Msg("FraDoorFnc", 1087).Msg("LblDoorDTMF", 1088);
  b.Msg("LblTalkDTMF", 1089).Text("FrmFreq", -1, "PALVEN " + model::GetMsg(b.env(), 1085)).Msg("FrmDTMF", 1699);
}

// The editor of process, if-then-else, timed, motor, fan, transparent and motion-detector
// functions: its title and frames follow the kind; another kind keeps the designed ones.
void FrmTwoFunction(Branch& b, std::optional<int> kind) {
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31).Msg("FraName", 1020, ":").Msg("LblRoom", 1059).Msg("LblIcon", 1038);
  b.Msg("LblName", 16);
  const auto frame = [&](int index, int msg, const char* suffix = "") {
    b.Text("FraOutp", index, model::GetMsgWith(b.env(), msg, suffix));
  };
  switch (kind.value_or(0)) {
    case fnc::Fan:
      b.Msg(kWindowTitle, 755), frame(0, 1023, ":"), frame(1, 1024, ":");
      b.Text("LblOpt", 0, model::GetMsg(b.env(), 960));
      b.Msg("FraOpt", 500);  // its design caption "Options", which stayed English in every language
      break;
    case fnc::Motor: b.Msg(kWindowTitle, 754), frame(0, 1025, ":"), frame(1, 1026, ":"); break;
    case fnc::IfThenElse: b.Msg(kWindowTitle, 86), frame(0, 1027), frame(1, 1028), b.Msg("FraOpt", 89); break;
    case fnc::Process:
      b.Msg(kWindowTitle, 90), frame(0, 1029), frame(1, 1030);
      b.Text("LblOpt", 0, model::GetMsg(b.env(), 1279));
      b.Msg("FraOpt", 500);
      break;
    case fnc::Transparent: b.Msg(kWindowTitle, 751), frame(0, 1022); break;
    case fnc::Timed: b.Msg(kWindowTitle, 753), frame(0, 1022); break;
    case fnc::MotionDetector: b.Msg(kWindowTitle, 756), frame(0, 1022); break;
    default: break;
  }
}

void FrmDispmsg(Branch& b, std::optional<int>) {
  const model::Env& env = b.env();
  b.Msg(kWindowTitle, 154).Msg("CmdOK", 30).Msg("CmdCancel", 31);
  b.Text("fraName", -1, model::GetMsg(env, 205) + " " + model::GetMsgWith(env, 16, ":")).Msg("fraFormule", 17, ":");
  for (int i : {1, 2})
    b.Text("LblLine", i, model::WithSign(env, model::GetMsg(env, 801) + " " + std::to_string(i), ":"));
  b.Text("OptAlarm", 0, model::GetMsg(env, 802)).Text("OptAlarm", 1, model::GetMsgWith(env, 803, ":"));
  b.Msg("LblBeeps", 83, ":");
}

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

std::vector<Caption> WindowCaptions(const model::Env& env, std::string_view window, std::optional<int> captionKind) {
  Branch b(env);
  for (const WindowBranch& w : kBranches) {
    if (w.window == window) {
      w.fill(b, captionKind);
      break;
    }
  }
  return b.Take();
}

}  // namespace ui

/*
 * Builds the translated captions of a window: texts, tooltips and toolbar images, each tied to a
 * control and an element index. A window's fill function calls a Branch's adders, which turn
 * message numbers into texts of the environment's language and collect the captions in call order.
 * WindowCaptions picks the fill function by window name and hands back what it gathered; a window
 * without a fill function gets an empty list.
 */
#include "app/WindowCaptions.h"

#include "app/ModelNames.h"
#include "model/Messages.h"

namespace app {
namespace {

// The models that have a button, a menu item or an option of their own (not the educational one).
constexpr int kModelElements[] = {0, 1, 3, 4};

// Each adder appends one caption and returns the branch, so calls chain; Take hands the gathered
// list over once filling is done.
class Branch {
 public:
  explicit Branch(const model::Env& env) : env_(env) {}
  // Gives the control the message text with index -1, where the loops below pass an element
  // number; the suffix is appended, so message 550 with ":" reads as its text followed by a colon.
  Branch& Msg(const char* control, int msg, const std::string& suffix = {}) {
    return Text(control, -1, model::GetMsg(env_, msg) + suffix);
  }
  Branch& Text(const char* control, int index, std::string text) {
    out_.push_back({control, index, CaptionPart::Text, std::move(text)});
    return *this;
  }
  Branch& Tip(const char* control, int index, int msg) {
    out_.push_back({control, index, CaptionPart::ToolTip, model::GetMsg(env_, msg)});
    return *this;
  }
  Branch& Image(const char* control, int index, int image) {
    // An image caption carries no text, only the picture number.
    out_.push_back({control, index, CaptionPart::Image, {}, image});
    return *this;
  }
  const model::Env& env() const { return env_; }
  std::vector<Caption> Take() { return std::move(out_); }

 private:
  const model::Env& env_;
  std::vector<Caption> out_;
};

void FrmSelectAct(Branch& b, std::optional<int>) {
  b.Msg("fraSelectA", 550, ":");
  // Each model element gets a caption of its own: message 32, then ": ", then that model's name,
  // so elements 0, 1, 3 and 4 are set and element 2 is not.
  for (int k : kModelElements) b.Text("CmdNewSystem", k, model::GetMsg(b.env(), 32) + ": " + SystemNameOf(b.env(), k));
  b.Msg("cmdOpenF", 553);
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
  // The images cover button 1 as well, which the tips leave out; buttons 5, 10 and 12 get neither.
  static const int images[][2] = {{1, 1}, {2, 2},  {3, 3},  {4, 4},   {7, 6},  {8, 7},
                                  {9, 8}, {6, 9}, {11, 11}, {13, 13}, {14, 14}};
  for (const auto& [button, image] : images) b.Image("Tlb", button, image);
}

void FrmOutput(Branch& b, std::optional<int>) {
  // The title is set through the window-title name rather than a control of the window.
  b.Text(kWindowTitle, -1, model::GetMsg(b.env(), 780));
  b.Msg("FraAddress", 706, ":").Msg("FraTypes", 1036, ":").Msg("FraNameOut", 1037);
  b.Msg("LblOutpName", 16).Msg("LblRoom", 1059).Msg("LblLoad", 1038);
  b.Msg("LblPower", 783, ":").Msg("LblPulse", 1068).Msg("TabOut", 14);
  b.Msg("CmdOK", 30).Msg("CmdCancel", 31);
}

struct WindowBranch {
  std::string_view window;
  void (*fill)(Branch&, std::optional<int>);
};

// Window names compare exactly, case included.
constexpr WindowBranch kBranches[] = {
    {"FrmOutput", FrmOutput},
    {"FrmSelectAct", FrmSelectAct},
    {"FrmTramelo", FrmTramelo},
};

}  // namespace

// The first entry whose name matches is used. captionKind is passed on unchanged, and the three
// fill functions shown ignore it.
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

}  // namespace app

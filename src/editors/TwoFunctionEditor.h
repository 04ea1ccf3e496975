#pragma once
// The two-function editor without its window: process, if-then-else, timed, motor, fan,
// transparent and motion-detector functions, each referring to one, two or three functions in
// rows of function selectors. What loading puts into the controls, the frame layout of each
// kind, the motor rows' coupling and room display, and what OK stores. The window implements
// TwoFunctionView over its widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editors/FncSelector.h"
#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class TwoFunctionView;

namespace twofunction {
using C = platform::ControlsOf<TwoFunctionView>;
inline constexpr C::Window kWindow{"FrmTwoFunction"};
inline constexpr C::Frame FraName{"FraName"};
inline constexpr C::Label LblName{"LblName"}, LblRoom{editors::kRoomLabel}, LblIcon{"LblIcon"};
inline constexpr C::Text TxtName{"TxtName"};
inline constexpr C::List CmbRoom{"CmbRoom"}, CmbIcon{"CmbIcon"};
// The frames of the first two rows, and the frame of the settings and the third row.
inline constexpr C::Frames FraOutp{"FraOutp", 2};
inline constexpr C::Frame FraOpt{"FraOpt"};
inline constexpr C::Labels LblOpt{"LblOpt", 2};
inline constexpr C::Lists CboSetting{"CboSetting", 2};
inline constexpr C::Plain FraIf{"FraIf"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};
// A motor's first row shows its room and icon here.
inline constexpr C::Any kRoomAndIcon[] = {LblRoom, CmbRoom, LblIcon, CmbIcon};

// The title and the frames follow the kind; another kind keeps the designed ones.
ui::FormCaptions<TwoFunctionView> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace twofunction

class TwoFunctionView : public platform::FormControls<TwoFunctionView> {
 public:
  // The selector of function row 0..2, and the lists of that row.
  virtual FncSelector& Selector(int row) = 0;
  virtual platform::ListControl& RowList(int row, RowPart part) = 0;
};

// The window's own state while it is open.
struct TwoFunctionState {
  // While the stored rows are shown, the motor rows do not couple: a motor opens as stored.
  bool loading = false;
};

// Twips of the form before a kind's adjustments.
inline constexpr int kTwoFunctionWidth = kFncRowRight + 360;  // the rows' frames end 120 behind them
inline constexpr int kTwoFunctionHeight = 5055;

// Where the frames of a kind go and which of them show.
struct TwoFunctionLayout {
  int formHeight = kTwoFunctionHeight;
  TwipsRect fraOutp[2];
  TwipsRect fraOpt;
  bool outp1Visible = true;
  bool optVisible = true;
  bool ifVisible = true;                    // FraIf, the third row
  bool settingVisible[2] = {false, false};  // LblOpt and CboSetting of each setting row
  bool hideRoom = true;                     // the motor keeps its room and icon as its first row left them
};

TwoFunctionLayout LayoutFunctionFrames(int kind);

// Fills the room and icon lists, binds the three rows to the kind and shows the record.
void LoadTwoFunction(const model::Env& env, TwoFunctionView& view, TwoFunctionState& state, int16_t kind,
                     int16_t index);
// After a row's selector has handled a change of its function or item list: for a motor the
// other row follows (same function list position; for a motor output the same item), and the
// first row's item shows its room and icon.
void TwoFunctionRowChanged(const model::Env& env, TwoFunctionView& view, const TwoFunctionState& state, int16_t kind,
                           int row, RowPart part);
// OK, once the name was found given: the name, the rows the kind uses and its setting.
void WriteTwoFunction(model::Env& env, TwoFunctionView& view, int16_t kind, int16_t index);

}  // namespace editors

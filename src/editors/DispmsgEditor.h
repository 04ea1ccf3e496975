#pragma once
// The display message editor without its window: a message's name, its two display lines, the
// panel that shows it (or an alarm on every LCD interface) and its number of beeps. The window
// implements DispmsgView over its widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class DispmsgView;

namespace dispmsg {
using C = platform::ControlsOf<DispmsgView>;
inline constexpr C::Window kWindow{"FrmDispmsg"};
inline constexpr C::Frame fraName{"fraName"}, fraFormule{"fraFormule"};
inline constexpr C::Text txtFunction{"txtFunction"};
// The two display lines.
inline constexpr C::Plain Picture1{"Picture1"};
inline constexpr C::Labels LblLine{"LblLine", 2, 1};
inline constexpr C::Text Txt1{"Txt1"}, Txt2{"Txt2"};
// 0: an alarm on every LCD interface; 1: a message on the interface of CmbTp.
inline constexpr C::Checks OptAlarm{"OptAlarm", 2};
inline constexpr C::List CmbTp{"CmbTp"};
// The number of beeps, in its tag.
inline constexpr C::Label LblBeeps{"LblBeeps"};
inline constexpr C::Field TxtBeeps{"TxtBeeps"};
inline constexpr C::Plain SpnBeeps{"SpnBeeps"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<DispmsgView> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace dispmsg

class DispmsgView : public platform::FormControls<DispmsgView> {};

// What the window keeps while it is open: the stored values that stay unless the user changes
// them (a panel whose module is gone, a number of beeps above the box's range).
struct DispmsgState {
  uint8_t storedPanel = 0;
  std::string shownBeeps;  // the beeps box's text as last shown: unedited, the stored number stays
};

inline constexpr int kBeepsMax = 100;

void LoadDispmsg(const model::Env& env, DispmsgView& view, DispmsgState& state, int index);
// Either option button: the panel list takes input only for a message on one interface.
void OptAlarmClick(DispmsgView& view);
// The beeps box: what was typed, bounded to 0..100; a text left as shown changes nothing.
void BeepsLostFocus(const model::Env& env, DispmsgView& view, DispmsgState& state);
void BeepsSpin(const model::Env& env, DispmsgView& view, DispmsgState& state, bool up);
// OK, once the name was found given.
void WriteDispmsg(model::Env& env, DispmsgView& view, const DispmsgState& state, int index);

}  // namespace editors

#pragma once
// The local mood editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmLocMood;

namespace locmood {
using C = platform::ControlsOf<FrmLocMood>;
inline constexpr C::Frame fraName{"fraName"}, fraOutput{"fraOutput"};
// The name frame's (RoomIconControls, MakeNameBox).
inline constexpr C::Label LblRoom{"LblRoom"}, LblLoad{"LblLoad"}, LblOutpName{"LblOutpName"};
inline constexpr C::Check chkToggle{"chkToggle"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

// The title and the toggle box follow the kind: local or timed local mood.
std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace locmood

}  // namespace editors

#pragma once
// The local mood editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmLocMood;

namespace locmood {
using C = platform::ControlsOf<FrmLocMood>;
inline constexpr C::Window kWindow{"FrmLocMood"};
inline constexpr C::Frame fraName{"fraName"}, fraOutput{"fraOutput"};
// The name frame's (RoomIconControls, MakeNameBox).
inline constexpr C::Label LblRoom{editors::kRoomLabel}, LblLoad{editors::kIconLabel}, LblOutpName{editors::kNameLabel};
inline constexpr C::Check chkToggle{"chkToggle"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

// The title and the toggle box follow the kind: local or timed local mood.
ui::FormCaptions<FrmLocMood> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace locmood

}  // namespace editors

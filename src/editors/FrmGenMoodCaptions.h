#pragma once
// The general mood editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmGenMood;

namespace genmood {
using C = platform::ControlsOf<FrmGenMood>;
inline constexpr C::Frame fraFunction{"fraFunction"};
// The name frame's (RoomIconControls, MakeNameBox).
inline constexpr C::Label LblRoom{editors::kRoomLabel}, LblLoad{editors::kIconLabel}, LblOutpName{editors::kNameLabel};
// Its pages: relays, dimmers, the other functions.
inline constexpr C::TabStrip fraOutput{"fraOutput"};
// On the relays' and the dimmers' page.
inline constexpr C::Checks chkUncoupled{"chkUncoupled", 2};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace genmood

}  // namespace editors

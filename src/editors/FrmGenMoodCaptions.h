#pragma once
// The general mood editor's controls and its captions.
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
inline constexpr C::Window kWindow{"FrmGenMood"};
inline constexpr C::Frame fraFunction{"fraFunction"};
// The name frame's (RoomIconControls, MakeNameBox).
inline constexpr C::Label LblRoom{editors::kRoomLabel}, LblLoad{editors::kIconLabel}, LblOutpName{editors::kNameLabel};
// Its pages: relays, dimmers, the other functions.
inline constexpr C::TabStrip fraOutput{"fraOutput"};
// On the relays' and the dimmers' page: the outputs, the level of those selected and its
// spinner, and whether they follow the mood uncoupled.
inline constexpr C::Plains lstOutput{"lstOutput", 2}, SpnOnNiveauR_D{"SpnOnNiveauR_D", 2};
inline constexpr C::Labels lblOutputR_D{"lblOutputR_D", 2};
inline constexpr C::Fields txtOnNiveauR_D{"txtOnNiveauR_D", 2};
inline constexpr C::Checks chkUncoupled{"chkUncoupled", 2};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<FrmGenMood> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace genmood

}  // namespace editors

#pragma once
// The flag editor's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmName;

namespace flagname {
using C = platform::ControlsOf<FrmName>;
inline constexpr C::Window kWindow{"FrmName"};
inline constexpr C::Frame fraName{"fraName"};
inline constexpr C::Label LblOutpName{editors::kNameLabel}, LblRoom{editors::kRoomLabel}, LblLoad{editors::kIconLabel};
inline constexpr C::Text txtFunction{"txtFunction"};
// The room and icon the flag is offered under, where the project has a screen interface.
inline constexpr C::List CmbRoom{editors::kRoomList}, CmbIcon{editors::kIconList};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

// Flags and the names of output-side bus interfaces; another kind keeps the designed title.
ui::FormCaptions<FrmName> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace flagname

}  // namespace editors

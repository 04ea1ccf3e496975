#pragma once
// The room editor's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmRoom;

namespace room {
using C = platform::ControlsOf<FrmRoom>;
inline constexpr C::Window kWindow{"FrmRoom"};
inline constexpr C::Frame fraName{"fraName"}, FraData{"FraData"};
inline constexpr C::Text txtFunction{"txtFunction"};
// The room's audio zone and its five sensors.
inline constexpr C::Label LblAudio{"LblAudio"}, LblSens{"LblSens"};
inline constexpr C::List CboAudio{"CboAudio"};
inline constexpr C::Lists CboSens{"CboSens", 5};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<FrmRoom> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace room

}  // namespace editors

#pragma once
// The preset editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace modules {

class FrmTv;

namespace tv {
using C = platform::ControlsOf<FrmTv>;
// TV, radio, doors.
inline constexpr C::TabStrip TabTV{"TabTV"};
inline constexpr C::Frame FrmFreq{"FrmFreq"}, FraDoorFnc{"FraDoorFnc"}, FrmDTMF{"FrmDTMF"};
inline constexpr C::Label LblFreq{"LblFreq"}, LblChan{"LblChan"}, LblDoorDTMF{"LblDoorDTMF"},
    LblTalkDTMF{"LblTalkDTMF"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace tv

}  // namespace modules

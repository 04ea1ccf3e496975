#pragma once
// The preset editor's controls and its captions.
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
inline constexpr C::Window kWindow{"FrmTv"};
// TV, radio, doors.
inline constexpr C::TabStrip TabTV{"TabTV"};
// The presets of the tab shown, and the shown one's name.
inline constexpr C::Plain List{"List"};
inline constexpr C::Text TxtName{"TxtName"};
// A TV or radio preset's frequency with its spinner and channel; the frequency's code, hidden.
inline constexpr C::Frame FrmFreq{"FrmFreq"};
inline constexpr C::Label LblFreq{"LblFreq"}, LblChan{"LblChan"};
inline constexpr C::Text TxtFreq{"TxtFreq"}, TxtFreqH{"TxtFreqH"};
inline constexpr C::Plain UpdFreq{"UpdFreq"};
inline constexpr C::List CmbChan{"CmbChan"};
// A door's function and item, and its DTMF codes.
inline constexpr C::Frame FraDoorFnc{"FraDoorFnc"}, FrmDTMF{"FrmDTMF"};
inline constexpr C::List CboDoorFnc{"CboDoorFnc"}, CboDoorLd{"CboDoorLd"};
inline constexpr C::Label LblDoorDTMF{"LblDoorDTMF"}, LblTalkDTMF{"LblTalkDTMF"};
inline constexpr C::Text TxtDoorDTMF{"TxtDoorDTMF"}, TxtTalkDTMF{"TxtTalkDTMF"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<FrmTv> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace tv

}  // namespace modules

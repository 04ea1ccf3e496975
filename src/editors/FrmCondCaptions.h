#pragma once
// The condition editor's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/CondEditor.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmCond;

namespace cond {
using C = platform::ControlsOf<FrmCond>;
inline constexpr C::Window kWindow{"FrmCond"};
inline constexpr C::Label LblName{"LblName"};
inline constexpr C::Text TxtName{"TxtName"};
inline constexpr C::Frame fraFormule{"fraFormule"}, fraShema{"fraShema"};
// Beside each row: its comparison, and its logic link to the next row.
inline constexpr C::Buttons CmdCond{"CmdCond", kConditionRows}, CmdLog{"CmdLog", kConditionRows};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<FrmCond> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace cond

}  // namespace editors

#pragma once
// The condition editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace editors {

class FrmCond;

namespace cond {
using C = platform::ControlsOf<FrmCond>;
inline constexpr C::Label LblName{"LblName"};
inline constexpr C::Frame fraFormule{"fraFormule"}, fraShema{"fraShema"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace cond

}  // namespace editors

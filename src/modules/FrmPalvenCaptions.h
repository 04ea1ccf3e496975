#pragma once
// The touch-screen editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace modules {

class FrmPalven;

namespace palven {
using C = platform::ControlsOf<FrmPalven>;
inline constexpr C::Check ChkPW{"ChkPW"}, ChkSel{"ChkSel"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace palven

}  // namespace modules

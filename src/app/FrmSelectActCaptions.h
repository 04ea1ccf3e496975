#pragma once
// The start dialog's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace app {

class FrmSelectAct;

namespace selectact {
using C = platform::ControlsOf<FrmSelectAct>;
inline constexpr C::Window kWindow{"FrmSelectAct"};
inline constexpr C::Frame fraSelectA{"fraSelectA"};
inline constexpr C::Button cmdOpenF{"cmdOpenF"};
// A new project of each model but the educational one.
inline constexpr C::Buttons CmdNewSystem{"CmdNewSystem", 5};
inline constexpr C::Button CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmSelectAct> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace selectact

}  // namespace app

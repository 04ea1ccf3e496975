#pragma once
// The clock program's start chooser: its captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace clk {

class FrmSelectClkAct;

namespace selectclkact {
using C = platform::ControlsOf<FrmSelectClkAct>;
inline constexpr C::Window kWindow{"FrmSelectClkAct"};
inline constexpr C::Frame fraSelectA{"fraSelectA"};
// Read from a file, get from the central unit, start with the empty table.
inline constexpr C::Button cmdOpenF{"cmdOpenF"};
inline constexpr C::Buttons CmdLoad{"CmdLoad", 1}, CmdNew{"CmdNew", 1, 1};
inline constexpr C::Button CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmSelectClkAct> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace selectclkact

}  // namespace clk

#pragma once
// The output-module editor's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace lists {

class FrmOutput;

namespace output {
using C = platform::ControlsOf<FrmOutput>;
inline constexpr C::Frame FraTypes{"FraTypes"}, fraName{"fraName"}, FraAddress{"FraAddress"}, FraNameOut{"FraNameOut"};
// The heads of the outputs' columns.
inline constexpr C::Label LblOutpName{"LblOutpName"}, LblRoom{"LblRoom"}, LblLoad{"LblLoad"};
// The options, on the one tab of its strip.
inline constexpr C::TabStrip TabOut{"TabOut"};
inline constexpr C::Label LblPower{"LblPower"}, LblPulse{"LblPulse"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace output

}  // namespace lists

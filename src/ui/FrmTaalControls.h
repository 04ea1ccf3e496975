#pragma once
// The language choice's controls. It takes no captions: it comes before any language.
#include "platform/Controls.h"

namespace ui {

class FrmTaal;

namespace taal {
using C = platform::ControlsOf<FrmTaal>;
inline constexpr C::Window kWindow{"FrmTaal"};
inline constexpr C::Frame fraSelectA{"fraSelectA"};
// The languages, a list of one column.
inline constexpr C::Plain CboTaal{"CboTaal"};
inline constexpr C::Button CmdOK{"CmdOK"};
}  // namespace taal

}  // namespace ui

#pragma once
// The printing progress box's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace print {

class FrmPrinting;

namespace printing {
using C = platform::ControlsOf<FrmPrinting>;
inline constexpr C::Window kWindow{"FrmPrinting"};
inline constexpr C::Label LblPrint{"LblPrint"};
inline constexpr C::Button CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmPrinting> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace printing

}  // namespace print

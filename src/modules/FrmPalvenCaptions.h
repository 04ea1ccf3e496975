#pragma once
// The touch-screen editor's controls and its captions.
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
inline constexpr C::Window kWindow{"FrmPalven"};
// The kinds of item the list shows, by their pictures.
inline constexpr C::Checks IconChk{"IconChk", 8};
// The room shown, with the buttons to the one before and after it.
inline constexpr C::Button CmdLeft{"CmdLeft"}, CmdRoom{"CmdRoom"}, CmdRight{"CmdRight"};
// The rooms' list and the items' list, one shown at a time, and the buttons that move a row.
inline constexpr C::Plain ListRoom{"ListRoom"}, ListItem{"ListItem"};
inline constexpr C::Button CmdUp{"CmdUp"}, CmdDown{"CmdDown"};
inline constexpr C::Check ChkPW{"ChkPW"}, ChkSel{"ChkSel"};
inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<FrmPalven> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace palven

}  // namespace modules

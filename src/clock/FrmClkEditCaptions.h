#pragma once
// The clock-line dialog's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace clk {

class FrmClkEdit;

namespace clkedit {
using C = platform::ControlsOf<FrmClkEdit>;
inline constexpr C::Window kWindow{"FrmClkEdit"};
inline constexpr C::Label LblTabel{"LblTabel"}, LblTijd{"LblTijd"}, LblDate{"LblDate"}, LblRepeat{"LblRepeat"};
// The five tables.
inline constexpr C::Checks OptTabel{"OptTabel", 5};
// The line's time and date, and its picture of the table.
inline constexpr C::Plain TimePic{"TimePic"}, DatePic{"DatePic"}, VLAG{"VLAG"};
// How often the line repeats, and in which unit.
inline constexpr C::Field TxtRepeat{"TxtRepeat"};
inline constexpr C::Plain UpdRepeat{"UpdRepeat"};
inline constexpr C::List CboRepeat{"CboRepeat"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmClkEdit> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace clkedit

}  // namespace clk

#pragma once
// The print dialog's captioned controls and its captions.
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace print {

class FrmPrint;

namespace printdialog {
using C = platform::ControlsOf<FrmPrint>;
inline constexpr C::Window kWindow{"FrmPrint"};
inline constexpr C::Frame FraPrint{"FraPrint"};
inline constexpr C::Label LblOutput{"LblOutput"}, LblInput{"LblInput"}, LblFunction{"LblFunction"};
// The outputs' lists 1 to 4, the input modules' 1 and 2.
inline constexpr C::Checks ChkOut{"ChkOut", 4, 1}, ChkInt{"ChkInt", 2, 1};
// Each function box's index is the function code whose name it shows (kFunctionSections).
inline constexpr C::Checks ChkFnc{"ChkFnc", 58, 3};
inline constexpr C::Check ChkOption{"ChkOption"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmPrint> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace printdialog

// That the print server did not answer within `seconds`, as a print and the printer set-up say
// it. UTF-8, for MsgBoxUtf8.
std::string NoAnswerText(const model::Env& env, int seconds);
// The menus' "File > Printer Setup", in the project's code page.
std::string PrinterSetupPath(const model::Env& env);
// What a print server that did not answer within `seconds` leaves to be done: `server` and
// NoAnswerText, then that a PDF file can be chosen in the printer set-up, every other printer
// being that server's. UTF-8, for MsgBoxUtf8.
std::string NoAnswerLeavesAPdfFile(const model::Env& env, const std::string& server, int seconds);

}  // namespace print

#pragma once
// The clock program's main window: its controls and its captions.
#include <optional>
#include <vector>

#include "clock/ClkLine.h"
#include "clock/ClkTexts.h"
#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace clk {

class FrmKlokken;

namespace klokken {
using C = platform::ControlsOf<FrmKlokken>;
inline constexpr C::Window kWindow{"FrmKlokken"};
// The menus and their items, and the separators between them.
inline constexpr C::Menu mmuFile{"mmuFile"}, mmuFileOpenVUV{"mmuFileOpenVUV"}, mmuFileNew{"mmuFileNew"},
    mmuFileOpenCLK{"mmuFileOpenCLK"}, mmuFileSave{"mmuFileSave"}, mmuFileSaveAs{"mmuFileSaveAs"}, mmuClose{"mmuClose"};
inline constexpr C::Menu mmuSep2{"mmuSep2"}, mmuSep1{"mmuSep1"}, mnuHelp1{"mnuHelp1"};
inline constexpr C::Menu mmuEdit{"mmuEdit"}, mmuEditNew{"mmuEditNew"}, mmuEditProp{"mmuEditProp"},
    mmuDelete{"mmuDelete"};
// A new line in each of the five tables.
inline constexpr C::Menus mmuNieuw{"mmuNieuw", 5};
inline constexpr C::Menu mmuCom{"mmuCom"}, mmuComSend{"mmuComSend"}, mmuComGet{"mmuComGet"};
inline constexpr C::Menu mnuhelp{"mnuhelp"}, mnuHelpIndex{"mnuHelpIndex"}, mnuHelpAbout{"mnuHelpAbout"};
// Its buttons by number (clktool).
inline constexpr C::Toolbar Tlb{"Tlb"};
// The client area, which draws the day names and the legend of the icons; in it the week grid,
// which draws a band for each day, the hours on it and the markers of the lines, and the week
// scroll bar.
inline constexpr C::Plain Canvas{"Canvas"}, Pic{"Pic"}, ScrWeeks{"ScrWeeks"};
// The detail pane: the tabs of the lines at the last examined spot, with the arrows that move them
// where they do not all fit, and a row of each with its two lines and its icon.
inline constexpr C::Plain TabClk{"TabClk"}, TabClkBack{"TabClkBack"}, TabClkOn{"TabClkOn"};
inline constexpr C::Plains PicFnc{"PicFnc", 10}, ImgFnc{"ImgFnc", 10};
inline constexpr C::Labels LblFunctieA{"LblFunctieA", 10}, LblFunctieB{"LblFunctieB", 10};
// The detail pane's buttons, and the project file's caption and name in their frame.
inline constexpr C::Button CmdAdd{"CmdAdd"}, CmdEdit{"CmdEdit"}, CmdDelete{"CmdDelete"}, CmdTest{"CmdTest"};
inline constexpr C::Plain PicTramelo{"PicTramelo"};
inline constexpr C::Labels LblTramelo{"LblTramelo", 2};
// The timer that keeps the Save button, the title and the project file's name up to date.
inline constexpr C::Plain GlobalTimer{"GlobalTimer"};

ui::FormCaptions<FrmKlokken> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace klokken

}  // namespace clk

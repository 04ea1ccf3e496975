#pragma once
// The clock program's main window: its captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace clk {

class FrmKlokken;

namespace klokken {
using C = platform::ControlsOf<FrmKlokken>;
// The menus and their items.
inline constexpr C::Menu mmuFile{"mmuFile"}, mmuFileOpenVUV{"mmuFileOpenVUV"}, mmuFileNew{"mmuFileNew"},
    mmuFileOpenCLK{"mmuFileOpenCLK"}, mmuFileSave{"mmuFileSave"}, mmuFileSaveAs{"mmuFileSaveAs"}, mmuClose{"mmuClose"};
inline constexpr C::Menu mmuEdit{"mmuEdit"}, mmuEditNew{"mmuEditNew"}, mmuEditProp{"mmuEditProp"},
    mmuDelete{"mmuDelete"};
// A new line in each of the five tables.
inline constexpr C::Menus mmuNieuw{"mmuNieuw", 5};
inline constexpr C::Menu mmuCom{"mmuCom"}, mmuComSend{"mmuComSend"}, mmuComGet{"mmuComGet"};
inline constexpr C::Menu mnuhelp{"mnuhelp"}, mnuHelpIndex{"mnuHelpIndex"}, mnuHelpAbout{"mnuHelpAbout"};
// Its buttons by number (clktool).
inline constexpr C::Toolbar Tlb{"Tlb"};
// The detail pane's buttons, and the project file's caption and name.
inline constexpr C::Button CmdAdd{"CmdAdd"}, CmdEdit{"CmdEdit"}, CmdDelete{"CmdDelete"}, CmdTest{"CmdTest"};
inline constexpr C::Labels LblTramelo{"LblTramelo", 2};

std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace klokken

}  // namespace clk

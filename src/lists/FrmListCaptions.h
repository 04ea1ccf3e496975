#pragma once
// The list window's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace lists {

class FrmList;

namespace listwindow {
using C = platform::ControlsOf<FrmList>;
inline constexpr C::Window kWindow{"FrmList"};
// The group chooser over the grid of its items.
inline constexpr C::Frame fraListSelect{"fraListSelect"};
inline constexpr C::Label lblGroup{"lblGroup"};
inline constexpr C::List cboGroup{"cboGroup"};
inline constexpr C::Plain lstListSelect{"lstListSelect"};
// The item buttons, in a frame without a title.
inline constexpr C::Frame FraListAction{"FraListAction"};
inline constexpr C::Button cmdListNew{"cmdListNew"}, cmdListEdit{"cmdListEdit"}, cmdListCopy{"cmdListCopy"},
    cmdListDelete{"cmdListDelete"}, cmdListOK{"cmdListOK"};
// The live test panel: the state's caption, the state, what the link says; below the window's
// frames, why its port does not open.
inline constexpr C::Frame FraTest{"FraTest"};
inline constexpr C::Label LblFncState{"LblFncState"}, LblFncSt{"LblFncSt"}, LblConn{"LblConn"},
    LblPortProblem{"LblPortProblem"};
inline constexpr C::Button CmdFncOn{"CmdFncOn"};
// The level to switch to, and its spinner.
inline constexpr C::Field txtOnNiveau{"txtOnNiveau"};
inline constexpr C::Plain SpnOnNiveau{"SpnOnNiveau"};
// New's menu: the kinds of item the group can make.
inline constexpr C::Menu mnuList{"mnuList"};
inline constexpr C::Menus mnuKeuze{"mnuKeuze", 8};

// The title and the list frame follow the list mode (lists::mode).
ui::FormCaptions<FrmList> Captions(const model::Env& env, std::optional<int> mode);
}  // namespace listwindow

}  // namespace lists

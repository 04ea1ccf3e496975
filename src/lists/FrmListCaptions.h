#pragma once
// The list window's captioned controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace lists {

class FrmList;

namespace listwindow {
using C = platform::ControlsOf<FrmList>;
inline constexpr C::Frame fraListSelect{"fraListSelect"};
inline constexpr C::Label lblGroup{"lblGroup"};
inline constexpr C::Button cmdListNew{"cmdListNew"}, cmdListEdit{"cmdListEdit"}, cmdListCopy{"cmdListCopy"},
    cmdListDelete{"cmdListDelete"}, cmdListOK{"cmdListOK"};
// The live test panel: the state's caption, the state, what the link says.
inline constexpr C::Frame FraTest{"FraTest"};
inline constexpr C::Label LblFncState{"LblFncState"}, LblFncSt{"LblFncSt"}, LblConn{"LblConn"};
inline constexpr C::Button CmdFncOn{"CmdFncOn"};

// The title and the list frame follow the list mode (lists::mode).
std::vector<ui::Caption> Captions(const model::Env& env, std::optional<int> mode);
}  // namespace listwindow

}  // namespace lists

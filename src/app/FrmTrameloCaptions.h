#pragma once
// The configuration program's main window: its controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace app {

class FrmTramelo;

namespace mainwindow {
using C = platform::ControlsOf<FrmTramelo>;
inline constexpr C::Window kWindow{"FrmTramelo"};
// The menus and their items; File > New has an item per model but the educational one.
inline constexpr C::Menu MnuFile{"MnuFile"}, MnuFileNew{"MnuFileNew"}, MnuFileOpen{"MnuFileOpen"},
    MnuFileSave{"MnuFileSave"}, MnuFileSaveAs{"MnuFileSaveAs"}, MnuFilePrint{"MnuFilePrint"},
    MnuFilePrinterSetup{"MnuFilePrinterSetup"}, MnuFileExit{"MnuFileExit"};
inline constexpr C::Menus MnuFileNewNew{"MnuFileNewNew", 5};
inline constexpr C::Menu MnuEdit{"MnuEdit"}, MnuEditRooms{"MnuEditRooms"}, MnuEditOutput{"MnuEditOutput"},
    MnuEditTouchpanel{"MnuEditTouchpanel"}, MnuEditFnc{"MnuEditFnc"};
inline constexpr C::Menu MnuCommunication{"MnuCommunication"}, MnuCommunicationTransmit{"MnuCommunicationTransmit"};
inline constexpr C::Menu MnuOptions{"MnuOptions"}, MnuOptionsOptions{"MnuOptionsOptions"}, View{"View"};
inline constexpr C::Menu MnuHelp{"MnuHelp"}, MnuHelpIndex{"MnuHelpIndex"}, MnuHelpAbout{"MnuHelpAbout"};
// Its buttons by number (ui::toolpic).
inline constexpr C::Toolbar Tlb{"Tlb"};
// The client area with the cover picture and the tree of outputs and their users.
inline constexpr C::Plain client{"client"}, imaTrameloJt{"imaTrameloJt"}, Outl{"Outl"};
// The status bar and its panels: the system, the version, Caps Lock and Num Lock.
inline constexpr C::Plain sbr{"sbr"};
inline constexpr C::Labels sbrPanel{"sbr", 4, 1};

ui::FormCaptions<FrmTramelo> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace mainwindow

}  // namespace app

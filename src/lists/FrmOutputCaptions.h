#pragma once
// The output-module editor's controls and its captions.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace lists {

class FrmOutput;

namespace output {
using C = platform::ControlsOf<FrmOutput>;
inline constexpr C::Window kWindow{"FrmOutput"};
inline constexpr C::Frame FraTypes{"FraTypes"}, fraName{"fraName"}, FraAddress{"FraAddress"}, FraNameOut{"FraNameOut"};
// The module's type, name and bus address.
inline constexpr C::List CmbType{"CmbType"};
inline constexpr C::Text TxtName{"TxtName"}, TxtAddress{"TxtAddress"};
// The module's picture with a button on each channel and the mark of the selected one.
inline constexpr C::Plain FraType{"FraType"}, ImgType{"ImgType"}, PnlToetsfocus{"PnlToetsfocus"};
inline constexpr C::Buttons toets{"toets", 8};
// The heads of the outputs' columns.
inline constexpr C::Label LblOutpName{"LblOutpName"}, LblRoom{"LblRoom"}, LblLoad{"LblLoad"};
// A row per channel: its number, name, room with the room's New and Edit, and icon.
inline constexpr C::Labels LblNbr{"LblNbr", 8};
inline constexpr C::Texts TxtNameOut{"TxtNameOut", 8};
inline constexpr C::Lists CmbRoom{"CmbRoom", 8}, CmbIcon{"CmbIcon", 8};
inline constexpr C::Buttons CmdRoomNew{"CmdRoomNew", 8}, CmdRoomEdit{"CmdRoomEdit", 8};
// The options, on the one tab of its strip: the selected channel's power and pulse.
inline constexpr C::TabStrip TabOut{"TabOut"};
inline constexpr C::Plain FraOpties{"FraOpties"};
inline constexpr C::Label LblPower{"LblPower"}, LblPulse{"LblPulse"};
inline constexpr C::Text TxtPower{"TxtPower"}, TxtPulse{"TxtPulse"};
inline constexpr C::Plain SpnPulse{"SpnPulse"};
inline constexpr C::Button SpnPulseUp{"SpnPulseUp"}, SpnPulseDown{"SpnPulseDown"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

ui::FormCaptions<FrmOutput> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace output

}  // namespace lists

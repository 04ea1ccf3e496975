#pragma once
// The names of the controls that the shared parts of the editor windows build: EditorForm's OK
// and Cancel (AddOkCancel), RoomIconControls' room and icon boxes with their captions,
// MakeNameBox's name box and caption, and the controls of a function row (FncSelectorRow). An
// editor declares these controls with these names, so that its captions and the parts agree.
#include <string_view>

#include "platform/Controls.h"

namespace editors {

inline constexpr std::string_view kOkButton = "CmdOK", kCancelButton = "CmdCancel";
inline constexpr std::string_view kRoomLabel = "LblRoom", kIconLabel = "LblLoad", kNameLabel = "LblOutpName";
inline constexpr std::string_view kRoomList = "CmbRoom", kIconList = "CmbIcon", kRoomNewButton = "CmdRoomNew",
                                  kRoomEditButton = "CmdRoomEdit", kNameBox = "TxtName";

class FncSelectorRow;

// A function row's controls, each an array over the rows of its host: the first row's function
// list is CboFnc_0. No host has more rows than the local mood's ten.
namespace fncrow {
using C = platform::ControlsOf<FncSelectorRow>;
inline constexpr int kRows = 10;
inline constexpr C::Lists CboFnc{"CboFnc", kRows}, CboLoad{"CboLoad", kRows}, CboOpt{"CboOpt", kRows},
    CboFadeIn{"CboFadeIn", kRows}, CboFadeOut{"CboFadeOut", kRows}, CboLvl{"CboLvl", kRows};
inline constexpr C::Labels LblFadeIn{"LblFadeIn", kRows}, LblFadeOut{"LblFadeOut", kRows}, LblTotal{"LblTotal", kRows};
inline constexpr C::Buttons CmdNew{"CmdNew", kRows}, CmdEdit{"CmdEdit", kRows};
inline constexpr C::Fields txtDelay{"txtDelay", kRows};
inline constexpr C::Plains SpnDelay{"SpnDelay", kRows};
}  // namespace fncrow

}  // namespace editors

#pragma once
// The names of the controls that the shared parts of the editor windows build: EditorForm's OK
// and Cancel (AddOkCancel), RoomIconControls' room and icon captions, MakeNameBox's name
// caption. An editor declares these controls with these names, so that its captions and the
// parts agree.
#include <string_view>

namespace editors {

inline constexpr std::string_view kOkButton = "CmdOK", kCancelButton = "CmdCancel";
inline constexpr std::string_view kRoomLabel = "LblRoom", kIconLabel = "LblLoad", kNameLabel = "LblOutpName";

}  // namespace editors

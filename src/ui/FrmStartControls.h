#pragma once
// The splash window's controls. It takes no captions: it shows the logo, the version and the
// system it runs on.
#include "platform/Controls.h"

namespace ui {

class FrmStart;

namespace start {
using C = platform::ControlsOf<FrmStart>;
inline constexpr C::Window kWindow{"frmStart"};
inline constexpr C::Plain ImgLogo{"ImgLogo"};
inline constexpr C::Label lblVersion{"lblVersion"}, lblPlatform{"lblPlatform"};
}  // namespace start

}  // namespace ui

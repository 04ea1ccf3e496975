#pragma once
// What the input-module editor's logic needs of its window, and the window's controls, declared
// once for the logic, the window and the test rig.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/FncSelector.h"
#include "modules/KeyLayout.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace modules {

// The function rows of the window.
inline constexpr int kShortRow = 0;
inline constexpr int kLongRow = 1;
inline constexpr int kSensorRow = 2;

// The focus marks around the selected key.
using FocusMarks = std::array<Box, kFocusMarks>;

class TouchDefView;

namespace touchdef {
using C = platform::ControlsOf<TouchDefView>;
inline constexpr C::Window kWindow{"FrmTouchDef"};

// The module's data.
inline constexpr C::Frame fraTPdata{"fraTPdata"};
inline constexpr C::Label LblAddress{"LblAddress"}, LblName{"LblName"}, LblAudiozone{"LblAudiozone"},
    LblCentral{"LblCentral"}, LblTempZone{"LblTempZone"}, LblFonva{"LblFonva"};
inline constexpr C::Text TxtAddress{"TxtAddress"}, TxtName{"TxtName"}, TxtFonva{"TxtFonva"};
inline constexpr C::List CboAudioZone{"CboAudioZone"}, CboTempZone{"CboTempZone"};
inline constexpr C::Check ChkIR{"ChkIR"}, ChkBzr{"ChkBzr"};

// The module picture with the type list, the key buttons and the focus marks.
inline constexpr C::Frame FraTypes{"FraTypes"};
inline constexpr C::Plain PicFoto{"PicFoto"}, picTouchP{"picTouchP"}, PicToets{"PicToets"};
inline constexpr C::List CboTypes{"CboTypes"};
inline constexpr C::Buttons Toets{"Toets", kKeyButtons};
inline constexpr C::Plains PnlToetsfocus{"PnlToetsfocus", kFocusMarks};

// The key, sensor and audio tabs.
inline constexpr C::TabStrip TabProp{"TabProp"};

// The key tab: the short and long press rows (their New and Edit buttons named by the rows),
// the key's options, engravings and comment, the alarm-panel code and the touch-screen button.
inline constexpr C::Frames FrmFnc{"FrmFnc", 2};
inline constexpr C::Buttons CmdNew{editors::fncrow::CmdNew.Name(), 2}, CmdEdit{editors::fncrow::CmdEdit.Name(), 2};
inline constexpr C::Frame FrmButton{"FrmButton"}, FrmEngraving{"FrmEngraving"}, FrmInfo{"FrmInfo"}, FrmSec{"FrmSec"},
    FrmPalven{"FrmPalven"};
inline constexpr C::Check ChkBiStable{"ChkBiStable"}, ChkInvert{"ChkInvert"}, ChkFuncBut{"ChkFuncBut"},
    ChkFuncRC{"ChkFuncRC"};
inline constexpr C::Text TxtFuncEngrTOP{"TxtFuncEngrTOP"}, TxtFuncEngrDOWN{"TxtFuncEngrDOWN"},
    TxtFuncComment{"TxtFuncComment"}, TxtSec{"TxtSec"};
inline constexpr C::Label LblSecNr{"LblSecNr"}, LblSecName{"LblSecName"};
inline constexpr C::List CboGalaxy{"CboGalaxy"};
inline constexpr C::Button CmdPalven{"CmdPalven"};

// The sensor tab: the sensor, its presets and its regulation.
inline constexpr C::Plain Frame1{"Frame1"}, FrmPresets{"FrmPresets"}, SpnCompensatie{"SpnCompensatie"};
inline constexpr C::Label LblSensorType{"LblSensorType"}, LblSensorName{"LblSensorName"},
    LblCompensatie{"LblCompensatie"};
inline constexpr C::List CboSens{"CboSens"};
inline constexpr C::Text TxtSensorName{"TxtSensorName"};
inline constexpr C::Field TxtCompensatie{"TxtCompensatie"};
inline constexpr C::Frame FrmSensProp{"FrmSensProp"};
inline constexpr C::Labels LblPreset{"LblPreset", 4}, LblCoolPreset{"LblCoolPreset", 4};
inline constexpr C::Fields TxtPreset{"TxtPreset", 4};
inline constexpr C::Plains SpnPreset{"SpnPreset", 4};
// Heating and cooling, then the light sensor's row, then an empty page.
inline constexpr C::TabStrip TabPreset{"TabPreset"};
inline constexpr C::Labels LblRegel{"LblRegel", 2}, LblRegelA{"LblRegelA", 2}, LblRegelB{"LblRegelB", 2},
    LblRegelC{"LblRegelC", 2};
inline constexpr C::Lists CmbRegel{"CmbRegel", 2}, CmbRegelA{"CmbRegelA", 2}, CmbRegelB{"CmbRegelB", 2},
    CmbRegelC{"CmbRegelC", 2};
// The sensor row keeps names of its own.
inline constexpr C::List CboSensFnc{"CboSensFnc"}, CboSensLoad{"CboSensLoad"}, CboSensOpt{"CboSensOpt"},
    CboSensFadeIn{"CboSensFadeIn"}, CboSensFadeOut{"CboSensFadeOut"}, CboSensLvl{"CboSensLvl"};
inline constexpr C::Label LblSensFadeIn{"LblSensFadeIn"}, LblSensFadeOut{"LblSensFadeOut"},
    LblSensTotal{"LblSensTotal"};
inline constexpr C::Button CmdSensNew{"CmdSensNew"}, CmdSensEdit{"CmdSensEdit"};
inline constexpr C::Field txtSensDelay{"txtSensDelay"};
inline constexpr C::Plain SpnSensDelay{"SpnSensDelay"};

// The audio tab.
inline constexpr C::Frame LblAudName{"LblAudName"}, FrmAudExtra{"FrmAudExtra"};
inline constexpr C::Text TxtAudName{"TxtAudName"};
inline constexpr C::Label LblAudSystem{"LblAudSystem"};
inline constexpr C::List CboAudSystem{"CboAudSystem"};

inline constexpr C::Button CmdOK{editors::kOkButton}, CmdCancel{editors::kCancelButton};

ui::FormCaptions<TouchDefView> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace touchdef

class TouchDefView : public platform::FormControls<TouchDefView> {
 public:
  // The two key rows and the sensor row, and the function selector each of them forwards its
  // controls' events to.
  virtual editors::SelectorRow& Row(int row) = 0;
  virtual editors::FncSelector& Selector(int row) = 0;
  // The picture box: the picture of a module type at its place (twips), the key buttons, the
  // focus marks and the button brought to the front (-1: none).
  virtual void ShowModulePicture(int type, const Box& place) = 0;
  virtual void ShowKeys(const KeyButtons& keys, const FocusMarks& marks, int front) = 0;
};

}  // namespace modules

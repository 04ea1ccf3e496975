#pragma once
// The transfer dialog's controls and its captions, in both programs.
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace comm {

class FrmCom;

namespace frmcom {
using C = platform::ControlsOf<FrmCom>;
inline constexpr C::Window kWindow{"FrmCom"};
inline constexpr C::Frame FraCom{"FraCom"}, FraTables{"FraTables"};
inline constexpr C::List cboPort{"cboPort"}, cboBaudrate{"cboBaudrate"};
// The devices whose blocks go with the tables, and the progress bar.
inline constexpr C::Plain LstDisp{"LstDisp"}, PanProgress{"PanProgress"};
inline constexpr C::Check ChkModem{"ChkModem"}, ChkTimeSet{"ChkTimeSet"}, ChkAll{"ChkAll"}, ChkPalven{"ChkPalven"},
    ChkClocks{"ChkClocks"};
inline constexpr C::Button cmdSendOK{"cmdSendOK"}, CmdRcv{"CmdRcv"}, cmdSendCancel{"cmdSendCancel"},
    ComWebSrv{"ComWebSrv"};
inline constexpr C::Label lblProgress{"lblProgress"};

ui::FormCaptions<FrmCom> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace frmcom

}  // namespace comm

#include "clock/ClkLiveTest.h"

#include <string>

#include "link/PortOpen.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace clk {

bool TestClockLine(comm::Vantorix& vx, model::Env& env, const ClkLine* line) {
  // The live link speaks to a unit on a cable; through a modem its frame would go to the modem.
  // The port is not opened, so it is named by its number alone.
  if (env.prj.Modem.ModemUsed) {
    model::MsgBoxUtf8(env, comm::LiveLinkByCableOnlyText(env, comm::PortPlace(env.IniComPort, {})),
                      platform::Buttons::OK, platform::Icon::Exclamation, 1, model::kTitleSystems);
    return true;
  }
  int16_t r = vx.InitComm(env.IniComPort, env.prj.Options.LinkBaudrate);
  // The level goes as stored: the unit takes the raw byte here.
  int16_t sent = comm::live::Ok;
  if (r == comm::live::Ok && line)
    sent = vx.FunctionSet(line->ClkFnc.Fnc, line->ClkFnc.Opt, line->ClkFnc.Load, line->ClkFnc.Lvl);
  // Set only where the port did not open.
  const std::optional<platform::SerialPortError> problem = vx.OpenError();
  const std::string device = vx.DeviceName();
  vx.EndComm();
  if (problem) comm::ShowPortProblem(env, env.IniComPort, device, *problem);
  // The port is there, but the unit on it is off, or not at the end of its cable, or at another
  // speed: said as the live test of the outputs says it, where the press would do nothing.
  if (sent == comm::live::NoAck)
    model::MsgBoxUtf8(
        env,
        model::FillIn(model::InUtf8(env, model::GetMsg(env, msg::TheCentralUnitDoesNotAnswerOn)),
                      {comm::PortPlace(env.IniComPort, device), std::to_string(env.prj.Options.LinkBaudrate)}),
        platform::Buttons::OK, platform::Icon::Exclamation, 1, model::kTitleSystems);
  return r == comm::live::Ok || problem.has_value();
}

}  // namespace clk

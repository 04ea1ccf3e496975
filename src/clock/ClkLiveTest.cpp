#include "clock/ClkLiveTest.h"

#include "link/PortOpen.h"

namespace clk {

bool TestClockLine(comm::Vantorix& vx, model::Env& env, const ClkLine* line) {
  int16_t r = vx.InitComm(env.IniComPort, env.prj.Options.LinkBaudrate);
  // The level goes as stored: the unit takes the raw byte here. The result is not looked at.
  if (r == comm::live::Ok && line)
    vx.FunctionSet(line->ClkFnc.Fnc, line->ClkFnc.Opt, line->ClkFnc.Load, line->ClkFnc.Lvl);
  // Set only where the port did not open.
  const std::optional<platform::SerialPortError> problem = vx.OpenError();
  const std::string device = vx.DeviceName();
  vx.EndComm();
  if (problem) comm::ShowPortProblem(env, env.IniComPort, device, *problem);
  return r == comm::live::Ok || problem.has_value();
}

}  // namespace clk

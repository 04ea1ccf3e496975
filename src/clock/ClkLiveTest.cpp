#include "clock/ClkLiveTest.h"

namespace clk {

bool TestClockLine(comm::Vantorix& vx, const model::Env& env, const ClkLine* line) {
  int16_t r = vx.InitComm(env.IniComPort, env.prj.Options.LinkBaudrate);
  // The level goes as stored: the unit takes the raw byte here. The result is not looked at.
  if (r == comm::live::Ok && line)
    vx.FunctionSet(line->ClkFnc.Fnc, line->ClkFnc.Opt, line->ClkFnc.Load, line->ClkFnc.Lvl);
  vx.EndComm();
  return r == comm::live::Ok;
}

}  // namespace clk

#pragma once
// The live test of a clock line: the line's function is sent once to the running central unit
// over the live link, as the unit would execute it at the line's moment.
#include "clock/ClkLine.h"
#include "link/Vantorix.h"
#include "model/Env.h"

namespace clk {

// Opens the link on the settings' port at the project's speed, sends `line`'s function (none
// when `line` is null) and closes the link. A port that does not open says why in a box, as the
// transfer dialog does; a unit that does not answer is said, with what to check. False (the
// caller beeps): the link did not open, and the port gave no reason to show. Where the project
// connects through a modem, a box says the live link is by cable only, and nothing is opened.
bool TestClockLine(comm::Vantorix& vx, model::Env& env, const ClkLine* line);

}  // namespace clk

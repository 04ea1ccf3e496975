#pragma once
// The clock program's start: settings, splash window, main window, the project of the settings
// (asked for until one is open), a new empty clock table, the start chooser, the current week.
#include <memory>

namespace clk {

struct ClockContext;
class FrmKlokken;

// nullptr when the user declined to read a project: the program ends without writing settings.
std::unique_ptr<FrmKlokken> StartHoraLine(ClockContext& ctx);

// The program: real services, the start, the event loop.
int RunHoraLine(int argc, char** argv);

}  // namespace clk

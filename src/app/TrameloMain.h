#pragma once
// The configuration program's start: settings (with the language choice), the splash window,
// the main window, then the project named on the command line or the start dialog.
#include <memory>
#include <string>
#include <vector>

namespace ui {
struct AppContext;
}

namespace app {

class FrmTramelo;

// `args`: the program's arguments; `startDir`: the directory the program was started in, which
// a relative path on the command line is taken from (the settings move the working directory).
std::unique_ptr<FrmTramelo> StartTramelo(ui::AppContext& ctx, const std::vector<std::string>& args,
                                         const std::string& startDir);

// The program: real services, the start, the event loop.
int RunTramelo(int argc, char** argv);

}  // namespace app

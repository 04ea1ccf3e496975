#pragma once
// What the programs say about the machine they run on.
#include <string>

namespace platform {

// The running system and its release, as uname gives them ("Linux 6.1.0-18-amd64").
std::string PlatformText();
// The folder of the running program, where its data files (help files) are looked for.
std::string ProgramDirectory();

}  // namespace platform

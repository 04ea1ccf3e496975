#pragma once
// The version the build defines (CMakeLists.txt), as the status bar and the About boxes show a
// release: "2.75/16" for 2.75 revision 116. The tests of those texts take it from here, so a new
// version changes no test.
#include <string>

#include "model/ProgramVersion.h"

namespace testsupport {

inline std::string ShownVersion() {
  const model::ProgramVersion& v = model::kProgramVersion;
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "/" + std::to_string(v.revision - 100);
}

}  // namespace testsupport

#pragma once
// The text file from which the installation's web server takes its rooms and pages: the names
// of every item kind the touch screens show, the sensor settings, and the room and item lists
// of the project's first touch-screen record.
#include <string>

#include "model/Env.h"

namespace centraltables {

inline constexpr char kWebSrvFileName[] = "WebSrv.txt";

struct WebSrvResult {
  bool ok = false;
  std::string path;    // the file written, or that could not be written
  std::string reason;  // the system's reason when not ok
};

// The whole file: lines in the code page, each ending in CR LF.
std::string WebSrvText(model::Env& env);
// Creates or overwrites WebSrv.txt in `directory`. Synchronises the first touch-screen record
// (or, in a project without one, a fresh record that is not kept); the project is not marked
// changed.
WebSrvResult ExportWebSrv(model::Env& env, const std::string& directory);
// What the user is told when the export failed, in UTF-8: it names the file and gives the system's reason.
std::string WebSrvErrorText(const model::Env& env, const WebSrvResult& result);

}  // namespace centraltables

#pragma once
// Opens a help file with the desktop's viewer for its kind.
#include <string>

namespace platform {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // False with the reason in *error when no viewer could be started.
  virtual bool Open(const std::string& path, std::string* error) = 0;
};

}  // namespace platform

#pragma once
#include "platform/HelpViewer.h"

namespace platform {

// The desktop's viewer through xdg-open, started detached; the path is one argument, never
// passed through a shell.
class QtHelpViewer : public HelpViewer {
 public:
  bool Open(const std::string& path, std::string* error) override;
};

}  // namespace platform

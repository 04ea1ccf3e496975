#include "platform/qt/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

// Qt's font database calls FcInit() itself, which then finds the configuration loaded; with no
// thread to be had, Qt reads it there, when the first text needs it.
FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

}  // namespace platform

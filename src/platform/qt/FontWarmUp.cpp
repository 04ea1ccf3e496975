#include "platform/qt/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

// Qt's font database calls FcInit() itself, which then finds the configuration loaded; where no
// thread can be made, it reads it there.
FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

}  // namespace platform

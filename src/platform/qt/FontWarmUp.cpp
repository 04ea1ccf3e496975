#include "platform/qt/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// Qt's font database calls FcInit() itself, which then finds the configuration loaded.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

}  // namespace platform

#pragma once
// Record texts (code-page bytes) to and from what a widget shows.
#include <QString>
#include <string>

#include "platform/Codepage.h"

namespace platform {

QString ToQt(CodePage page, const std::string& bytes);
std::string FromQt(CodePage page, const QString& text);

}  // namespace platform

/*
 * Converts through UTF-8 both ways: code-page bytes to UTF-8 to QString, and QString to UTF-8 to
 * code-page bytes.
 */
#include "platform/qt/TextQt.h"

namespace platform {

QString ToQt(CodePage page, const std::string& bytes) {
  std::string utf8 = DecodeToUtf8(page, bytes);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string FromQt(CodePage page, const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return EncodeFromUtf8(page, std::string_view(utf8.constData(), size_t(utf8.size())));
}

}  // namespace platform

/*
 * Hands a path to xdg-open as its one argument, started detached, and reports QProcess's error
 * text when it cannot start.
 */
#include "platform/qt/QtHelpViewer.h"

#include <QFile>
#include <QProcess>

namespace platform {

bool QtHelpViewer::Open(const std::string& path, std::string* error) {
  QProcess p;
  p.setProgram("xdg-open");
  p.setArguments({QFile::decodeName(path.c_str())});
  // The viewer reads its input from the null device, never from this program's own standard input.
  p.setStandardInputFile(QProcess::nullDevice());
  if (p.startDetached()) return true;
  if (error) *error = p.errorString().toStdString();
  return false;
}

}  // namespace platform

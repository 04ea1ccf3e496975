#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {
namespace {

struct Installed {
  std::unique_ptr<QTranslator> translator;
  QString file;  // empty: Qt's English
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString UseQtTranslation(const QStringList& names, const QString& folder) {
  QString file, name;
  for (const QString& n : names) {
    const QString f = folder + "/qtbase_" + n + ".qm";
    if (QFileInfo(f).isFile()) {
      file = f;
      name = n;
      break;
    }
  }
  Installed& now = Current();
  if (file == now.file) return name;
  auto translator = std::make_unique<QTranslator>();
  if (!file.isEmpty() && !translator->load(file)) file.clear(), name.clear();
  if (now.translator) QCoreApplication::removeTranslator(now.translator.get());
  now.translator.reset();
  now.file = file;
  if (!file.isEmpty()) {
    QCoreApplication::installTranslator(translator.get());
    now.translator = std::move(translator);
  }
  return name;
}

}  // namespace platform

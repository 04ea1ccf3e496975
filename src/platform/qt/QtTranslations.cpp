/*
 * Installs at most one of Qt's translation files at a time, picked as the first of a list of
 * language names the folder holds, and pairs it with a translator that looks some print-dialog
 * texts up under their earlier source words when the file has no entry for the current words. The
 * active translator, its wrapper and the file's path live in one function-local static. A new
 * choice therefore removes both before installing the next pair.
 */
#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Texts of Qt's print dialog that its translations still hold under the words Qt used for them
// before, and so would show in English: they are looked up under those.
class FormerWords : public QTranslator {
 public:
  explicit FormerWords(const QTranslator& translation) : translation_(translation) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    struct Former {
      const char *context, *now, *before;
    };
    static constexpr Former kFormer[] = {
        {"QPrintSettingsOutput", "Double Sided Printing", "Duplex Printing"},
        {"QPrintSettingsOutput", "Long side binding", "Long side"},
        {"QPrintSettingsOutput", "Short side binding", "Short side"},
    };
    // A null context or source gets an empty answer, which leaves the lookup to the translators
    // asked after this one.
    if (!context || !source) return {};
    for (const Former& f : kFormer)
      if (std::strcmp(context, f.context) == 0 && std::strcmp(source, f.now) == 0) {
        const QString now = translation_.translate(context, source, disambiguation, n);
        // For example, if the file has no entry for "Long side binding", the lookup is tried again
        // under "Long side".
        return now.isEmpty() ? translation_.translate(context, f.before, disambiguation, n) : now;
      }
    // Any text outside the table gets an empty answer, so it falls through to the loaded file
    // itself.
    return {};
  }

 private:
  const QTranslator& translation_;
};

struct Installed {
  std::unique_ptr<QTranslator> translator;
  std::unique_ptr<FormerWords> former;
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
  // Covers a repeat of the installed file, and also English asked for again, where both paths are
  // empty.
  if (file == now.file) return name;
  auto translator = std::make_unique<QTranslator>();
  // A file that exists but fails to load is treated as English: both the file and the name are
  // cleared, so the old pair is removed and nothing new is installed.
  if (!file.isEmpty() && !translator->load(file)) file.clear(), name.clear();
  if (now.former) QCoreApplication::removeTranslator(now.former.get());
  if (now.translator) QCoreApplication::removeTranslator(now.translator.get());
  now.former.reset();
  now.translator.reset();
  now.file = file;
  if (!file.isEmpty()) {
    QCoreApplication::installTranslator(translator.get());
    // The wrapper keeps a reference to the translator, so the two are created together, stored
    // together and reset together.
    now.former = std::make_unique<FormerWords>(*translator);
    // Asked first: it answers only for its own few texts.
    QCoreApplication::installTranslator(now.former.get());
    now.translator = std::move(translator);
  }
  return name;
}

}  // namespace platform

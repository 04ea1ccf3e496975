// Qt's own texts in the language chosen: which translation file is installed, and the buttons
// of a message box with it. The button texts are checked where Qt's translations are installed.
#include "platform/qt/QtTranslations.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace platform;

namespace {

QString CancelText() {
  QMessageBox box;
  return box.addButton(QMessageBox::Cancel)->text().remove('&');
}

// A translation file that holds no texts: enough for the loader.
void WriteEmptyTranslation(const QString& path) {
  static const unsigned char kMagic[] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                         0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
}

}  // namespace

TEST(QtTranslations, TheFirstNameWithAFileIsInstalledAndNoneGivesEnglish) {
  testsupport::App();
  const testsupport::TempDir temp;
  const QString dir = QString::fromStdString(temp.path());
  WriteEmptyTranslation(dir + "/qtbase_pt_BR.qm");
  WriteEmptyTranslation(dir + "/qtbase_hu.qm");
  EXPECT_EQ(UseQtTranslation({"pt_PT", "pt", "pt_BR"}, dir), "pt_BR");
  EXPECT_EQ(UseQtTranslation({"pt_PT", "pt", "pt_BR"}, dir), "pt_BR");  // kept as it is
  EXPECT_EQ(UseQtTranslation({"hu"}, dir), "hu");
  EXPECT_EQ(UseQtTranslation({"ru"}, dir), "");  // no file: Qt's English
  EXPECT_EQ(UseQtTranslation({}, dir), "");
  EXPECT_EQ(CancelText(), "Cancel");
}

TEST(QtTranslations, MessageBoxButtonsFollowTheLanguageAndGoBackToEnglish) {
  testsupport::App();
  const QString folder = QtTranslationsFolder();
  if (!QFileInfo(folder + "/qtbase_de.qm").isFile() || !QFileInfo(folder + "/qtbase_ru.qm").isFile())
    GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed in " << folder.toStdString();
  ASSERT_EQ(UseQtTranslation({"de"}), "de");
  EXPECT_EQ(CancelText(), "Abbrechen");
  ASSERT_EQ(UseQtTranslation({"ru"}), "ru");
  EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));
  EXPECT_EQ(UseQtTranslation({}), "");
  EXPECT_EQ(CancelText(), "Cancel");
}

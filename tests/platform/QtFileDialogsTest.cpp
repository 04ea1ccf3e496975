#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtTranslations.h"
#include "support/InSight.h"
#include "support/Shots.h"
#include "support/TestApplication.h"
#include "support/WhenShown.h"

namespace {

// The printer set-up is Qt's print dialog, titled and labelled as the set-up it is: it chooses
// where documents go and prints nothing, whichever printer or file is chosen in it.
TEST(QtFileDialogs, TheSetUpOfThePrinterHasItsOwnTitleAndButtons) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1251; });
  QString title;
  std::vector<QStringList> buttons;  // at each printer of its list
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& setUp) {
    QPrintDialog* dialog = &setUp;
    title = dialog->windowTitle();
    auto texts = [&] {
      QStringList shown;
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
        if (b->isVisible()) shown << b->text();
      buttons.push_back(shown);
    };
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_TRUE(printers);
    for (int i = 0; i < printers->count(); ++i) {
      printers->setCurrentIndex(i);
      texts();
    }
    dialog->reject();
  });
  EXPECT_TRUE(dialogs
                  .PrinterSetup({"\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE0 \xEF\xF0\xE8\xED\xF2\xE5\xF0\xE0", "OK",
                                 "\xCE\xF2\xEC\xE5\xED\xE0"})
                  .ok);
  EXPECT_EQ(title, "Настройка принтера");
  ASSERT_FALSE(buttons.empty());
  for (const QStringList& shown : buttons) {
    EXPECT_TRUE(shown.contains("OK")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("Отмена")) << shown.join(", ").toStdString();
  }
}

// The printer the program prints on prints at its high resolution, where a font keeps its size
// in points (at the screen's 96 dots to the inch 8 points print as 8.25), as the print tests and
// the benchmark print.
TEST(QtFileDialogs, TheProgramsPrinterPrintsAtItsHighResolution) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  QPrinter& printer = *dialogs.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  EXPECT_EQ(printer.resolution(), 1200);
}

// The set-up's "Options >>" button, which shows its options below its printer.
QPushButton* OptionsButton(QDialog& dialog) {
  for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
    if (qobject_cast<QDialogButtonBox*>(b->parentWidget()) &&
        dialog.findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::ResetRole)
      return qobject_cast<QPushButton*>(b);
  return nullptr;
}

// Shown with its options, the set-up still fits its screen, its OK, Cancel and "Options <<" in
// sight (on a laptop's screen at a desktop scale of 200 %, "@laptop200", they grew past it).
TEST(QtFileDialogs, TheSetUpFitsItsScreenWithItsOptionsShown) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  bool looked = false;
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& setUp) {
    QPrintDialog* dialog = &setUp;
    QPushButton* options = OptionsButton(*dialog);
    ASSERT_TRUE(options);
    options->click();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    looked = true;
    testsupport::ExpectFitsItsScreen(*dialog, {options});
    dialog->reject();
  });
  dialogs.PrinterSetup({"Printer Setup", "OK", "Cancel"});
  EXPECT_TRUE(looked);
}

// The printer's properties, a window of their own, fit the screen as the set-up does, their OK
// and Cancel in sight (at a desktop scale of 200 %, "@laptop200", they grew past its bottom).
TEST(QtFileDialogs, ThePropertiesFitTheScreenAsTheSetUpDoes) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  bool looked = false;
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& setUp) {
    QPrintDialog* dialog = &setUp;
    auto* properties = dialog->findChild<QPushButton*>("properties");
    ASSERT_TRUE(properties && properties->isEnabled());
    testsupport::WhenShown<QDialog>(
        [&](QDialog& window) {
          for (int i = 0; i < 5; ++i) QApplication::processEvents();
          looked = true;
          testsupport::ExpectFitsItsScreen(window);
          testsupport::SaveShot(window, "printer-properties.png");
          window.reject();
        },
        dialog);
    properties->click();
    dialog->reject();
  });
  dialogs.PrinterSetup({"Printer Setup", "OK", "Cancel"});
  EXPECT_TRUE(looked);
}

// The range of pages is chosen from and to: Qt's free-text field of pages, which the printing
// does not take, is not offered, nor its choice.
TEST(QtFileDialogs, TheSetUpOffersNoFieldOfPagesByTheirNumbers) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  bool looked = false;
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& setUp) {
    QPrintDialog* dialog = &setUp;
    OptionsButton(*dialog)->click();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    looked = true;
    auto* from = dialog->findChild<QWidget*>("printRange");
    EXPECT_TRUE(from && from->isVisible());
    for (const char* pages : {"pagesRadioButton", "pagesLineEdit"}) {
      auto* w = dialog->findChild<QWidget*>(pages);
      EXPECT_TRUE(w && !w->isVisible()) << pages;
    }
    dialog->reject();
  });
  dialogs.PrinterSetup({"Printer Setup", "OK", "Cancel"});
  EXPECT_TRUE(looked);
}

// The set-up's texts in the program's language wherever Qt's translation has them, also those
// that it holds under the words an earlier Qt gave them (its two-sided printing).
TEST(QtFileDialogs, TheSetUpShowsQtsWordsInTheProgramsLanguage) {
  testsupport::App();
  ASSERT_EQ(platform::UseQtTranslation({"nl"}), "nl");
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  QStringList shown;
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& setUp) {
    QPrintDialog* dialog = &setUp;
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) shown << g->title();
    for (QRadioButton* r : dialog->findChildren<QRadioButton*>()) shown << r->text();
    dialog->reject();
  });
  dialogs.PrinterSetup({"Printerinstelling", "OK", "Annuleren"});
  platform::UseQtTranslation({});
  for (const char* english : {"Double Sided Printing", "Long side binding", "Short side binding", "Print range"})
    EXPECT_FALSE(shown.contains(english)) << english;
  EXPECT_TRUE(shown.contains("Dubbelzijdig afdrukken")) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("Lange zijde")) << shown.join(", ").toStdString();
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/QtFileDialogs.h"
#include "support/TestApplication.h"

namespace {

// The printer set-up is Qt's print dialog, titled and labelled as the set-up it is: it chooses
// where documents go and prints nothing, whichever printer or file is chosen in it.
TEST(QtFileDialogs, TheSetUpOfThePrinterHasItsOwnTitleAndButtons) {
  testsupport::App();
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1251; });
  QString title;
  std::vector<QStringList> buttons;  // at each printer of its list
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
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
  QPrinter& printer = dialogs.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  EXPECT_EQ(printer.resolution(), 1200);
}

}  // namespace

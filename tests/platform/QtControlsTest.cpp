// The boxes of stored texts refuse a character the storage page lacks, typed or pasted; handlers
// that the controls of a window run on it end with the window.
#include "platform/qt/QtControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt/TextQt.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"

using namespace platform;

namespace {

// One key press per character (a pair of surrogates is one).
void Type(QWidget& box, const QString& keys) {
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const qsizetype len = keys[i].isHighSurrogate() && i + 1 < keys.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, keys.mid(i, len));
    QApplication::sendEvent(&box, &press);
    i += len - 1;
  }
}

const QString kKitchen = QString::fromUtf8("Кухня");
const QString kKitchenZh = QString::fromUtf8("厨房");

}  // namespace

TEST(StoredTextBox, TypingACharacterThePageLacksBeepsAndInsertsNothing) {
  testsupport::App();
  const struct {
    CodePage page;
    QString typed, shown;
    int beeps;
  } cases[] = {
      {CodePage::Cp1252, kKitchen, "Hall", 5},
      {CodePage::Cp1252, kKitchenZh, "Hall", 2},
      {CodePage::Cp1252, QString::fromUtf8("é€"), QString::fromUtf8("Hallé€"), 0},
      {CodePage::Cp1251, kKitchen, "Hall" + kKitchen, 0},
      {CodePage::Cp1251, QString::fromUtf8("é"), "Hall", 1},
      {CodePage::Cp1250, QString::fromUtf8("ő😀"), QString::fromUtf8("Hallő"),
       1},  // a pair of surrogates is one character
  };
  for (const auto& c : cases) {
    testsupport::ScriptedUi ui;
    QLineEdit box;
    LimitStoredText(box, c.page, 50, &ui);
    box.setText("Hall");
    box.end(false);
    Type(box, c.typed);
    EXPECT_EQ(box.text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(ui.beeps, c.beeps) << c.typed.toStdString();
    EXPECT_EQ(FromQt(c.page, box.text()), EncodeFromUtf8(c.page, c.shown.toStdString()));
  }
}

TEST(StoredTextBox, APasteKeepsWhatThePageHoldsWithOneBeepAndTheTypingLimit) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  QLineEdit box;
  LimitStoredText(box, CodePage::Cp1252, 10, &ui);
  box.setText("Hall");
  box.setCursorPosition(2);
  box.insert(QString::fromUtf8("-厨") + kKitchen + "-");  // a paste in the middle
  EXPECT_EQ(box.text(), "Ha--ll");
  EXPECT_EQ(box.cursorPosition(), 4);
  EXPECT_EQ(ui.beeps, 1);
  box.insert(kKitchen + "123456789");  // refused characters first, then the limit
  EXPECT_EQ(box.text(), "Ha--1234ll");
  EXPECT_EQ(ui.beeps, 2);
  // A stored text holds only characters its page decodes to: shown, it stays whole, and typing
  // behind it goes on.
  std::string every;
  for (int b = 1; b < 256; ++b) every += char(b);
  QLineEdit stored;
  LimitStoredText(stored, CodePage::Cp1252, 300, &ui);
  stored.setText(ToQt(CodePage::Cp1252, every));
  stored.end(false);
  Type(stored, "x");
  EXPECT_EQ(FromQt(CodePage::Cp1252, stored.text()), every + "x");
  EXPECT_EQ(ui.beeps, 2);
}

TEST(StoredTextBox, AnAddressBoxRefusesWhatThePageLacks) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  QPlainTextEdit box;
  LimitStoredText(box, CodePage::Cp1252, &ui);
  box.setPlainText("Main street 1");
  QTextCursor end = box.textCursor();
  end.movePosition(QTextCursor::End);
  box.setTextCursor(end);
  box.insertPlainText("\n" + kKitchen + " 12");
  EXPECT_EQ(box.toPlainText(), "Main street 1\n 12");
  EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());
  EXPECT_EQ(ui.beeps, 1);
  QPlainTextEdit cyrillic;
  LimitStoredText(cyrillic, CodePage::Cp1251, &ui);
  cyrillic.insertPlainText(kKitchen);
  EXPECT_EQ(cyrillic.toPlainText(), kKitchen);
  EXPECT_EQ(ui.beeps, 1);
}

namespace {

// A window with the handlers windows have: a lost-focus handler, a box's editingFinished and
// event filters on a box and on the application. Each counts its runs in `runs`, which outlives
// the window.
class CountingWindow : public QDialog {
 public:
  explicit CountingWindow(int& runs) : runs_(runs) {
    box = new QLineEdit(this);
    other = new QLineEdit(this);
    other->move(0, 40);
    int* counter = &runs;
    platform::OnLostFocus(*box, [counter] { ++*counter; });
    connect(box, &QLineEdit::editingFinished, this, [counter] { ++*counter; });
    box->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  ~CountingWindow() override { platform::EndWindowHandlers(*this); }

  QLineEdit* box;
  QLineEdit* other;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box && e->type() == QEvent::FocusOut) ++runs_;
    return false;
  }

 private:
  int& runs_;
};

TEST(WindowHandlers, ADestroyedWindowWithTheFocusInABoxRunsNoHandlerOfIt) {
  testsupport::App();
  int runs = 0;
  auto* w = new CountingWindow(runs);
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  w->box->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->box);
  // While the window lives, leaving the box runs its handlers.
  w->box->setText("1");
  w->other->setFocus();
  EXPECT_GE(runs, 3);
  w->box->setFocus();
  w->box->setText("2");
  runs = 0;
  delete w;
  EXPECT_EQ(runs, 0);
}

}  // namespace

#include "platform/qt/QtUi.h"

#include <gtest/gtest.h>

#include "support/EndingSignals.h"
#include "support/Shots.h"
#include "support/TestApplication.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/qt/Modal.h"
#include "platform/qt/TextQt.h"

using namespace platform;

namespace {
using testsupport::App;

// Inspects the box that opens next and presses the button with `text`.
void PressWhenShown(const QString& text, QString* seenTitle, QString* seenText, QString* defaultText) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* mb = qobject_cast<QMessageBox*>(w);
      if (!mb || !mb->isVisible()) continue;
      *seenTitle = mb->windowTitle();
      *seenText = mb->text();
      if (mb->defaultButton()) *defaultText = mb->defaultButton()->text().remove('&');
      for (QAbstractButton* b : mb->buttons())
        if (b->text().remove('&') == text) b->click();
    }
  });
}
}  // namespace

TEST(QtUi, ShowsTextTitleAndButtonsAndReturnsTheAnswer) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  QString title, text, def;
  PressWhenShown("No", &title, &text, &def);
  Answer a = ui.MsgBox(
      {"Caf\xe9\n\rSave now?", Buttons::YesNoCancel, Icon::Question, 1, std::string("VANTORIX Domotic system")});
  EXPECT_EQ(a, Answer::No);
  EXPECT_EQ(title, "VANTORIX Domotic system");
  EXPECT_EQ(text, QString::fromUtf8("Café\nSave now?"));
  EXPECT_EQ(def, "Yes");
}

// A box that names a file of the desktop carries UTF-8: the name shows whole though the page has
// none of its letters, and the page's own bytes are not read into it.
TEST(QtUi, AUtf8BoxShowsItsTextAsItStands) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  QString title, text, def;
  PressWhenShown("OK", &title, &text, &def);
  Box box{"Файл /home/u/Квартира Café.vuv", Buttons::OK, Icon::Critical, 1, std::string("Ошибка")};
  box.utf8 = true;
  EXPECT_EQ(ui.MsgBox(box), Answer::OK);
  EXPECT_EQ(text, QString::fromUtf8("Файл /home/u/Квартира Café.vuv"));
  EXPECT_EQ(title, QString::fromUtf8("Ошибка"));
}

TEST(QtUi, AnUntitledBoxShowsVantorix) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  QString title, text, def;
  PressWhenShown("OK", &title, &text, &def);
  EXPECT_EQ(ui.MsgBox({"Enter a name!"}), Answer::OK);
  EXPECT_EQ(title, "VANTORIX");
}

// A box up when the program's end comes (every loop told to end, as a shutdown does), or shown
// after it, closes unanswered: it answers Cancel whatever its buttons, for the user read nothing.
TEST(QtUi, ABoxClosedByTheProgramsEndAnswersCancelWhateverItsButtons) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  for (const Buttons buttons : {Buttons::OK, Buttons::YesNo, Buttons::YesNoCancel}) {
    SCOPED_TRACE(int(buttons));
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(ui.MsgBox({"A save was interrupted.", buttons, Icon::Exclamation, 1}), Answer::Cancel);
    EXPECT_EQ(ui.MsgBox({"Shown as the program ends.", buttons, Icon::Exclamation, 1}), Answer::Cancel);
    testsupport::LetTheLoopsRunAgain();
  }
}

// A box with a short text, and the password prompt, are as wide as their title needs.
TEST(QtUi, ASmallBoxIsWideEnoughForItsTitle) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  const QString title = "VANTORIX Domotic systems";
  int boxWidth = 0, promptWidth = 0;
  QTimer::singleShot(0, [&] {
    auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(mb);
    boxWidth = mb->width();
    EXPECT_FALSE(mb->findChild<QScrollArea*>()) << "a short text needs no scrolling";
    mb->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ui.MsgBox({"OK", Buttons::OK, Icon::None, 1, title.toStdString()}), Answer::OK);
  EXPECT_GE(boxWidth, TitleBarWidth(title));

  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    promptWidth = d->width();
    EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
    d->setTextValue("pw");
    d->accept();
  });
  EXPECT_EQ(ui.PromptPassword(title.toStdString(), "Password:"), std::optional<std::string>("pw"));
  EXPECT_GE(promptWidth, TitleBarWidth(title));
}

// Every modal window opens as wide as its title needs, whether it is of fixed size, laid out or
// neither; a second showing leaves it as wide as it was.
TEST(Modal, EachModalWindowIsWideEnoughForItsTitle) {
  App();
  const QString title = "VANTORIX Domotic System";
  QDialog fixed, laidOut, free;
  fixed.setFixedSize(225, 200);
  (new QVBoxLayout(&laidOut))->addWidget(new QLabel("OK", &laidOut));
  free.resize(100, 80);
  int seen = 0;
  SetModalHandler([&](QDialog& d) {
    QApplication::processEvents();
    seen = d.width();
    return int(QDialog::Accepted);
  });
  for (QDialog* d : {&fixed, &laidOut, &free}) {
    d->setWindowTitle(title);
    ShowModal(*d);
    EXPECT_GE(seen, TitleBarWidth(title));
    const int first = seen;
    ShowModal(*d);
    EXPECT_EQ(seen, first);
  }
  SetModalHandler(nullptr);
  EXPECT_EQ(fixed.height(), 200);
}

// A list of dozens of entries (the warnings of a send after a receive) runs past the bottom of
// the screen in a plain box, and its OK button with it. It scrolls inside a box that fits.
TEST(QtUi, ALongListScrollsInsideABoxThatFitsTheScreen) {
  App();
  QtUi ui([] { return CodePage::Cp1252; });
  std::string text = "Warnings:";
  for (int i = 1; i <= 120; ++i)
    text += "\n\rTable 13, entry " + std::to_string(i) +
            ": the reference names an item that does not exist and was left out of the table.";
  const QString whole = ToQt(CodePage::Cp1252, DisplayText(text));
  // Checks the box as shown; the caller closes it whatever they find.
  const auto check = [&](QMessageBox& mb) {
    const QRect room = mb.screen()->availableGeometry();
    EXPECT_LE(mb.frameGeometry().height(), room.height());
    EXPECT_LE(mb.frameGeometry().width(), room.width());
    QAbstractButton* ok = mb.button(QMessageBox::Ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(mb.rect().contains(QRect(ok->mapTo(&mb, QPoint(0, 0)), ok->size())));
    auto* area = mb.findChild<QScrollArea*>("BoxTextArea");
    ASSERT_TRUE(area);
    EXPECT_TRUE(mb.rect().contains(QRect(area->mapTo(&mb, QPoint(0, 0)), area->size())));
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // Wrapped to the area's width: nothing is cut at the right.
    EXPECT_LE(area->widget()->width(), area->viewport()->width());
    auto* shown = qobject_cast<QLabel*>(area->widget());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), whole);
    EXPECT_EQ(mb.text(), whole);
    testsupport::SaveShot(mb, "long-box.png");
  };
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(mb);
    shown = true;
    check(*mb);
    mb->accept();
  });
  ui.MsgBox({text, Buttons::OK, Icon::Exclamation, 1, std::string("VANTORIX Domotic systems")});
  EXPECT_TRUE(shown);
}

TEST(Modal, ATestHandlerDrivesEachModalWindow) {
  App();
  QDialog dlg;
  dlg.setObjectName("FrmTest");
  QString seen;
  SetModalHandler([&](QDialog& d) {
    seen = d.objectName();
    EXPECT_TRUE(d.isVisible());
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(ShowModal(dlg), int(QDialog::Accepted));
  SetModalHandler(nullptr);
  EXPECT_EQ(seen, "FrmTest");
}

TEST(TextQt, RecordBytesRoundTripThroughAWidgetText) {
  std::string bytes("A\0\x81\xff", 4);
  EXPECT_EQ(FromQt(CodePage::Cp1252, ToQt(CodePage::Cp1252, bytes)), bytes);
  EXPECT_EQ(ToQt(CodePage::Cp1251, "\xc4"), QString::fromUtf8("Д"));
}

#include <unistd.h>

#include "platform/qt/QtEventLoop.h"
#include "support/CountingLoop.h"
#include <QEventLoop>
#include <algorithm>
#include <string>

TEST(QtEventLoop, AWaitSleepsAndEndsOnItsTimerOrAReadablePort) {
  App();
  testsupport::CountingLoop<QtEventLoop> loop;
  Timer timeout(loop);
  const TimePoint start = loop.Now();
  timeout.Start(200);
  while (!timeout.Fired()) {
    loop.WaitForEvents(TimePoint::max());
    loop.DoEvents();
  }
  // A loop that spun would wake up thousands of times in 200 ms; a sleeping one wakes at the
  // deadline, and perhaps for an event of Qt's own.
  EXPECT_LE(loop.waits, 4) << "the wait woke up again and again";
  EXPECT_GE(loop.Now() - start, Millis(200)) << "the timer fired before its time";

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  bool readable = false;
  loop.Watch(fds[0], [&] { readable = true; });
  QTimer::singleShot(30, [&] { ASSERT_EQ(write(fds[1], "x", 1), 1); });
  EXPECT_TRUE(loop.RunUntil([&] { return readable; }, loop.Now() + std::chrono::seconds(2)));
  close(fds[0]);
  close(fds[1]);
}

// While the window loop runs (a dialog's exec, the main loop), a readable watched descriptor
// and a due timer run their handlers from it; a handler that opens a window loop of its own
// (a message box) is not entered again, and nothing spins meanwhile.
TEST(QtEventLoop, TheWindowLoopServesWatchesAndTimers) {
  App();
  QtEventLoop loop;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  int entered = 0, deepest = 0;
  QEventLoop nested;
  const int watch = loop.Watch(fds[0], [&] {
    char c[16];
    ssize_t n = read(fds[0], c, sizeof c);
    if (n > 0) got.append(c, size_t(n));
    deepest = std::max(deepest, ++entered);
    if (got == "a") {
      // A window loop of the handler's own while more bytes arrive.
      QTimer::singleShot(20, [&] { ASSERT_EQ(write(fds[1], "b", 1), 1); });
      QTimer::singleShot(120, &nested, &QEventLoop::quit);
      nested.exec();
    }
    --entered;
  });
  Timer ticker(loop, false);
  int ticks = 0;
  ticker.OnTick = [&] { ++ticks; };
  ticker.Start(40);

  // A notifier that stayed enabled over an unread descriptor would be activated over and over.
  struct Activations : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::SockAct;
      return false;
    }
  } activations;
  QCoreApplication::instance()->installEventFilter(&activations);

  QEventLoop window;
  QTimer::singleShot(10, [&] { ASSERT_EQ(write(fds[1], "a", 1), 1); });
  QTimer::singleShot(400, &window, &QEventLoop::quit);
  window.exec();
  EXPECT_EQ(got, "ab") << "both bytes were read by the handler, the second after the nested loop";
  EXPECT_EQ(deepest, 1) << "the handler was entered again from its own window loop";
  EXPECT_GE(ticks, 1);
  EXPECT_LT(activations.count, 10) << "the window loop spun on the descriptor";

  // Stopped and unwatched, nothing runs any more.
  ticker.Stop();
  loop.Unwatch(watch);
  const int ticksBefore = ticks;
  ASSERT_EQ(write(fds[1], "c", 1), 1);
  QTimer::singleShot(100, &window, &QEventLoop::quit);
  window.exec();
  EXPECT_EQ(got, "ab");
  EXPECT_EQ(ticks, ticksBefore);
  QCoreApplication::instance()->removeEventFilter(&activations);
  close(fds[0]);
  close(fds[1]);
}

// Handlers that the controls of a window run on it end with the window.
#include "platform/qt/QtControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "support/TestApplication.h"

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

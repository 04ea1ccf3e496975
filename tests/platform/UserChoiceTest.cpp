#include "platform/qt/UserChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "support/TestApplication.h"
#include "support/UserInput.h"

using namespace platform;

namespace {
using testsupport::App;

// A window as the programs show one, opened on its first box: two boxes, a text box and a tab
// strip, which takes no focus from a click.
struct Boxes {
  QDialog d;
  QComboBox* first = new QComboBox(&d);
  QComboBox* second = new QComboBox(&d);
  QLineEdit* text = new QLineEdit(&d);
  QTabBar* tabs = new QTabBar(&d);
  Boxes() {
    auto* v = new QVBoxLayout(&d);
    for (QComboBox* c : {first, second}) {
      c->addItems({"a", "b", "c", "d", "e"});
      v->addWidget(c);
    }
    v->addWidget(text);
    for (const char* t : {"1", "2", "3", "4"}) tabs->addTab(t);
    v->addWidget(tabs);
    FollowUsersChoices();
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
  }
};

// A notch of the wheel down the page over the middle of `w`.
void Wheel(QWidget& w) { testsupport::TurnWheel(w, w.rect().center(), 1); }

// A click into `w` (on a tab strip, on its first tab), which takes the focus as the window
// system's click gives it; a box's list that it opens is closed again.
void ClickInto(QWidget& w) {
  auto* tabs = qobject_cast<QTabBar*>(&w);
  testsupport::MouseClick(w, tabs ? tabs->tabRect(0).center() : w.rect().center());
  if (w.focusPolicy() & Qt::ClickFocus) w.setFocus(Qt::MouseFocusReason);
  if (auto* box = qobject_cast<QComboBox*>(&w)) box->hidePopup();
}

// A key held for another (Ctrl for Ctrl+S, Alt for Alt+Tab) or a lock, pressed alone in the box the
// window opens on, does nothing in it: the wheel goes on past the box. A key that acts in it
// chooses it.
TEST(UserChoice, AKeyThatDoesNothingInTheBoxDoesNotChooseIt) {
  App();
  for (int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr, Qt::Key_CapsLock}) {
    SCOPED_TRACE(key);
    Boxes b;
    ASSERT_EQ(QApplication::focusWidget(), b.first);
    testsupport::PressKey(*b.first, key);
    Wheel(*b.first);
    EXPECT_EQ(b.first->currentIndex(), 0);
    testsupport::PressKey(*b.first, Qt::Key_C, "c");
    ASSERT_EQ(b.first->currentIndex(), 2);
    Wheel(*b.first);
    EXPECT_EQ(b.first->currentIndex(), 3);
  }
}

// Only the control the user chose last turns with the wheel: a click into another ends the
// choice, a tab strip's too, which the click chose without giving it the keys.
TEST(UserChoice, TheUsersChoiceOfAnotherControlEndsABoxs) {
  App();
  Boxes b;
  ClickInto(*b.tabs);
  Wheel(*b.tabs);
  ASSERT_EQ(b.tabs->currentIndex(), 1);
  ClickInto(*b.text);
  Wheel(*b.tabs);
  EXPECT_EQ(b.tabs->currentIndex(), 1) << "after a click into the text box";

  ClickInto(*b.tabs);
  ClickInto(*b.second);
  Wheel(*b.tabs);
  EXPECT_EQ(b.tabs->currentIndex(), 0) << "after a click into another box";
  Wheel(*b.second);
  EXPECT_EQ(b.second->currentIndex(), 1);
  ClickInto(*b.text);
  Wheel(*b.second);
  EXPECT_EQ(b.second->currentIndex(), 1) << "after a click into the text box";
  ClickInto(*b.second);
  Wheel(*b.second);
  EXPECT_EQ(b.second->currentIndex(), 2) << "chosen again";
}

}  // namespace

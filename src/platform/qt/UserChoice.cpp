#include "platform/qt/UserChoice.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QTabBar>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace platform {
namespace {

// The control that the wheel turns that `w` is, or is a part of (a box's text box).
QWidget* ValueBox(QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
        w->property(kTurnsWithTheWheel).toBool())
      return w;
  return nullptr;
}

bool TabKey(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

// A key held for another (Ctrl for Ctrl+S, Alt for Alt+Tab) or a lock: pressed alone it does
// nothing in the box.
bool ModifierOrLock(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
  }
}

// The window left for another, or for the box's own list, and come back to keeps the choice.
bool LeftForAWhile(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Qt gives a box of wheel focus the focus before the box sees the wheel, as a click would.
void NoWheelFocus(QWidget& box) {
  if (box.focusPolicy() == Qt::WheelFocus) box.setFocusPolicy(Qt::StrongFocus);
}

// Shows the mark of the focus in the window of `w`, from its first key on.
void MarkKeys(QWidget& w) {
  QWidget* window = w.window();
  if (window->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  if (QWidget* focused = window->focusWidget()) {
    focused->update();
    if (QWidget* box = ValueBox(focused); box && box != focused) box->update();
  }
}

class ChoiceWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::KeyPress: {
        MarkKeys(*w);
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (TabKey(key)) tabbing_ = true;
        else if (QWidget* box = ValueBox(w); box && !ModifierOrLock(key)) chosen_ = box;
        return false;
      }
      case QEvent::KeyRelease:
        if (TabKey(static_cast<QKeyEvent*>(e)->key())) tabbing_ = false;
        return false;
      case QEvent::MouseButtonPress:
        if (QWidget* box = ValueBox(w)) chosen_ = box;
        return false;
      case QEvent::FocusIn: {
        if (!Choosing(static_cast<QFocusEvent*>(e)->reason())) return false;
        // The user's choice of another control of its window ends the box's, a tab strip's too,
        // which a click chooses without giving it the keys.
        if (QWidget* box = ValueBox(w)) chosen_ = box;
        else if (chosen_ && chosen_->window() == w->window()) chosen_ = nullptr;
        return false;
      }
      case QEvent::FocusOut:
        if (chosen_ && ValueBox(w) == chosen_ && !LeftForAWhile(static_cast<QFocusEvent*>(e)->reason()))
          chosen_ = nullptr;
        return false;
      case QEvent::Hide:
        // A window closed opens anew, on a box nobody chose yet.
        if (chosen_ && w->isWindow() && !e->spontaneous() && chosen_->window() == w) chosen_ = nullptr;
        return false;
      case QEvent::Show:
        if (ValueBox(w) == w) NoWheelFocus(*w);
        return false;
      case QEvent::Wheel: {
        QWidget* box = ValueBox(w);
        if (!box || box == chosen_) return false;
        // Left unhandled, Qt hands it on to the widgets around the box.
        e->ignore();
        return true;
      }
      default: return false;
    }
  }

 private:
  // Qt moves the focus "by Tab" of its own too, as a window shown again enters its first control.
  bool Choosing(Qt::FocusReason reason) {
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return std::exchange(tabbing_, false);
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
  }

  bool tabbing_ = false;      // a Tab key is being handled
  QPointer<QWidget> chosen_;  // the box the user chose last: the only one the wheel turns
};

}  // namespace

void FollowUsersChoices() {
  static QObject* const watch = [] {
    auto* w = new ChoiceWatch(qApp);
    qApp->installEventFilter(w);
    // The boxes shown before it was on.
    for (QWidget* shown : QApplication::allWidgets())
      if (ValueBox(shown) == shown) NoWheelFocus(*shown);
    return w;
  }();
  (void)watch;
}

}  // namespace platform

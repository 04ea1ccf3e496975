#include "platform/qt/UserChoice.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QTabBar>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace platform {
namespace {

constexpr const char* kChosen = "chosenByTheUser";

// The control that the wheel turns that `w` is, or is a part of (a box's text box).
QWidget* ValueBox(QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
        w->property(kTurnsWithTheWheel).toBool())
      return w;
  return nullptr;
}

bool TabKey(const QEvent& e) {
  const int key = static_cast<const QKeyEvent&>(e).key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void SetChosen(QWidget& box, bool chosen) {
  if (box.property(kChosen).toBool() != chosen) box.setProperty(kChosen, chosen ? QVariant(true) : QVariant());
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
      case QEvent::KeyPress:
        MarkKeys(*w);
        if (TabKey(*e)) tabbing_ = true;
        else if (QWidget* box = ValueBox(w)) SetChosen(*box, true);
        return false;
      case QEvent::KeyRelease:
        if (TabKey(*e)) tabbing_ = false;
        return false;
      case QEvent::MouseButtonPress:
        if (QWidget* box = ValueBox(w)) SetChosen(*box, true);
        return false;
      case QEvent::FocusIn:
        if (QWidget* box = ValueBox(w); box && Choosing(static_cast<QFocusEvent*>(e)->reason())) SetChosen(*box, true);
        return false;
      case QEvent::FocusOut: {
        // The window left for another (or the box's own list) and come back to keeps the choice.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (QWidget* box = ValueBox(w); box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
          SetChosen(*box, false);
        return false;
      }
      case QEvent::Hide:
        // A window closed opens anew, on a box nobody chose yet.
        if (w->isWindow() && !e->spontaneous())
          for (QWidget* child : w->findChildren<QWidget*>())
            if (child->property(kChosen).toBool()) SetChosen(*child, false);
        return false;
      case QEvent::Show:
        if (ValueBox(w) == w) NoWheelFocus(*w);
        return false;
      case QEvent::Wheel: {
        QWidget* box = ValueBox(w);
        if (!box || box->property(kChosen).toBool()) return false;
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

  bool tabbing_ = false;  // a Tab key is being handled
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

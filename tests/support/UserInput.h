#pragma once
// What a user's mouse and keyboard send to a control, delivered as the window system would:
// press and release at a point, a key with its text.
#include <QApplication>
#include <cstdlib>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QtTest/qtestspontaneevent.h>  // header only: marks an event as the window system's
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

namespace testsupport {

inline void MouseClick(QWidget& w, QPoint at, bool twice = false) {
  const QPointF local(at), global(w.mapToGlobal(at));
  auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent e(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  if (!twice) return;
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Notches of the mouse wheel over a point of `w`, towards the user (down the page) when
// `notches` is positive, delivered as the window system's are: to the control under the point
// (a box's own text box, say), what it leaves unhandled handed on by Qt to the widgets around
// it, and a box of wheel focus given the focus first.
inline void TurnWheel(QWidget& w, QPoint at, int notches) {
  QWidget* under = w.childAt(at);
  QWidget& target = under ? *under : w;
  const QPointF local(target.mapFrom(&w, at)), global(w.mapToGlobal(at));
  for (int n = 0; n < std::abs(notches); ++n) {
    QWheelEvent e(local, global, QPoint(), QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(&target, &e);  // sendEvent would take the mark off
  }
}

// A click in the middle of the row's first column; the list is shown, so the row has a place.
inline void ClickItem(QTreeWidget& list, int row) {
  QTreeWidgetItem* item = list.topLevelItem(row);
  if (!item) return;
  list.scrollToItem(item);
  MouseClick(*list.viewport(), list.visualItemRect(item).center());
}

inline void PressKey(QWidget& w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(&w, &release);
}

// A key pressed where the keys go: on the control that has the focus.
inline void KeyToFocus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  PressKey(*QApplication::focusWidget(), key, {}, mods);
}

// A paste as the user makes one: the text on the clipboard, then Ctrl+V in the control.
inline void PasteKeys(QWidget& w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  PressKey(w, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

// Each character typed as a key of its own, as on a US keyboard: a capital or a sign of the
// upper row comes with the Shift key pressed before it and released after it.
inline void TypeKeys(QWidget& w, const QString& text) {
  for (QChar c : text) {
    int key = c.isDigit()       ? int(Qt::Key_0) + c.digitValue()
              : c == QChar(':') ? int(Qt::Key_Colon)
                                : int(c.toUpper().unicode());
    const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    if (!shifted) {
      PressKey(w, key, QString(c));
      continue;
    }
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&w, &shiftDown);
    PressKey(w, key, QString(c), Qt::ShiftModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&w, &shiftUp);
  }
}

// The names of the window's push buttons that `key`, pressed on `focused`, clicks, with the
// window shown and active and `focused` holding its focus. The buttons' handlers run as well.
inline QStringList ButtonsClickedByKey(QWidget& window, QWidget& focused, int key) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  focused.setFocus();
  QStringList clicked;
  std::vector<QMetaObject::Connection> watches;
  for (QPushButton* b : window.findChildren<QPushButton*>())
    watches.push_back(QObject::connect(b, &QPushButton::clicked, [&clicked, b] { clicked << b->objectName(); }));
  PressKey(focused, key);
  for (const QMetaObject::Connection& c : watches) QObject::disconnect(c);
  return clicked;
}

}  // namespace testsupport

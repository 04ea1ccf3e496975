#pragma once
// Whether a window and its controls show: inside its screen, not scrolled out of sight nor
// beyond the window's edges.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <initializer_list>

namespace testsupport {

inline bool InSight(const QWidget& window, const QWidget& control) {
  if (!control.isVisible()) return false;
  const QRect at(control.mapTo(&window, QPoint()), control.size());
  for (const QWidget* p = control.parentWidget(); p && p != &window; p = p->parentWidget())
    if (!QRect(p->mapTo(&window, QPoint()), p->size()).contains(at)) return false;
  return window.rect().contains(at);
}

// The window inside its screen, frame and all, and its OK and Cancel, with `others`, in sight.
inline void ExpectFitsItsScreen(const QWidget& window, std::initializer_list<const QWidget*> others = {}) {
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window.frameGeometry()))
      << window.frameGeometry().top() << ".." << window.frameGeometry().bottom() << " on " << screen.bottom();
  const auto* box = window.findChild<QDialogButtonBox*>();
  ASSERT_TRUE(box);
  for (auto role : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
    EXPECT_TRUE(box->button(role) && InSight(window, *box->button(role))) << box->standardButton(box->button(role));
  for (const QWidget* w : others) EXPECT_TRUE(w && InSight(window, *w));
}

}  // namespace testsupport

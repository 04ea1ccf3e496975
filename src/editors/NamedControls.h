#pragma once
// The plain controls of an editor window reached by their names, as the editors' views are:
// text boxes and labels (texts in code-page bytes), option buttons, enabled and visible.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/Codepage.h"
#include "platform/qt/TextQt.h"

namespace editors {

// A text box's text; empty when the window has no such box.
inline std::string TextOf(const QWidget& form, const std::string& name, platform::CodePage page) {
  const auto* edit = form.findChild<QLineEdit*>(QString::fromStdString(name));
  return edit ? platform::FromQt(page, edit->text()) : std::string();
}

// Into a text box or a label.
inline void SetTextOf(QWidget& form, const std::string& name, const std::string& text, platform::CodePage page) {
  QObject* o = form.findChild<QObject*>(QString::fromStdString(name));
  const QString t = platform::ToQt(page, text);
  if (auto* edit = qobject_cast<QLineEdit*>(o)) edit->setText(t);
  else if (auto* label = qobject_cast<QLabel*>(o)) label->setText(t);
}

inline bool CheckedOf(const QWidget& form, const std::string& name) {
  const auto* b = form.findChild<QAbstractButton*>(QString::fromStdString(name));
  return b && b->isChecked();
}

inline void SetCheckedOf(QWidget& form, const std::string& name, bool checked) {
  if (auto* b = form.findChild<QAbstractButton*>(QString::fromStdString(name))) b->setChecked(checked);
}

inline void SetEnabledOf(QWidget& form, const std::string& name, bool enabled) {
  if (auto* w = form.findChild<QWidget*>(QString::fromStdString(name))) w->setEnabled(enabled);
}

inline void SetVisibleOf(QWidget& form, const std::string& name, bool visible) {
  if (auto* w = form.findChild<QWidget*>(QString::fromStdString(name))) w->setVisible(visible);
}

}  // namespace editors

#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/TextQt.h"

namespace platform {
namespace {

struct ButtonSpec {
  QMessageBox::StandardButton qt;
  Answer answer;
};

std::vector<ButtonSpec> ButtonsOf(Buttons b) {
  using B = QMessageBox;
  switch (b) {
    case Buttons::OK: return {{B::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{B::Ok, Answer::OK}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore: return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::RetryCancel: return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
  }
  return {{B::Ok, Answer::OK}};
}

QMessageBox::Icon IconOf(Icon i) {
  switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

Answer QtUi::MsgBox(const Box& box) {
  CodePage cp = codePage_();
  QMessageBox mb(QApplication::activeWindow());
  mb.setWindowTitle(ToQt(cp, ShownTitle(box)));
  mb.setText(ToQt(cp, DisplayText(box.text)));
  mb.setIcon(IconOf(box.icon));
  auto specs = ButtonsOf(box.buttons);
  for (size_t i = 0; i < specs.size(); ++i) {
    QPushButton* b = mb.addButton(specs[i].qt);
    if (int(i) + 1 == box.defaultButton) mb.setDefaultButton(b);
  }
  // Escape answers Cancel (or the only button), as the Windows box did.
  for (const auto& s : specs)
    if (s.answer == Answer::Cancel || specs.size() == 1) mb.setEscapeButton(mb.button(s.qt));
  mb.exec();
  auto clicked = mb.standardButton(mb.clickedButton());
  for (const auto& s : specs)
    if (s.qt == clicked) return s.answer;
  return specs.size() == 1 ? specs[0].answer : Answer::Cancel;
}

std::optional<std::string> QtUi::PromptPassword(const std::string& title, const std::string& prompt) {
  CodePage cp = codePage_();
  bool ok = false;
  QString text = QInputDialog::getText(QApplication::activeWindow(), ToQt(cp, title), ToQt(cp, prompt),
                                       QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return FromQt(cp, text);
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace platform

#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "platform/qt/ScreenFit.h"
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
    case Buttons::AbortRetryIgnore:
      return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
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

QFont TitleFont() {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  if (font == QApplication::font()) font.setBold(true);
  return font;
}

}  // namespace

int TitleBarWidth(const QString& title) {
  const QFontMetrics fm(TitleFont());
  return fm.horizontalAdvance(title) + 9 * fm.height();
}

int TitleBarHeight() {
  // Window managers draw their buttons about two lines high; below 30 pixels none does.
  return std::max(30, 2 * QFontMetrics(TitleFont()).height() + 4);
}

void FitTitle(QWidget& window) {
  const int width = TitleBarWidth(window.windowTitle());
  window.sizeHint();  // a prompt makes its layout when first measured
  if (QLayout* layout = window.layout()) {
    // The layout asks for the width: one spacer, made wider when the title grows.
    constexpr const char* kSpacer = "titleSpacer";
    if (auto* spacer = static_cast<QSpacerItem*>(window.property(kSpacer).value<void*>())) {
      if (spacer->sizeHint().width() >= width) return;
      spacer->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
      layout->invalidate();
      return;
    }
    if (window.minimumSizeHint().width() >= width) return;  // its controls make it wide enough
    auto* spacer = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
      grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else layout->addItem(spacer);
    window.setProperty(kSpacer, QVariant::fromValue<void*>(spacer));
  } else if (window.minimumWidth() == window.maximumWidth()) {
    if (window.width() < width) window.setFixedWidth(width);
  } else if (window.minimumWidth() < width) {
    window.setMinimumWidth(width);
  }
}

void FitScreen(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!label || !grid) return;
  const QWidget* over = box.parentWidget();
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QFontMetrics fm(label->font());
  // The box wraps a long text at about half the screen's width; the title bar, the buttons and
  // the margins take some lines' height besides the text.
  const int wrapWidth = std::min(room.width() / 2, 500);
  const int textHeight = std::min(room.height() * 2 / 3, room.height() - 10 * fm.lineSpacing());
  const QRect text = fm.boundingRect(QRect(0, 0, wrapWidth, std::numeric_limits<int>::max() / 2),
                                     Qt::TextWordWrap | Qt::TextExpandTabs, label->text());
  if (text.height() <= textHeight) return;
  // The box's own label keeps the text (the box still reports it) but gives its place to a
  // scrolling copy: the box sets its label's wrapping itself when shown.
  auto* shown = new QLabel(label->text());
  shown->setObjectName(QStringLiteral("BoxText"));
  shown->setTextFormat(label->textFormat());
  shown->setTextInteractionFlags(label->textInteractionFlags());
  shown->setWordWrap(true);
  shown->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("BoxTextArea"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(shown);
  delete grid->replaceWidget(label, area);
  label->hide();
  const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  area->setMinimumSize(text.width() + scrollBar + fm.averageCharWidth(), std::max(textHeight, 5 * fm.lineSpacing()));
}

Answer QtUi::MsgBox(const Box& box) {
  CodePage cp = codePage_();
  auto shown = [&](const std::string& text) { return box.utf8 ? QString::fromUtf8(text) : ToQt(cp, text); };
  QMessageBox mb(QApplication::activeWindow());
  mb.setWindowTitle(shown(ShownTitle(box)));
  mb.setText(shown(DisplayText(box.text)));
  mb.setIcon(IconOf(box.icon));
  auto specs = ButtonsOf(box.buttons);
  for (size_t i = 0; i < specs.size(); ++i) {
    QPushButton* b = mb.addButton(specs[i].qt);
    if (int(i) + 1 == box.defaultButton) mb.setDefaultButton(b);
  }
  // Escape answers Cancel (or the only button), as the Windows box did.
  for (const auto& s : specs)
    if (s.answer == Answer::Cancel || specs.size() == 1) mb.setEscapeButton(mb.button(s.qt));
  FitTitle(mb);
  FitScreen(mb);
  mb.exec();
  auto clicked = mb.standardButton(mb.clickedButton());
  for (const auto& s : specs)
    if (s.qt == clicked) return s.answer;
  // Closed with no button pressed, not even Escape's: the program is ending, unanswered.
  return Answer::Cancel;
}

std::optional<std::string> QtUi::PromptPassword(const std::string& title, const std::string& prompt) {
  CodePage cp = codePage_();
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ToQt(cp, title));
  dialog.setLabelText(ToQt(cp, prompt));
  dialog.setTextEchoMode(QLineEdit::Password);
  FitTitle(dialog);
  FitWindowToScreen(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQt(cp, dialog.textValue());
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

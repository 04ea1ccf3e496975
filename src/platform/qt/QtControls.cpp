#include "platform/qt/QtControls.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/qt/TextQt.h"
#include "platform/qt/TypeAhead.h"

namespace platform {

ComboList::ComboList(QComboBox& box, CodePage page) : box_(box), page_(page) { TypeAheadByText(box); }

void ComboList::Clear() {
  const QSignalBlocker block(&box_);
  box_.clear();
  box_.setCurrentIndex(-1);
}

void ComboList::AddItem(const std::string& text) {
  const int before = box_.currentIndex();
  {
    const QSignalBlocker block(&box_);
    box_.addItem(ToQt(page_, text));
    // QComboBox selects the first item added to an empty box on its own.
    if (before == -1) box_.setCurrentIndex(-1);
  }
}

int32_t ComboList::ItemData(int index) const { return box_.itemData(index).toInt(); }

void ComboList::SetItemData(int index, int32_t data) { box_.setItemData(index, data); }

void ComboList::SetListIndex(int index) {
  if (index != box_.currentIndex()) box_.setCurrentIndex(index);
}

std::string LineField::Text() const { return FromQt(page_, edit_.text()); }

void LineField::SetText(const std::string& text) { edit_.setText(ToQt(page_, text)); }

int32_t LineField::Tag() const { return edit_.property("Tag").toInt(); }

void LineField::SetTag(int32_t tag) { edit_.setProperty("Tag", tag); }

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName("Up");
  down_->setObjectName("Down");
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(up_, &QToolButton::clicked, this, &UpDown::upClicked);
  connect(down_, &QToolButton::clicked, this, &UpDown::downClicked);
}

void UpDown::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

namespace {
class LostFocusWatch : public QObject {
 public:
  LostFocusWatch(QWidget& widget, std::function<void()> handler) : QObject(&widget), handler_(std::move(handler)) {
    setObjectName("LostFocusWatch");
    widget.installEventFilter(this);
  }
  void Run() { handler_(); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};
}  // namespace

QObject* OnLostFocus(QWidget& widget, std::function<void()> handler) {
  return new LostFocusWatch(widget, std::move(handler));
}

void RunPendingLostFocus(QWidget& window) {
  QWidget* focused = window.focusWidget();
  if (!focused) return;
  if (auto* watch = focused->findChild<LostFocusWatch*>("LostFocusWatch", Qt::FindDirectChildrenOnly)) watch->Run();
}

void EndWindowHandlers(QWidget& window) {
  if (qApp) qApp->removeEventFilter(&window);
  for (QObject* watch : window.findChildren<QObject*>("LostFocusWatch")) delete watch;
  for (QObject* child : window.findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, &window, nullptr);
    child->removeEventFilter(&window);
  }
}

QString KeepOnPage(const QString& text, CodePage page, int& cursor) {
  QString kept;
  kept.reserve(text.size());
  const int at = cursor;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype len = pair ? 2 : 1;
    const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
    if (FitsCodePage(page, c)) kept += text.mid(i, len);
    else if (i < at) cursor -= int(std::min<qsizetype>(len, at - i));
    i += len;
  }
  return kept;
}

namespace {

// One handler for both rules, so that neither puts back what the other took out.
void GuardTyping(QLineEdit& edit, int limit, std::optional<CodePage> page, Ui* ui) {
  // The box's text before the user's change: textEdited comes before textChanged. The box
  // itself is asked, since a change cut back below still reports the longer text afterwards.
  auto before = std::make_shared<QString>(edit.text());
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit, before] { *before = edit.text(); });
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit, before, limit, page, ui](const QString& t) {
    QString text = t;
    int cursor = edit.cursorPosition();
    if (page) {
      text = KeepOnPage(t, *page, cursor);
      if (text.size() != t.size() && ui) ui->Beep();
    }
    const qsizetype allowed = std::max<qsizetype>(limit, before->size());
    if (text.size() > allowed) {
      // What was typed or pasted ends at the cursor: its end goes, as a typing limit would.
      const qsizetype excess = text.size() - allowed;
      cursor = std::max(0, cursor - int(excess));
      text.remove(cursor, excess);
    }
    if (text == t) return;
    edit.setText(text);
    edit.setCursorPosition(cursor);
  });
}

}  // namespace

void LimitTyping(QLineEdit& edit, int limit) { GuardTyping(edit, limit, std::nullopt, nullptr); }

void LimitStoredText(QLineEdit& edit, CodePage page, int limit, Ui* ui) {
  edit.setProperty(kStoredTextPage, int(page));
  GuardTyping(edit, limit, page, ui);
}

void LimitStoredText(QPlainTextEdit& edit, CodePage page, Ui* ui) {
  edit.setProperty(kStoredTextPage, int(page));
  // What the box held fits the page (it was decoded from it): only what came in can be refused.
  QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, page, ui] {
    const QString t = edit.toPlainText();
    int cursor = edit.textCursor().position();
    const QString kept = KeepOnPage(t, page, cursor);
    if (kept.size() == t.size()) return;
    edit.setPlainText(kept);
    QTextCursor c = edit.textCursor();
    c.setPosition(cursor);
    edit.setTextCursor(c);
    if (ui) ui->Beep();
  });
}

}  // namespace platform

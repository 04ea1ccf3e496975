#include "platform/qt/QtControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/PassOnFilter.h"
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

// An index the box lacks selects nothing. QComboBox signals a change when asked for an entry of an
// empty box, though nothing is selected before or after: only a changed selection may run the handler.
void ComboList::SetListIndex(int index) {
  if (index < 0 || index >= box_.count()) index = -1;
  if (index != box_.currentIndex()) box_.setCurrentIndex(index);
}

std::string LineField::Text() const { return FromQt(page_, edit_.text()); }

void LineField::SetText(const std::string& text) { edit_.setText(ToQt(page_, text)); }

int32_t LineField::Tag() const { return edit_.property("Tag").toInt(); }

void LineField::SetTag(int32_t tag) { edit_.setProperty("Tag", tag); }

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName(kUp);
  down_->setObjectName(kDown);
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
// The name of the lost-focus handler on a box, the same on every box.
constexpr const char* kLostFocusWatch = "LostFocusWatch";

class LostFocusWatch : public QObject {
 public:
  LostFocusWatch(QWidget& widget, std::function<void()> handler) : QObject(&widget), handler_(std::move(handler)) {
    setObjectName(kLostFocusWatch);
    widget.installEventFilter(this);
  }
  void Run() { handler_(); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The window losing the keys (another window raised, the window closing, a menu or popup of
    // the box over it) leaves the box where it was: a typing not yet ended goes on when the keys
    // are back, or goes with the window.
    if (e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};
}  // namespace

QObject* OnLostFocus(QWidget& widget, std::function<void()> handler) {
  return new LostFocusWatch(widget, std::move(handler));
}

void KeepToolBar(QMainWindow& window, QToolBar& bar) {
  bar.setMovable(false);
  bar.setFloatable(false);
  bar.toggleViewAction()->setVisible(false);
  window.setContextMenuPolicy(Qt::NoContextMenu);
}

void RunPendingLostFocus(QWidget& window) {
  QWidget* focused = window.focusWidget();
  if (!focused) return;
  if (auto* watch = focused->findChild<LostFocusWatch*>(kLostFocusWatch, Qt::FindDirectChildrenOnly)) watch->Run();
}

namespace {
// Sees the Enter that a focused push button let pass on to its window.
class EnterOnButton : public QObject {
 public:
  explicit EnterOnButton(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* window, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
      return false;
    auto* b = qobject_cast<QPushButton*>(static_cast<QWidget*>(window)->focusWidget());
    if (!b || !b->isEnabled()) return false;
    b->click();
    return true;
  }
};
}  // namespace

void EnterPressesFocusedButton(QWidget& window) { new EnterOnButton(window); }

namespace {
constexpr const char* kChoiceWatched = "tabToChosenOption";

// The options of the choice `option` is one of: its group's, or the option buttons beside it
// in its frame that are in no group.
QList<QAbstractButton*> ChoiceOf(QAbstractButton& option) {
  if (QButtonGroup* group = option.group()) return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
  QList<QAbstractButton*> out;
  if (!option.autoExclusive() || !option.parentWidget()) return out;
  for (QAbstractButton* b : option.parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (b->isCheckable() && b->autoExclusive() && !b->group()) out.push_back(b);
  return out;
}

// Tab stops at the option chosen alone; where the chosen one cannot take the focus (it is off),
// at every option, as in a choice where none is chosen, so that Tab still reaches the choice.
void SetChoiceTabStops(QAbstractButton& option) {
  const QList<QAbstractButton*> choice = ChoiceOf(option);
  const auto chosen = std::find_if(choice.begin(), choice.end(), [](QAbstractButton* b) { return b->isChecked(); });
  const bool alone = chosen != choice.end() && (*chosen)->isEnabled();
  for (QAbstractButton* b : choice) {
    const Qt::FocusPolicy p = b->focusPolicy();
    b->setFocusPolicy(Qt::FocusPolicy(!alone || b == *chosen ? p | Qt::TabFocus : p & ~Qt::TabFocus));
  }
}

// Sets the tab stops of the option's choice again as an option of it is turned on or off.
class ChoiceWatch : public QObject {
 public:
  explicit ChoiceWatch(QAbstractButton& option) : QObject(&option), option_(option) { option.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange) SetChoiceTabStops(option_);
    return false;
  }

 private:
  QAbstractButton& option_;
};

class FocusFrame : public PassOnFilter {
 public:
  explicit FocusFrame(QAbstractItemView& view) : PassOnFilter(&view), view_(view), rows_(view.viewport()) {
    view.installEventFilter(this);
    rows_->installEventFilter(this);
  }

 protected:
  // Only QWidget's own members: the view's focus goes while Qt takes it down.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!rows_) return false;
    if (o == &view_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) rows_->update();
    if (o != rows_ || e->type() != QEvent::Paint || Passing()) return false;
    Pass(o, e);  // the rows first, the frame over them
    if (view_.hasFocus()) {
      QPainter p(rows_);
      p.setPen(QPen(view_.palette().color(QPalette::Highlight), 2));
      p.drawRect(rows_->rect().adjusted(1, 1, -1, -1));
    }
    return true;
  }

 private:
  QWidget& view_;
  QPointer<QWidget> rows_;
};

bool TabStop(const QWidget& w) { return w.focusPolicy() != Qt::NoFocus && !w.focusProxy(); }
}  // namespace

void MarkFocus(QAbstractItemView& view) { new FocusFrame(view); }

std::vector<QWidget*> TabOrder(QWidget& window) {
  std::vector<QWidget*> out;
  for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
    if (TabStop(*w)) out.push_back(w);
  return out;
}

void KeepTabOrder(const std::vector<QWidget*>& order) {
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget* next = order[i - 1]->nextInFocusChain();
    while (next != order[i] && next != order[i - 1] && !TabStop(*next)) next = next->nextInFocusChain();
    if (next != order[i]) QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

void TabEndsWith(QWidget& window, std::initializer_list<QWidget*> last) {
  // Only these move: moving the others around them would take the parts of a tab strip apart.
  const std::vector<QWidget*> order = TabOrder(window);
  const auto before = std::find_if(order.rbegin(), order.rend(),
                                   [&](QWidget* w) { return std::find(last.begin(), last.end(), w) == last.end(); });
  if (before == order.rend()) return;
  std::vector<QWidget*> moved{*before};
  moved.insert(moved.end(), last.begin(), last.end());
  KeepTabOrder(moved);
}

void TabThroughFrames(const std::vector<QWidget*>& frames) {
  if (frames.empty()) return;
  std::vector<std::vector<QWidget*>> inFrame(frames.size());
  std::vector<QWidget*> before, after;
  for (QWidget* w : TabOrder(*frames.front()->window())) {
    const auto frame = std::find_if(frames.begin(), frames.end(), [w](QWidget* f) { return f->isAncestorOf(w); });
    const bool framesSeen = std::any_of(inFrame.begin(), inFrame.end(), [](const auto& f) { return !f.empty(); });
    if (frame != frames.end()) inFrame[size_t(frame - frames.begin())].push_back(w);
    else (framesSeen ? after : before).push_back(w);
  }
  for (const std::vector<QWidget*>& f : inFrame) before.insert(before.end(), f.begin(), f.end());
  before.insert(before.end(), after.begin(), after.end());
  KeepTabOrder(before);
}

void TabToChosenOptions(QWidget& window) {
  for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
    if (!option->property(kChoiceWatched).toBool()) {
      option->setProperty(kChoiceWatched, true);
      QObject::connect(option, &QAbstractButton::toggled, option, [option](bool on) {
        if (on) SetChoiceTabStops(*option);
      });
      new ChoiceWatch(*option);
    }
    if (option->isChecked()) SetChoiceTabStops(*option);
  }
}

void EndWindowHandlers(QWidget& window) {
  if (qApp) qApp->removeEventFilter(&window);
  for (QObject* watch : window.findChildren<QObject*>(kLostFocusWatch)) delete watch;
  for (QObject* child : window.findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, &window, nullptr);
    child->removeEventFilter(&window);
  }
}

namespace {

// `text` with each character as `rule` makes it and those it refuses left out; `cursor` follows
// what stands before it. Says whether a character was refused.
bool KeepCharacters(QString& text, const CharacterRule& rule, int& cursor) {
  QString kept;
  kept.reserve(text.size());
  const int at = cursor;
  bool refused = false;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype len = pair ? 2 : 1;
    const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
    const std::optional<char32_t> k = rule(c);
    const QString out = k ? QString::fromUcs4(&*k, 1) : QString();
    refused = refused || !k;
    kept += out;
    if (i < at) cursor += int(out.size()) - int(std::min<qsizetype>(len, at - i));
    i += len;
  }
  text = kept;
  return refused;
}

// Where `text` differs from `before`: what the two share at its head and at its tail stood there
// already; what lies between came in.
std::pair<qsizetype, qsizetype> SharedEnds(const QString& before, const QString& text) {
  qsizetype head = 0, tail = 0;
  while (head < before.size() && head < text.size() && before[head] == text[head]) ++head;
  while (tail < before.size() - head && tail < text.size() - head &&
         before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  // A pair of surrogates is one character: it is not split between what stood and what came.
  if (head > 0 && text[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
  return {head, tail};
}

CharacterRule OnPage(CodePage page, CharacterRule rule) {
  return [page, rule = std::move(rule)](char32_t c) -> std::optional<char32_t> {
    if (!FitsCodePage(page, c)) return std::nullopt;
    return rule ? rule(c) : c;
  };
}

}  // namespace

namespace {

// Judges what comes into a box by any road (a key, a paste, a drop, an input method, insert())
// before the box takes it: only what came in, never what stood there, meets the rule and the
// typing limit, in one judge so that neither puts back what the other took out. What is refused
// whole leaves the box as it was, its selection and undo too (Qt puts them back for a validator
// that refuses); what is refused in part keeps the rest.
class TypingRule : public QValidator {
 public:
  TypingRule(QLineEdit& edit, int limit, CharacterRule rule, Ui* ui)
      : QValidator(&edit), edit_(edit), limit_(limit), rule_(std::move(rule)), ui_(ui), before_(edit.text()) {
    connect(&edit, &QLineEdit::textChanged, this, [this] { before_ = edit_.text(); });
  }

  State validate(QString& input, int& pos) const override {
    // The text as the program put it, and undo and redo, which go back to texts the box held.
    if (input == before_ || !edit_.isModified() || edit_.isRedoAvailable()) return Acceptable;
    const auto [head, tail] = SharedEnds(before_, input);
    const QString came = input.mid(head, input.size() - head - tail);
    QString in = came;
    if (came.isEmpty()) return Acceptable;  // only taken away
    int at = int(std::clamp<qsizetype>(pos - head, 0, came.size()));
    const bool refused = rule_ && KeepCharacters(in, rule_, at);
    if (refused && ui_) ui_->Beep();
    // The room the limit leaves it, a text from a file longer than the limit being kept whole: what
    // was typed or pasted ends at the cursor, and its end goes, as a typing limit would.
    const qsizetype room = std::max<qsizetype>(limit_, before_.size()) - head - tail;
    if (in.size() > room) {
      const qsizetype excess = in.size() - room, beforeCursor = std::min<qsizetype>(excess, at);
      in.remove(at - beforeCursor, beforeCursor);
      at -= int(beforeCursor);
      in.chop(excess - beforeCursor);
    }
    if (in == came) return Acceptable;
    if (in.isEmpty()) return Invalid;
    if (pos >= head + came.size()) pos -= int(came.size() - in.size());
    else if (pos > head) pos = int(head) + at;
    input = input.left(head) + in + input.right(tail);
    return Acceptable;
  }

 private:
  QLineEdit& edit_;
  int limit_;
  CharacterRule rule_;
  Ui* ui_;
  QString before_;  // the text before the change being judged
};

}  // namespace

void FilterTyping(QLineEdit& edit, int limit, CharacterRule rule, Ui* ui) {
  edit.setValidator(new TypingRule(edit, limit, std::move(rule), ui));
}

void LimitTyping(QLineEdit& edit, int limit) { FilterTyping(edit, limit, {}, nullptr); }

void LimitStoredText(QLineEdit& edit, CodePage page, int limit, Ui* ui, CharacterRule rule) {
  edit.setProperty(kStoredTextPage, int(page));
  FilterTyping(edit, limit, OnPage(page, std::move(rule)), ui);
}

StoredTextBox::StoredTextBox(CodePage page, Ui* ui, QWidget* parent)
    : QPlainTextEdit(parent), rule_(OnPage(page, {})), ui_(ui) {
  setProperty(kStoredTextPage, int(page));
}

// `text` as the page keeps it; one beep where it keeps less.
QString StoredTextBox::Kept(const QString& text) const {
  QString kept = text;
  int cursor = 0;
  if (KeepCharacters(kept, rule_, cursor) && ui_) ui_->Beep();
  return kept;
}

void StoredTextBox::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  const bool printable = !typed.isEmpty() && std::none_of(typed.begin(), typed.end(),
                                                          [](QChar c) { return c.category() == QChar::Other_Control; });
  // Whatever modifiers hold it: Qt types a letter held with Alt, or with AltGr as Ctrl and Alt, and
  // a format character with Ctrl and Shift.
  if (!printable) return QPlainTextEdit::keyPressEvent(e);
  const QString kept = Kept(typed);
  if (kept == typed) return QPlainTextEdit::keyPressEvent(e);
  if (!kept.isEmpty()) insertPlainText(kept);
  e->accept();
}

void StoredTextBox::inputMethodEvent(QInputMethodEvent* e) {
  const QString kept = Kept(e->commitString());
  if (kept == e->commitString()) return QPlainTextEdit::inputMethodEvent(e);
  QInputMethodEvent own(e->preeditString(), e->attributes());
  // A correction refused whole leaves the text it was to replace.
  if (kept.isEmpty()) own.setCommitString({});
  else own.setCommitString(kept, e->replacementStart(), e->replacementLength());
  QPlainTextEdit::inputMethodEvent(&own);
}

// Every paste and every drop.
void StoredTextBox::insertFromMimeData(const QMimeData* source) {
  // Its text alone: from a source without one Qt would take its Markdown, past the page.
  if (!source->hasText()) return;
  const QString kept = Kept(source->text());
  if (kept.isEmpty() && !source->text().isEmpty()) return;
  QMimeData own;
  own.setText(kept);
  QPlainTextEdit::insertFromMimeData(&own);
}

}  // namespace platform

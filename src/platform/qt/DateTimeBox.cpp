#include "platform/qt/DateTimeBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/DateText.h"
#include "platform/qt/QtControls.h"

namespace platform {

DateTimeBox::DateTimeBox(Kind kind, QWidget* parent)
    : QLineEdit(parent), kind_(kind), date_(2000, 1, 1), first_(date_), last_(date_), time_(0, 0) {
  if (kind_ == Kind::Date) {
    // The calendar drops down from the arrow a drop-down list shows.
    QPixmap arrow(QSize(16, 16) * devicePixelRatioF());
    arrow.setDevicePixelRatio(devicePixelRatioF());
    arrow.fill(Qt::transparent);
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(3, 3, 10, 10);
    QPainter painter(&arrow);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    painter.end();
    QAction* calendar = addAction(QIcon(arrow), TrailingPosition);
    connect(calendar, &QAction::triggered, this, &DateTimeBox::OpenCalendar);
  }
  // Leaving the box for another control ends the typing; so does OK reached with the focus still
  // in it. Its own menu and calendar, and another window, leave it for a moment only.
  OnLostFocus(*this, [this] { refusedNow_ = !EndTyping(); });
  Show();
}

QString DateTimeBox::Shown() const { return kind_ == Kind::Date ? date_.toString(Format()) : time_.toString(Format()); }

void DateTimeBox::Show() {
  typed_.clear();
  setText(Shown());
}

void DateTimeBox::SetDate(QDate date) {
  date_ = date;
  Show();
}

void DateTimeBox::SetTime(QTime time) {
  time_ = QTime(time.hour(), time.minute());
  Show();
}

void DateTimeBox::SetRange(QDate first, QDate last, int thisYear) {
  first_ = first;
  last_ = last;
  thisYear_ = thisYear;
}

bool DateTimeBox::Separator(QChar c) const { return QString(kind_ == Kind::Date ? "-./" : ":.").contains(c); }

bool DateTimeBox::Whole(const QString& text) const {
  const std::string t = text.toStdString();
  return kind_ == Kind::Date ? WrittenDate(t, thisYear_).has_value() : WrittenTime(t).has_value();
}

bool DateTimeBox::OnToTheNextPart(QChar key) {
  if (!key.isDigit() && !Separator(key)) return false;
  // Only in the box's own parts: typed over a selection, the text is the user's as a text box's.
  const QString shown = text();
  const auto separators = [&](int from, int to) {
    return int(std::count_if(shown.begin() + from, shown.begin() + to, [this](QChar c) { return Separator(c); }));
  };
  const std::vector<int> widths = kind_ == Kind::Date ? std::vector{2, 2, 4} : std::vector{2, 2};
  const int at = hasSelectedText() ? selectionEnd() : cursorPosition();
  if (separators(0, int(shown.size())) + 1 != int(widths.size()) || at >= shown.size() || !Separator(shown[at]))
    return false;
  int start = at;
  while (start > 0 && !Separator(shown[start - 1])) --start;
  if (key.isDigit() && (hasSelectedText() || at - start < widths[size_t(separators(0, start))])) return false;
  int end = at + 1;
  while (end < shown.size() && !Separator(shown[end])) ++end;
  setSelection(at + 1, end - at - 1);
  return true;
}

bool DateTimeBox::EndTyping() {
  const QString typed = std::exchange(typed_, QString());
  if (text() == Shown()) return true;
  // What was typed since the click, where the text is no date or time written out and that alone
  // is one.
  const QString read = !Whole(text()) && Whole(typed) ? typed : text();
  const std::string t = read.toStdString();
  if (kind_ == Kind::Time) {
    const std::optional<TimeFields> written = WrittenTime(t);
    const QTime time = written ? QTime(written->hour, written->minute) : QTime();
    if (!time.isValid()) return Refuse(read, false), false;
    SetTime(time);
    return true;
  }
  const std::optional<DateFields> written = WrittenDate(t, thisYear_);
  const QDate date = written ? QDate(written->year, written->month, written->day) : QDate();
  if (!date.isValid() || date < first_ || date > last_) return Refuse(read, date.isValid()), false;
  SetDate(date);
  return true;
}

void DateTimeBox::Refuse(QString typed, bool exists) {
  // Back to what the box held before anything of the word is said: the box that says it takes
  // the focus, and the focus leaving reads the box again.
  Show();
  if (!refused_) return;
  // A paste may be any text: its line ends and tabs are said as spaces, an accent of its own
  // with its letter, and a long one only as far as a date or time written out would go.
  constexpr int kQuoted = 30;
  typed = typed.normalized(QString::NormalizationForm_C).simplified();
  if (typed.size() > kQuoted) typed = typed.left(kQuoted) + "...";
  refused_(typed, exists);
}

void DateTimeBox::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) return Paste(QGuiApplication::clipboard()->text());
  if (kind_ == Kind::Date &&
      (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))))
    return OpenCalendar();
  const QString key = e->text();
  const bool typing = key.size() == 1 && key[0].isPrint();
  // A separator so typed has done its part; a digit goes into the part it selected.
  if (typing && OnToTheNextPart(key[0]) && Separator(key[0])) {
    typed_ += key;
    return;
  }
  const QString before = text();
  const int cursor = cursorPosition(), start = selectionStart(), length = selectionLength();
  QLineEdit::keyPressEvent(e);
  if (typing) typed_ += key;
  // Another key that changed the text or moved in it ends what was typed since the click.
  else if (text() != before || cursorPosition() != cursor || selectionStart() != start || selectionLength() != length)
    typed_.clear();
}

void DateTimeBox::Paste(const QString& text) {
  // Spaces or a line end alone hold nothing to read: the box stays as it is.
  const QString pasted = text.trimmed();
  if (pasted.isEmpty()) return;
  insert(pasted);
  typed_ += pasted;
}

void DateTimeBox::mousePressEvent(QMouseEvent* e) {
  typed_.clear();
  QLineEdit::mousePressEvent(e);
}

void DateTimeBox::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // The part under the click; a drag that marked text keeps its mark.
  if (e->button() != Qt::LeftButton || hasSelectedText()) return;
  const QString shown = text();
  int start = cursorPosition(), end = start;
  while (start > 0 && !Separator(shown[start - 1])) --start;
  while (end < shown.size() && !Separator(shown[end])) ++end;
  setSelection(start, end - start);
}

void DateTimeBox::focusInEvent(QFocusEvent* e) {
  // Back from the box's own menu or calendar, or from another window, the typing goes on.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) typed_.clear();
  QLineEdit::focusInEvent(e);
}

void DateTimeBox::focusOutEvent(QFocusEvent* e) {
  // The press that moved the focus away, and so brought up the word on what the box refused, does
  // nothing more: the user answered the word, not the button pressed (Qt would hold it down, the
  // next Escape only letting it go).
  if (std::exchange(refusedNow_, false) && e->reason() == Qt::MouseFocusReason) qApp->installEventFilter(this);
  QLineEdit::focusOutEvent(e);
}

bool DateTimeBox::eventFilter(QObject* watched, QEvent* e) {
  if (!e->isInputEvent()) return QLineEdit::eventFilter(watched, e);
  qApp->removeEventFilter(this);
  return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

void DateTimeBox::contextMenuEvent(QContextMenuEvent* e) {
  // Qt's Paste would put the clipboard in as it is; this box's takes it as typed.
  const QPointer<QMenu> menu = createStandardContextMenu();
  for (QAction* a : menu->actions())
    // Qt connects it by name or by pointer, as its version goes.
    if (disconnect(a, SIGNAL(triggered()), this, SLOT(paste())) |
        disconnect(a, &QAction::triggered, this, &QLineEdit::paste))
      connect(a, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
  menu->exec(e->globalPos());
  delete menu;
}

void DateTimeBox::OpenCalendar() {
  auto* calendar = new QCalendarWidget(this);
  calendar->setObjectName(kCalendar);
  calendar->setWindowFlags(Qt::Popup);
  calendar->setAttribute(Qt::WA_DeleteOnClose);
  calendar->setDateRange(first_, last_);
  calendar->setSelectedDate(date_);
  const auto pick = [this, calendar](QDate date) {
    calendar->close();
    SetDate(date);
  };
  connect(calendar, &QCalendarWidget::clicked, this, pick);
  connect(calendar, &QCalendarWidget::activated, this, pick);
  // Below the box, or above it where the screen ends first.
  QRect at(mapToGlobal(QPoint(0, height())), calendar->sizeHint());
  if (const QScreen* s = screen()) {
    const QRect room = s->availableGeometry();
    if (at.bottom() > room.bottom()) at.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    at.moveLeft(std::clamp(at.left(), room.left(), std::max(room.left(), room.right() - at.width() + 1)));
    at.moveTop(std::max(at.top(), room.top()));
  }
  calendar->setGeometry(at);
  calendar->show();
  calendar->setFocus(Qt::PopupFocusReason);
}

}  // namespace platform

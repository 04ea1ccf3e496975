#include "platform/qt/DateTimeTyping.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/PassOnFilter.h"
#include "platform/qt/QtControls.h"

namespace platform {
namespace {

bool ModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}

// A whole time: "0700", "07:00" or "7:00".
const QRegularExpression& WholeTime() {
  static const QRegularExpression whole("^(\\d{1,2}):(\\d{2})$|^(\\d{2})(\\d{2})$");
  return whole;
}

// A whole date: "05052027", "05-05-2027", and a day or month of one digit that its separator
// ends, "5-5-2027".
const QRegularExpression& WholeDate() {
  static const QRegularExpression whole(
      "^(\\d{2})[-./]?(\\d{2})[-./]?(\\d{4})$|^(\\d{1,2})[-./](\\d{1,2})[-./](\\d{4})$");
  return whole;
}

// The groups of an alternation of equal shapes: those of the branch that matched.
QString Group(const QRegularExpressionMatch& m, int k, int groups) {
  return m.capturedLength(k) > 0 ? m.captured(k) : m.captured(k + groups);
}

class SectionTyping : public PassOnFilter {
 public:
  SectionTyping(QDateTimeEdit& box, RefusedTyping refused)
      : PassOnFilter(&box), box_(box), refused_(std::move(refused)) {
    box.installEventFilter(this);
    if (QLineEdit* edit = box.findChild<QLineEdit*>()) edit->installEventFilter(this);
    // Leaving the box ends the typing; so does OK reached with the focus still in it.
    OnLostFocus(box, [this] { EndRun(); });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (Passing()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress: EndRun(); return false;
      // The wheel ends the typing as a key does: where that refuses it, it steps nothing.
      case QEvent::Wheel: return EndRun();
      case QEvent::MouseButtonRelease:
        Pass(o, e);
        Clear();
        // The part under the click; a drag that marked text keeps its mark.
        if (QLineEdit* edit = qobject_cast<QLineEdit*>(o); edit && !edit->hasSelectedText())
          box_.setSelectedSection(box_.currentSection());
        return true;
      case QEvent::FocusIn: Clear(); return false;
      // The box's menu, a child of its text, takes its Paste from here.
      case QEvent::ChildPolished:
        if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(e)->child()); menu && o == Edit())
          TakeOverPaste(*menu);
        return false;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Shift for the ":" (or AltGr, on other layouts) is part of typing the time.
        if (ModifierKey(key->key())) return false;
        // Escape leaves the dialog: nothing typed counts.
        if (key->key() == Qt::Key_Escape) {
          Clear();
          return false;
        }
        // Any other key ends the typing; one that ends it refused does nothing more, the box that
        // says why stands in its place.
        if (key->matches(QKeySequence::Paste)) return EndRun() || Paste(QGuiApplication::clipboard()->text());
        // Undo takes back what was typed, refused or not, or taken whole just now; Qt's own would
        // take back nothing of it, for the box puts its text anew as it takes each part.
        if (key->matches(QKeySequence::Undo) && (!typed_.isEmpty() || taken_)) return PutBack(), true;
        const QString text = key->text();
        if (text.size() != 1 || !(text[0].isDigit() || Separator(text[0]))) return EndRun();
        if (typed_.isEmpty()) {
          before_ = box_.dateTime();
          laid_ = Selected();
        }
        typed_ += text;
        if (laid_) TypeOnLaid(text[0]);
        else if (text[0].isDigit()) Digit(o, e, text);
        else SeparatorKey(o, e);
        return true;
      }
      default: return false;
    }
  }

 private:
  // What the box shows as the keys make it, where Qt's own part typing would not show it: typed
  // over a selection of several parts, or on from the first digit the box refused. The parts, the
  // one typed into, where its next digit goes in, whether a separator ended it; the last part of
  // the selection, those after the one typed into up to it gone from the text; and whether a digit
  // was refused on the way.
  struct Laid {
    QStringList parts;
    int section, at;
    bool next;
    int last;
    bool refused;
    QString Text(QChar separator) const {
      return (parts.mid(0, section + 1) + parts.mid(std::max(section, last) + 1)).join(separator);
    }
  };

  bool TimeBox() const { return box_.displayFormat() == "HH:mm"; }
  bool DateBox() const { return box_.displayFormat() == "dd-MM-yyyy"; }
  QChar ShownSeparator() const { return TimeBox() ? ':' : '-'; }
  bool Separator(QChar c) const { return TimeBox() ? c == ':' : c == '-' || c == '.' || c == '/'; }
  const QRegularExpression* Whole() const { return TimeBox() ? &WholeTime() : DateBox() ? &WholeDate() : nullptr; }
  QLineEdit* Edit() const { return box_.findChild<QLineEdit*>(); }
  QStringList Parts(const QString& shown) const { return shown.split(ShownSeparator()); }

  void Digit(QObject* o, QEvent* e, const QString& digit) {
    QLineEdit* edit = Edit();
    if (!edit) return Pass(o, e);
    const QString shown = edit->text();
    const int section = box_.currentSectionIndex();
    const std::optional<Alone> alone = std::exchange(alone_, std::nullopt);
    const int cursor = edit->cursorPosition();
    const bool marked = edit->hasSelectedText();
    Pass(o, e);
    if (TakeWhole()) return;
    // Qt went on after one digit, the parts shown allowing it no second (a day of 3 in February),
    // and put this one into the next part: where the two make a number such a part holds in
    // other dates (31), the user typed it into the part before.
    if (alone && (alone->digit + digit).toInt() <= Largest(box_.sectionAt(alone->section)))
      return Refused(alone->shown, alone->section, alone->digit + digit, 2);
    // Qt drops a digit that makes no date or time it can take, or takes it and changes this part
    // or another to suit (31-04 becomes 30-04, 31-11 with the month 02 typed 28-02), and says
    // nothing. A part typed as it was shown leaves the text as it was.
    // The first key after Backspace, Delete or the arrows, with nothing marked, goes in at the
    // cursor among the digits the part kept, and so do the digits after it.
    auto [digits, at] = sectionDigits_.isEmpty() && typed_.size() == 1 && !marked
                            ? AtCursor(shown, section, cursor)
                            : std::pair{sectionDigits_, insertAt_};
    digits.insert(at, digit);
    QStringList was = Parts(shown), is = Parts(edit->text());
    bool taken = edit->text() != shown;
    if (section >= 0 && section < was.size() && was.size() == is.size()) {
      taken = is[section].toInt() == digits.toInt();
      was.removeAt(section);
      is.removeAt(section);
    }
    sectionDigits_ = digits;
    insertAt_ = at + 1;
    if (!taken || was != is) return Refused(shown, section, digits, at + 1);
    // Qt went on to the next part by itself: a separator typed now ends that part once only.
    completed_ = box_.currentSectionIndex() != section;
    if (!completed_) return;
    if (digits.size() == 1) alone_ = Alone{shown, section, digits};
    ClearPart();
  }

  // The digits of part `section` of `shown` and the place of the cursor among them; none where the
  // cursor stands outside that part.
  std::pair<QString, int> AtCursor(const QString& shown, int section, int cursor) const {
    const QStringList parts = Parts(shown);
    int start = 0;
    for (int k = 0; k < section && k < parts.size(); ++k) start += int(parts[k].size()) + 1;
    if (section < 0 || section >= parts.size() || cursor < start || cursor > start + parts[section].size())
      return {QString(), 0};
    return {parts[section], cursor - start};
  }

  void ClearPart() {
    sectionDigits_.clear();
    insertAt_ = 0;
  }

  // The parts a selection spans, where it spans more than one (Ctrl+A, a drag): the digits typed
  // over it replace it, from its first part on. Qt would put them where its own part typing leads
  // (a digit typed over the whole date into its year, "0505" over a day and month into the month
  // as 00).
  std::optional<Laid> Selected() const {
    QLineEdit* edit = Edit();
    if (!Whole() || !edit || !edit->selectedText().contains(ShownSeparator())) return std::nullopt;
    const QString shown = edit->text();
    const auto part = [&](int at) { return int(shown.left(at).count(ShownSeparator())); };
    const int first = part(edit->selectionStart());
    QStringList parts = Parts(shown);
    parts[first].clear();
    return Laid{parts, first, 0, false, part(edit->selectionEnd() - 1), false};
  }

  // The box shows `text` as typed, the cursor at `cursor`, until the typing ends: it would read
  // the text at each change, and make a date of it (31-02 as 28-02).
  void Show(const QString& text, int cursor) {
    QLineEdit* edit = Edit();
    if (!edit) return;
    const QSignalBlocker quiet(edit);
    const QPointer<const QValidator> reads = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setCursorPosition(cursor);
    edit->setValidator(reads);
  }

  // The largest number a part holds in any date or time.
  static int Largest(QDateTimeEdit::Section part) {
    switch (part) {
      case QDateTimeEdit::DaySection: return 31;
      case QDateTimeEdit::MonthSection: return 12;
      case QDateTimeEdit::HourSection: return 23;
      case QDateTimeEdit::MinuteSection: return 59;
      default: return 0;
    }
  }

  void SeparatorKey(QObject* o, QEvent* e) {
    // The part the separator ends is already behind: Qt would go on past the next one.
    alone_.reset();
    if (std::exchange(completed_, false)) return;
    QLineEdit* edit = Edit();
    const QString shown = edit ? edit->text() : QString();
    const int section = box_.currentSectionIndex();
    const QString digits = sectionDigits_;
    ClearPart();
    Pass(o, e);
    if (box_.currentSectionIndex() == section) return;
    // Qt puts back a part it cannot take as it leaves it (month 1 of a date that would lie
    // outside the range).
    const QStringList is = Parts(edit ? edit->text() : QString());
    if (!digits.isEmpty() && section < is.size() && is[section].toInt() != digits.toInt())
      return Refused(shown, section, digits, int(digits.size()), true);
    // The next part is typed over, as after a click on it.
    box_.setSelectedSection(box_.currentSection());
  }

  // A digit typed into part `section` of `shown` was refused: `digits`, the part as typed, the
  // next digit going in at `at` among them, or into the next part where the typing `ended` it. A
  // whole date may still follow (05-05-2026 lies outside the range on the way to 05-05-2027): the
  // refusal is said when the typing ends, or at once when no whole date or time can follow any
  // more. The keys typed on go into the part refused and those after it as into a box that took
  // them (a day 05 typed where the range refuses its 0, a year 27 after a month refused); Qt would
  // keep them in the part it refused.
  void Refused(const QString& shown, int section, const QString& digits, int at, bool ended = false) {
    QStringList parts = Parts(shown);
    if (section >= 0 && section < parts.size()) parts[section] = digits;
    laid_ = Laid{parts, section, at, ended, section, true};
    ShowLaid();
  }

  // A key typed on into what the box shows as the keys make it: a digit at its place in the part,
  // a part full or ended by its separator going on to the next. A whole time or date is taken at
  // once.
  void TypeOnLaid(QChar key) {
    if (TakeWhole()) return;
    Laid& l = *laid_;
    const bool inside = l.section >= 0 && l.section < l.parts.size();
    const bool room = inside && l.section + 1 < l.parts.size();
    if (!key.isDigit()) {
      if (inside && !l.parts[l.section].isEmpty()) l.next = true;
    } else if (inside) {
      if ((l.next || l.parts[l.section].size() >= Width(l.section)) && room) {
        l.parts[++l.section].clear();
        l.at = 0;
      }
      l.next = false;
      l.parts[l.section].insert(std::min(l.at++, int(l.parts[l.section].size())), key);
    }
    ShowLaid();
  }

  void ShowLaid() {
    const QStringList& parts = laid_->parts;
    int cursor = laid_->at;
    for (int k = 0; k < laid_->section && k < parts.size(); ++k) cursor += int(parts[k].size()) + 1;
    Show(laid_->Text(ShownSeparator()), cursor);
    if (laid_->refused &&
        (!Whole() || !Whole()->match(typed_, 0, QRegularExpression::PartialPreferCompleteMatch).hasPartialMatch()))
      EndRun();
  }

  // The digits part `section` holds.
  int Width(int section) const { return box_.sectionAt(section) == QDateTimeEdit::YearSection ? 4 : 2; }

  // A whole time or date pasted is taken as one typed whole, with the separators typing takes and
  // without the spaces or line end a copy brings along; a part pasted alone as it reads in its
  // place. Qt would refuse either with a space beside it, and take a part by changing another to
  // suit, without a word (the month 04 pasted into 31-01-2027 makes 30-04-2027).
  bool Paste(const QString& text) {
    QLineEdit* edit = Edit();
    if (!edit) return false;
    if (!Whole()) {
      edit->insert(text);
      return true;
    }
    const QString pasted = text.trimmed();
    // Spaces or a line end alone hold nothing to read: the box stays as it is.
    if (pasted.isEmpty()) return true;
    before_ = box_.dateTime();
    if (Whole()->match(pasted).hasMatch()) {
      typed_ = pasted;
      return TakeWhole();
    }
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const QString meant = edit->text().replace(from, length, pasted);
    if (!TakeOrRefuse(meant)) taken_ = true;
    return true;
  }

  // Qt's Paste in the menu would put the text in as it is, and let Qt piece a date together.
  void TakeOverPaste(QMenu& menu) {
    QLineEdit* edit = Edit();
    for (QAction* a : menu.actions())
      // Qt connects it by name or by pointer, as its version goes.
      if (QObject::disconnect(a, SIGNAL(triggered()), edit, SLOT(paste())) |
          QObject::disconnect(a, &QAction::triggered, edit, &QLineEdit::paste))
        connect(a, &QAction::triggered, this, [this] { EndRun() || Paste(QGuiApplication::clipboard()->text()); });
  }

  bool Takes(const QDateTime& t) const {
    return t.isValid() && t.date() >= box_.minimumDate() && t.date() <= box_.maximumDate();
  }

  // A whole time or date typed is taken as typed, or refused whole.
  bool TakeWhole() {
    const QRegularExpression* whole = Whole();
    if (!whole) return false;
    const QRegularExpressionMatch m = whole->match(typed_);
    if (!m.hasMatch()) return false;
    // Checked whole: typed part by part, the box would check each part against the date shown,
    // and the day and month of a date within its range, with the year still shown, may lie
    // outside it.
    const int groups = TimeBox() ? 2 : 3;
    QStringList parts;
    for (int k = 1; k <= groups; ++k) parts << Group(m, k, groups);
    if (TakeOrRefuse(parts.join(ShownSeparator()))) return true;
    box_.setSelectedSection(TimeBox() ? QDateTimeEdit::MinuteSection : QDateTimeEdit::YearSection);
    taken_ = true;
    return true;
  }

  // The typing so far ends: a digit the box refused on the way is said now, and a part typed
  // short ("3-12-2026", "09:5") is taken as the box takes it once it is left, or refused. True:
  // it was refused.
  bool EndRun() {
    if (laid_) {
      // What the keys made: typed over a selection, or on after a part the box refused on the way
      // to a date it offers (the month 10 of 15-10-2027 typed on to the year 2026). Separators
      // alone over a selection hold nothing to read, and the box stays as it was.
      const QString text = laid_->Text(ShownSeparator());
      if (!text.contains(QRegularExpression("\\d"))) return PutBack(), false;
      return TakeOrRefuse(text);
    }
    const bool typed = !typed_.isEmpty();
    Clear();
    QLineEdit* edit = Edit();
    if (!typed || !edit || edit->text() == box_.dateTime().toString(box_.displayFormat())) return false;
    // Not a date or time typed (a part emptied): the box puts back what it holds when it is left.
    if (!Reading(edit->text())) return false;
    return TakeOrRefuse(edit->text());
  }

  // `text` read as a time or date: taken where the box offers it, else refused. True: refused.
  bool TakeOrRefuse(const QString& text) {
    if (const std::optional<QDateTime> meant = Reading(text); meant && Takes(*meant)) {
      Clear();
      box_.setDateTime(*meant);
      return false;
    }
    Refuse(text);
    return true;
  }

  // The numbers of a time or date in the box's parts, each as short as typed, with the rest of
  // what the box holds; invalid where they make no real time or date.
  std::optional<QDateTime> Reading(const QString& text) const {
    static const QRegularExpression time("^(\\d{1,2}):(\\d{1,2})$"), date("^(\\d{1,2})-(\\d{1,2})-(\\d{1,4})$");
    const QRegularExpressionMatch m = (TimeBox() ? time : date).match(text);
    if (!m.hasMatch() || !Whole()) return std::nullopt;
    QDateTime t = box_.dateTime();
    if (TimeBox()) {
      const QTime time(m.captured(1).toInt(), m.captured(2).toInt());
      if (!time.isValid()) return QDateTime();
      t.setTime(time);
    } else {
      const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
      if (!date.isValid()) return QDateTime();
      t.setDate(date);
    }
    return t;
  }

  void Clear() {
    typed_.clear();
    ClearPart();
    completed_ = false;
    alone_.reset();
    laid_.reset();
    taken_ = false;
  }

  // Back to what the box showed before the typing began, its first part ready to be typed over.
  void PutBack() {
    Clear();
    box_.setDateTime(before_);
    box_.setSelectedSection(box_.sectionAt(0));
  }

  // `typed`: the date or time as far as it goes, shown in the box's format.
  void Refuse(QString typed) {
    PutBack();
    if (!refused_) return;
    const std::optional<QDateTime> meant = Reading(typed);
    if (meant) {
      // Day, month, hour and minute of two digits, as the box shows them.
      QStringList parts = Parts(typed);
      for (int k = 0; k < parts.size() && k < 2; ++k) parts[k] = parts[k].rightJustified(2, '0');
      typed = parts.join(ShownSeparator());
    }
    // A paste may be any text: its line ends and tabs are said as spaces, and a long one only as
    // far as a date or time written out would go.
    constexpr int kQuoted = 30;
    // An accent a paste brings as a mark of its own is said with its letter, as the page has it.
    typed = typed.normalized(QString::NormalizationForm_C).simplified();
    if (typed.size() > kQuoted) typed = typed.left(kQuoted) + "...";
    // A real date, only outside the range; a year of fewer digits is one too, long ago.
    refused_(typed, !TimeBox() && meant && meant->isValid());
  }

  QDateTimeEdit& box_;
  RefusedTyping refused_;
  QString typed_;           // the keys typed since the click, the focus or another key
  QString sectionDigits_;   // the digits typed into the part the box is in
  int insertAt_ = 0;        // where among them the next digit goes in
  bool completed_ = false;  // the last digit completed its part, and the box went on
  // The part the box went on from after its first digit: the text shown before that digit.
  struct Alone {
    QString shown;
    int section;
    QString digit;
  };
  std::optional<Alone> alone_;
  bool taken_ = false;  // the last keys or paste were taken whole, from before_
  std::optional<Laid> laid_;
  QDateTime before_;  // what the box showed when typed_ began
};

}  // namespace

void TypeIntoSections(QDateTimeEdit& box, RefusedTyping refused) { new SectionTyping(box, std::move(refused)); }

}  // namespace platform

#include "platform/qt/DateTimeTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/qt/PassOnFilter.h"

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

class SectionTyping : public PassOnFilter {
 public:
  SectionTyping(QDateTimeEdit& box, RefusedTyping refused)
      : PassOnFilter(&box), box_(box), refused_(std::move(refused)) {
    box.installEventFilter(this);
    if (QLineEdit* edit = box.findChild<QLineEdit*>()) edit->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (Passing()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonRelease:
        Pass(o, e);
        typed_.clear();
        // The part under the click; a drag that marked text keeps its mark.
        if (QLineEdit* edit = qobject_cast<QLineEdit*>(o); edit && !edit->hasSelectedText())
          box_.setSelectedSection(box_.currentSection());
        return true;
      case QEvent::FocusIn: typed_.clear(); return false;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Shift for the ":" (or AltGr, on other layouts) is part of typing the time.
        if (ModifierKey(key->key())) return false;
        const QString text = key->text();
        if (text.size() != 1 || !(text[0].isDigit() || Separator(text[0]))) {
          typed_.clear();
          return false;
        }
        if (typed_.isEmpty()) before_ = box_.dateTime();
        typed_ += text;
        Pass(o, e);
        TakeWhole();
        return true;
      }
      default: return false;
    }
  }

 private:
  bool Separator(QChar c) const {
    return box_.displayFormat() == "HH:mm" ? c == ':' : c == '-' || c == '.' || c == '/';
  }

  void TakeWhole() {
    if (box_.displayFormat() == "HH:mm") TakeWholeTime();
    else if (box_.displayFormat() == "dd-MM-yyyy") TakeWholeDate();
  }

  void TakeWholeTime() {
    static const QRegularExpression whole("^(\\d{1,2}):(\\d{2})$|^(\\d{2})(\\d{2})$");
    const QRegularExpressionMatch m = whole.match(typed_);
    if (!m.hasMatch()) return;
    const bool colon = m.capturedLength(1) > 0;
    const QString hour = m.captured(colon ? 1 : 3), minute = m.captured(colon ? 2 : 4);
    const QTime t(hour.toInt(), minute.toInt());
    if (!t.isValid()) return Refuse(hour.rightJustified(2, '0') + ":" + minute, false, QDateTimeEdit::HourSection);
    box_.setTime(t);
    box_.setSelectedSection(QDateTimeEdit::MinuteSection);
  }

  // Typed part by part, the box would check each part against the date shown: the day and month
  // of a date within its range, with the year still shown, may lie outside it.
  void TakeWholeDate() {
    static const QRegularExpression whole("^(\\d{2})[-./]?(\\d{2})[-./]?(\\d{4})$");
    const QRegularExpressionMatch m = whole.match(typed_);
    if (!m.hasMatch()) return;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || d < box_.minimumDate() || d > box_.maximumDate())
      return Refuse(m.captured(1) + "-" + m.captured(2) + "-" + m.captured(3), d.isValid(), QDateTimeEdit::DaySection);
    box_.setDate(d);
    box_.setSelectedSection(QDateTimeEdit::YearSection);
  }

  // Back to what the box showed before the typing began, its first part ready to be typed over.
  void Refuse(const QString& typed, bool exists, QDateTimeEdit::Section first) {
    typed_.clear();
    box_.setDateTime(before_);
    box_.setSelectedSection(first);
    if (refused_) refused_(typed, exists);
  }

  QDateTimeEdit& box_;
  RefusedTyping refused_;
  QString typed_;
  QDateTime before_;  // what the box showed when typed_ began
};

}  // namespace

void TypeIntoSections(QDateTimeEdit& box, RefusedTyping refused) { new SectionTyping(box, std::move(refused)); }

}  // namespace platform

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
  explicit SectionTyping(QDateTimeEdit& box) : PassOnFilter(&box), box_(box) {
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
    const QTime t(m.captured(colon ? 1 : 3).toInt(), m.captured(colon ? 2 : 4).toInt());
    if (!t.isValid()) return;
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
    if (!d.isValid() || d < box_.minimumDate() || d > box_.maximumDate()) return;
    box_.setDate(d);
    box_.setSelectedSection(QDateTimeEdit::YearSection);
  }

  QDateTimeEdit& box_;
  QString typed_;
};

}  // namespace

void TypeIntoSections(QDateTimeEdit& box) { new SectionTyping(box); }

}  // namespace platform

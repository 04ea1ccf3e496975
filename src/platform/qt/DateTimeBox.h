#pragma once
// The date and time box: a text box in its format ("dd-MM-yyyy", "HH:mm"; the date box with its
// calendar beside it) whose text is the user's. Nothing places a digit or goes on to another part
// by its value, as Qt's date box did. When the typing ends (the focus goes to another control,
// or OK; not another window raised meanwhile, nor the window closing) the text is read whole
// (platform/DateText.h): a date or time the box offers is taken and shown in its format; anything
// else puts back what the box held and goes, as typed, to the box's word. A day picked in the
// calendar is taken as it is.
// Typing into the parts: a click selects the part under it; in the box's own parts a separator
// typed before one, or a digit at the end of a full part (two digits, the year four), goes on to
// the next. Where the text is no date or time written out, what was typed since the click is read
// if it alone is one ("05052027" after a click on the year). A paste is typed, without the spaces
// and line ends around it.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QTime>
#include <functional>

namespace platform {

class DateTimeBox : public QLineEdit {
 public:
  enum class Kind { Date, Time };
  // `typed`: the text read, a long one cut short; `exists`: it names a real date, only outside the
  // box's dates.
  using Refused = std::function<void(const QString& typed, bool exists)>;
  // The object name of the date box's calendar while it is open.
  static constexpr const char* kCalendar = "Calendar";

  explicit DateTimeBox(Kind kind, QWidget* parent = nullptr);

  void OnRefused(Refused refused) { refused_ = std::move(refused); }
  QString Format() const { return kind_ == Kind::Date ? "dd-MM-yyyy" : "HH:mm"; }
  // The box's value as it shows it.
  QString Shown() const;

  QDate Date() const { return date_; }
  QTime Time() const { return time_; }
  void SetDate(QDate date);
  void SetTime(QTime time);
  // The dates the date box offers, `first` to `last`; a year typed with two digits is the one
  // nearest to `thisYear`.
  void SetRange(QDate first, QDate last, int thisYear);
  QDate First() const { return first_; }
  QDate Last() const { return last_; }

  // Reads what was typed, if anything. False: it was refused.
  bool EndTyping();
  void OpenCalendar();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Show();
  bool Separator(QChar c) const;
  bool Whole(const QString& text) const;
  // Where `key` typed goes on to the next part of the box, that part is selected: a separator
  // typed before one of the text, a digit at the end of a full part (two digits, the year four).
  bool OnToTheNextPart(QChar key);
  void Paste(const QString& text);
  void Refuse(QString typed, bool exists);

  Kind kind_;
  QDate date_, first_, last_;
  QTime time_;
  int thisYear_ = 2000;
  Refused refused_;
  QString typed_;            // what was typed and pasted since the click, the focus or another key
  bool refusedNow_ = false;  // the reading as the focus left refused what was typed
};

}  // namespace platform

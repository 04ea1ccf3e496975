#include "platform/qt/TypeAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace platform {
namespace {

constexpr const char* kInstalled = "typeAheadByText";

// Whether `typed` is where one of the words of `text` starts: its leading blanks and a code
// before the number ("FLG  05") do not hide what the installer reads.
bool StartsAWord(const QString& text, const QString& typed) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isSpace() || (i > 0 && !text[i - 1].isSpace())) continue;
    if (QStringView(text).mid(i).startsWith(typed, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The search text the keys typed so far make: a key after the keyboard interval, or after the
// control lost the focus, starts anew. A repeated key goes on the text ("11", "00"): numbers are
// typed, not stepped through.
class Typed {
 public:
  // Adds the key; the result says whether the search starts at the current entry (a longer
  // text may still fit it) or after it (a first character).
  bool Add(const QString& key) {
    const bool fresh = text_.isEmpty() || !timer_.isValid() || timer_.elapsed() > QApplication::keyboardInputInterval();
    timer_.start();
    text_ = fresh ? key : text_ + key;
    return !fresh;
  }
  void Reset() { text_.clear(); }
  const QString& Text() const { return text_; }

 private:
  QString text_;
  QElapsedTimer timer_;
};

// A key that adds to the search: one printable character, no blank, no shortcut modifier.
bool PrintableKey(const QKeyEvent& e, QString& key) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  key = e.text();
  return key.size() == 1 && key[0].isPrint() && !key[0].isSpace();
}

// The search on a control's key presses; the control says what its rows show and selects.
class TypeAheadFilter : public QObject {
 public:
  explicit TypeAheadFilter(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) typed_.Reset();
    if (e->type() != QEvent::KeyPress || !Searchable()) return false;
    QString key;
    if (!PrintableKey(*static_cast<QKeyEvent*>(e), key)) return false;
    const bool fromCurrent = typed_.Add(key);
    const int found = TypedEntry(Rows(), Current(), typed_.Text(), fromCurrent);
    if (found >= 0) Select(found);
    return true;
  }

 protected:
  virtual bool Searchable() const = 0;
  // The texts of each row's cells.
  virtual QList<QStringList> Rows() const = 0;
  // The current row, -1 for none.
  virtual int Current() const = 0;
  virtual void Select(int row) = 0;

 private:
  Typed typed_;
};

class ComboTypeAhead : public TypeAheadFilter {
 public:
  explicit ComboTypeAhead(QComboBox& box) : TypeAheadFilter(box), box_(box) {}

 protected:
  bool Searchable() const override { return !box_.isEditable(); }
  QList<QStringList> Rows() const override {
    QList<QStringList> texts;
    for (int i = 0; i < box_.count(); ++i) texts << QStringList{box_.itemText(i)};
    return texts;
  }
  int Current() const override { return box_.currentIndex(); }
  void Select(int row) override {
    if (row != box_.currentIndex()) box_.setCurrentIndex(row);
  }

 private:
  QComboBox& box_;
};

class ViewTypeAhead : public TypeAheadFilter {
 public:
  explicit ViewTypeAhead(QAbstractItemView& view) : TypeAheadFilter(view), view_(view) {}

 protected:
  bool Searchable() const override { return view_.model() != nullptr; }
  QList<QStringList> Rows() const override {
    const QModelIndex root = view_.rootIndex();
    const QAbstractItemModel& m = *view_.model();
    QList<QStringList> rows;
    for (int r = 0; r < m.rowCount(root); ++r) {
      QStringList cells;
      for (int c = 0; c < m.columnCount(root); ++c) cells << m.index(r, c, root).data(Qt::DisplayRole).toString();
      rows << cells;
    }
    return rows;
  }
  int Current() const override {
    const QModelIndex current = view_.currentIndex();
    return current.isValid() ? current.row() : -1;
  }
  // The column of the current cell stays.
  void Select(int row) override {
    const QModelIndex current = view_.currentIndex();
    view_.setCurrentIndex(view_.model()->index(row, current.isValid() ? current.column() : 0, view_.rootIndex()));
  }

 private:
  QAbstractItemView& view_;
};

bool FirstCall(QObject& o) {
  if (o.property(kInstalled).toBool()) return false;
  o.setProperty(kInstalled, true);
  return true;
}

}  // namespace

int TypedEntry(const QList<QStringList>& rows, int current, const QString& typed, bool fromCurrent) {
  const int n = int(rows.size());
  if (n == 0 || typed.isEmpty()) return -1;
  const int first = current < 0 ? 0 : fromCurrent ? current : current + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    for (const QString& cell : rows[i])
      if (StartsAWord(cell, typed)) return i;
  }
  return -1;
}

void TypeAheadByText(QComboBox& box) {
  if (!FirstCall(box)) return;
  new ComboTypeAhead(box);
  // The open list searches in its own rows, and Enter takes the row as in Qt's own search.
  TypeAheadByText(*box.view());
}

void TypeAheadByText(QAbstractItemView& view) {
  if (FirstCall(view)) new ViewTypeAhead(view);
}

}  // namespace platform

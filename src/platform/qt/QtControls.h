#pragma once
// The core's list and value-field interfaces on Qt widgets, and the small controls the dialogs
// share. Qt does more than the dialogs expect, and these undo it: a combo box that is filled or
// cleared keeps no selection and signals nothing; only a changed selection signals, from code
// as from the user.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/ListControl.h"
#include "platform/ValueField.h"
#include "platform/Codepage.h"
#include "platform/Ui.h"

class QMainWindow;
class QToolBar;
class QToolButton;

namespace platform {

class ComboList : public platform::ListControl {
 public:
  // The box gets type-ahead by its entries' readable text (platform/qt/TypeAhead.h).
  ComboList(QComboBox& box, CodePage page);
  void Clear() override;
  void AddItem(const std::string& text) override;
  int NewIndex() const override { return box_.count() - 1; }
  int ListCount() const override { return box_.count(); }
  int32_t ItemData(int index) const override;
  void SetItemData(int index, int32_t data) override;
  int ListIndex() const override { return box_.currentIndex(); }
  void SetListIndex(int index) override;
  void SetVisible(bool visible) override { box_.setVisible(visible); }

 private:
  QComboBox& box_;
  CodePage page_;
};

// A text box whose tag holds the raw value. The tag is a property of the text box itself, so
// every adapter made over the same box sees the same value.
class LineField : public platform::ValueField {
 public:
  LineField(QLineEdit& edit, CodePage page) : edit_(edit), page_(page) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;
  int32_t Tag() const override;
  void SetTag(int32_t tag) override;

 private:
  QLineEdit& edit_;
  CodePage page_;
};

// The up-down control beside a value field: two arrow buttons, "Up" above "Down".
class UpDown : public QWidget {
  Q_OBJECT
 public:
  // The names of its buttons, the same in every window.
  static constexpr const char* kUp = "Up";
  static constexpr const char* kDown = "Down";

  explicit UpDown(QWidget* parent = nullptr);
 signals:
  void upClicked();
  void downClicked();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// The main window's tool bar stays where the window put it, shown: it cannot be moved or
// floated, and the window offers no context menu (Qt's lists the bars, to hide them by).
void KeepToolBar(QMainWindow& window, QToolBar& bar);

// Runs `handler` when the focus goes from `widget` to another control (Tab, a click), not when
// its window only loses the keys (another window raised, the window closing, the box's menu or
// another popup over it). OK pressed with
// Enter leaves the focus where it is; RunPendingLostFocus then runs the handler of the focused
// field as a click would.
// The returned watch is the widget's child; deleting it ends the handler.
QObject* OnLostFocus(QWidget& widget, std::function<void()> handler);
void RunPendingLostFocus(QWidget& window);

// Enter presses the window's focused push button, as Space does, also where Qt would not: a
// button of a main window, and a dialog's button that is no auto-default button (a dialog that
// names no default button keeps its buttons so, as Qt would make the first of them its default).
// Enter with no button focused goes on as before, to the default button if the window has one.
void EnterPressesFocusedButton(QWidget& window);

// A list or grid shows that it has the focus by a frame in the highlight colour round its rows,
// also while none of its rows is current (Qt's style marks only the current row, and a list
// filled anew has none).
void MarkFocus(QAbstractItemView& view);

// The controls of a window that Tab stops at, in the order it goes through them.
std::vector<QWidget*> TabOrder(QWidget& window);
// Makes Tab go through `order` (controls of one window) in that order again, after their
// widgets were moved or made: each control is put back only where it no longer follows the one
// before it.
void KeepTabOrder(const std::vector<QWidget*>& order);
// Puts `last` (a window's OK and Cancel) at the end of the window's Tab order, in the order
// given: Tab reaches them after every other control of the window, made before or after them.
void TabEndsWith(QWidget& window, std::initializer_list<QWidget*> last);
// Tab goes through the controls of `frames` (frames of one window, placed from code) frame by
// frame in the order given, where the controls of the first of them came.
void TabThroughFrames(const std::vector<QWidget*>& frames);

// Tab enters each choice of options of the window (option buttons of one frame or one group) at
// the option chosen and goes on past the others, as it does once the user has been in the choice:
// a window never opens on, nor Tab stops at, an option that is not chosen. The window's options
// keep it so as the choice changes. ShowModal and ShowWindow call it as the window is shown.
void TabToChosenOptions(QWidget& window);

// Ends every handler that the window's controls would run on the window: their lost-focus
// handlers, their signals connected to it and the event filters it installed on them and on the
// application. A window with such handlers calls it first in its destructor: while Qt takes a
// window down (after the window's own members are gone) its focused box still loses the focus.
// Clicks, toggles and changed selections do not come then, so a window with only those needs none.
void EndWindowHandlers(QWidget& window);

// Stops typing at `limit` characters without cutting what code puts in the box (setMaxLength
// would cut it): a longer text from a file is shown whole and can only be shortened.
void LimitTyping(QLineEdit& edit, int limit);

// What a box that takes only some characters makes of one that comes in: the character it keeps
// (the same, or another: "a" becoming "A"), or none when the box refuses it.
using CharacterRule = std::function<std::optional<char32_t>(char32_t)>;

// A box that takes only what `rule` keeps, however it comes in: typed, pasted, dropped or put in
// by an input method. The refused characters are dropped, with one beep for the change when `ui`
// is given, so the box always shows what will be stored; what stood in it stays as it was (a
// text from a file is shown whole). A change refused whole leaves the box as it was, with its
// selection and its undo. Typing is limited as by LimitTyping. The box's validator is the rule's.
void FilterTyping(QLineEdit& edit, int limit, CharacterRule rule, Ui* ui);

// A box whose text is stored as bytes of `page`: a character the page cannot hold is refused as
// FilterTyping refuses it (typed: a beep and nothing; pasted among others: the rest, one beep),
// so none is ever stored as "?"; `rule`, when given, refuses more.
// The box carries its page in the property kStoredTextPage.
void LimitStoredText(QLineEdit& edit, CodePage page, int limit, Ui* ui, CharacterRule rule = {});
inline constexpr const char* kStoredTextPage = "storedTextPage";

// A box of several lines whose text is stored as bytes of `page`, refusing as LimitStoredText
// does: what it refuses (typed, pasted, dropped or composed) never comes in, so its text, its
// selection and its undo stay as they were.
class StoredTextBox : public QPlainTextEdit {
 public:
  StoredTextBox(CodePage page, Ui* ui, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  QString Kept(const QString& text) const;

  CharacterRule rule_;
  Ui* ui_;
};

}  // namespace platform

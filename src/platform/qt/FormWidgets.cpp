/*
 * Maps each control name to the widget the window built for it and turns the view's calls into
 * calls on that widget, converting texts between the window's code page and QString with ToQt and
 * FromQt. Add records the widgets, and every lookup goes through Widget or As, which end the
 * program through Unbuilt when a name is missing or its widget is of another class. The List and
 * Field adapters are made on first request and kept in mutable maps, so const callers can create
 * them. A list's code page comes from listPages_ when it was added with one, and from the window's
 * otherwise.
 */
#include "platform/qt/FormWidgets.h"

#include <QApplication>

#include "platform/qt/TextQt.h"

namespace platform {

namespace {

// A box of several lines holds CR LF between its lines, as the record texts are split.
QString FromRecordLines(QString text) {
  // CR LF must go first: replacing lone CRs first would turn each CR LF into two line breaks. For
  // example, "a\r\nb" and "a\rb" both give "a\nb".
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// Each LF becomes CR LF, so "a\nb" gives "a\r\nb", the form Text hands back to the logic.
QString ToRecordLines(QString text) {
  text.replace('\n', "\r\n");
  return text;
}

}  // namespace

void FormWidgets::Unbuilt(const ControlName& control) {
  qFatal("The window has no control %s of that kind", control.ObjectName().c_str());
}

void FormWidgets::Add(const ControlName& control, QWidget& widget) {
  // A second Add for the same control is fatal rather than replacing the entry, so each name keeps
  // exactly one widget.
  if (widgets_.count(control)) qFatal("The window builds its control %s twice", control.ObjectName().c_str());
  widget.setObjectName(QString::fromStdString(control.ObjectName()));
  widgets_[control] = &widget;
}

// The page is recorded only for lists; List reads it when it first makes the adapter.
void FormWidgets::Add(const ControlName& control, QComboBox& box, CodePage page) {
  Add(control, static_cast<QWidget&>(box));
  listPages_[control] = page;
}

QWidget& FormWidgets::Widget(const ControlName& control) const {
  const auto w = widgets_.find(control);
  // Unbuilt does not return, so the end iterator is never dereferenced.
  if (w == widgets_.end()) Unbuilt(control);
  return *w->second;
}

// A linear search over every kept widget; a null widget or a foreign one gives an empty
// ControlName.
ControlName FormWidgets::NameOf(const QWidget* widget) const {
  for (const auto& [name, w] : widgets_)
    if (w == widget) return name;
  return {};
}

ListControl& FormWidgets::List(const ControlName& list) const {
  auto l = lists_.find(list);
  if (l == lists_.end()) {
    const auto page = listPages_.find(list);
    // As<QComboBox> ends the program when the control is not a combo box.
    auto adapter = std::make_unique<ComboList>(As<QComboBox>(list), page == listPages_.end() ? page_ : page->second);
    l = lists_.emplace(list, std::move(adapter)).first;
  }
  return *l->second;
}

ValueField& FormWidgets::Field(const ControlName& field) const {
  auto f = fields_.find(field);
  if (f == fields_.end()) f = fields_.emplace(field, std::make_unique<LineField>(As<QLineEdit>(field), page_)).first;
  return *f->second;
}

std::string FormWidgets::Text(const ControlName& box) const {
  QWidget& w = Widget(box);
  // Plain text edits are checked first; any other widget must be a QLineEdit, or As ends the
  // program.
  if (auto* p = qobject_cast<QPlainTextEdit*>(&w)) return FromQt(page_, ToRecordLines(p->toPlainText()));
  return FromQt(page_, As<QLineEdit>(box).text());
}

void FormWidgets::SetText(const ControlName& box, const std::string& text) {
  QWidget& w = Widget(box);
  if (auto* p = qobject_cast<QPlainTextEdit*>(&w)) p->setPlainText(FromRecordLines(ToQt(page_, text)));
  else As<QLineEdit>(box).setText(ToQt(page_, text));
}

bool FormWidgets::Checked(const ControlName& box) const { return As<QAbstractButton>(box).isChecked(); }

void FormWidgets::SetChecked(const ControlName& box, bool checked) {
  auto& b = As<QAbstractButton>(box);
  if (b.isChecked() == checked) return;
  // An exclusive option button cannot be cleared on its own.
  const bool exclusive = b.autoExclusive();
  if (!checked) b.setAutoExclusive(false);
  b.setChecked(checked);
  b.setAutoExclusive(exclusive);
}

void FormWidgets::SetCaption(const ControlName& control, const std::string& text) {
  const QString t = ToQt(page_, text);
  QWidget& w = Widget(control);
  // The widget is tried as a group box first, then as a label, and otherwise must be a button; any
  // other class is fatal.
  if (auto* g = qobject_cast<QGroupBox*>(&w)) g->setTitle(t);
  else if (auto* l = qobject_cast<QLabel*>(&w)) l->setText(t);
  else As<QAbstractButton>(control).setText(t);
}

void FormWidgets::SetToolTip(const ControlName& control, const std::string& text) {
  Widget(control).setToolTip(ToQt(page_, text));
}

QTabWidget& FormWidgets::Tabs(const ControlName& tabs) const { return As<QTabWidget>(tabs); }

void FormWidgets::SetTabVisible(const ControlName& tabs, int tab, bool visible) {
  // Ctrl+Tab and the tab bar's keys pass over disabled tabs only, and what a hidden tab holds
  // has no use while it is hidden.
  QTabWidget& t = Tabs(tabs);
  t.setTabEnabled(tab, visible);
  t.setTabVisible(tab, visible);
}

void FormWidgets::SetTabCaption(const ControlName& tabs, int tab, const std::string& text) {
  Tabs(tabs).setTabText(tab, ToQt(page_, text));
}

ControlName FormWidgets::FocusTarget() const {
  QWidget* w = QApplication::focusWidget();
  // Focus in another window, or in none, gives the empty name, because isAncestorOf limits the
  // search to this form.
  return w && form_.isAncestorOf(w) ? NameOf(w) : ControlName{};
}

void FormWidgets::Focus(const ControlName& control) {
  QWidget& w = Widget(control);
  w.setFocus();
  // Selecting the whole text makes the next typing replace the old value.
  if (auto* e = qobject_cast<QLineEdit*>(&w)) e->selectAll();
}

}  // namespace platform

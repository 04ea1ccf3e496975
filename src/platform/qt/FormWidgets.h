#pragma once
// A window's widgets kept by their controls as the window builds them, and what its logic does
// to them. QtFormControls gives a view interface (platform/Controls.h) over them: the window
// makes each widget from its control, which names it, so no control is looked up by a string.
// A control the window never built ends the program with its name, in every build.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidget>
#include <map>
#include <memory>
#include <type_traits>

#include "platform/Codepage.h"
#include "platform/Controls.h"
#include "platform/qt/QtControls.h"

namespace platform {

class FormWidgets {
 public:
  FormWidgets(QWidget& form, CodePage page) : form_(form), page_(page) {}
  QWidget& Form() const { return form_; }

  // Names the widget of a control and keeps it. A list's texts are on `page` (the window's
  // code page when none is given).
  void Add(const ControlName& control, QWidget& widget);
  void Add(const ControlName& control, QComboBox& box, CodePage page);
  QWidget& Widget(const ControlName& control) const;
  // The control a widget is; none when it is none of the window's.
  ControlName NameOf(const QWidget* widget) const;

  // The adapters are made when the logic first reaches them.
  ListControl& List(const ControlName& list) const;
  ValueField& Field(const ControlName& field) const;
  std::string Text(const ControlName& box) const;
  void SetText(const ControlName& box, const std::string& text);
  bool Checked(const ControlName& box) const;
  void SetChecked(const ControlName& box, bool checked);
  void SetCaption(const ControlName& control, const std::string& text);
  void SetToolTip(const ControlName& control, const std::string& text);
  QTabWidget& Tabs(const ControlName& tabs) const;
  void SetTabVisible(const ControlName& tabs, int tab, bool visible);
  void SetTabCaption(const ControlName& tabs, int tab, const std::string& text);
  ControlName FocusTarget() const;
  void Focus(const ControlName& control);

  template <class W>
  W& As(const ControlName& control) const {
    W* w = qobject_cast<W*>(&Widget(control));
    if (!w) Unbuilt(control);
    return *w;
  }

 private:
  [[noreturn]] static void Unbuilt(const ControlName& control);

  QWidget& form_;
  CodePage page_;
  std::map<ControlName, QWidget*> widgets_;
  std::map<ControlName, CodePage> listPages_;
  mutable std::map<ControlName, std::unique_ptr<ComboList>> lists_;
  mutable std::map<ControlName, std::unique_ptr<LineField>> fields_;
};

// The widget class each kind of control is built from.
template <class Kind>
struct KindWidget {
  using type = QWidget;
};
template <>
struct KindWidget<kind::List> {
  using type = QComboBox;
};
template <>
struct KindWidget<kind::Field> {
  using type = QLineEdit;
};
template <>
struct KindWidget<kind::Check> {
  using type = QAbstractButton;
};
template <>
struct KindWidget<kind::Label> {
  using type = QLabel;
};
template <>
struct KindWidget<kind::Frame> {
  using type = QGroupBox;
};
template <>
struct KindWidget<kind::Button> {
  using type = QAbstractButton;
};
template <>
struct KindWidget<kind::Tabs> {
  using type = QTabWidget;
};

template <class W, class Kind>
inline constexpr bool kFitsKind = std::is_base_of_v<typename KindWidget<Kind>::type, W> &&
                                  (!std::is_same_v<Kind, kind::Text> || std::is_base_of_v<QLineEdit, W> ||
                                   std::is_base_of_v<QPlainTextEdit, W>);

// Names a widget (or a menu's action) that a window makes without a QtFormControls after its
// control.
template <class O, class Form, class Kind>
O* Named(O* object, Control<Form, Kind> control) {
  if constexpr (std::is_base_of_v<QWidget, O>)
    static_assert(kFitsKind<O, Kind>, "the widget class does not fit the kind of control");
  object->setObjectName(QString::fromStdString(control.ObjectName()));
  return object;
}

// A window's objectName.
inline QString ObjectName(WindowName window) {
  return QString::fromUtf8(window.Name().data(), qsizetype(window.Name().size()));
}

// Names a window by its id. The id is of the window's own controls (kIsWindowOf), so a window
// cannot take another window's name.
template <class W, class Form>
W* Named(W* window, WindowId<Form> id) {
  static_assert(kIsWindowOf<W, Form>, "the id names another window");
  window->setObjectName(ObjectName(id));
  return window;
}

// The view interface `View` (a FormControls<View>) over a window's widgets. The window derives
// the view from it and builds its widgets with Make.
template <class View>
class QtFormControls : public View {
 public:
  using C = ControlsOf<View>;
  QtFormControls(QWidget& form, CodePage page) : widgets_(form, page) {}

  // Names the window the controls are over.
  void NameWindow(WindowId<View> window) { widgets_.Form().setObjectName(ObjectName(window)); }

  // A widget of class W for a control, named and kept.
  template <class W, class Kind>
  W* Make(QWidget* parent, Control<View, Kind> control) {
    return Adopt(new W(parent), control);
  }
  // A list whose texts are on `page`, whatever the window's code page.
  QComboBox* MakeList(QWidget* parent, typename C::List list, CodePage page) {
    auto* box = new QComboBox(parent);
    widgets_.Add(list.Name(), *box, page);
    return box;
  }
  // A widget made elsewhere (a row's, or of a class of the window's own) taken as a control.
  template <class W, class Kind>
  W* Adopt(W* widget, Control<View, Kind> control) {
    static_assert(kFitsKind<W, Kind>, "the widget class does not fit the kind of control");
    widgets_.Add(control.Name(), *widget);
    return widget;
  }
  // A control a row builds for one of its parts, taken by the name the window gives it.
  QWidget* Adopt(QWidget* widget, typename C::Any control) {
    widgets_.Add(control.Name(), *widget);
    return widget;
  }
  template <class W = void, class Kind>
  auto& Widget(Control<View, Kind> control) const {
    using Class = std::conditional_t<std::is_void_v<W>, typename KindWidget<Kind>::type, W>;
    return widgets_.As<Class>(control.Name());
  }
  QWidget& Widget(typename C::Any control) const { return widgets_.Widget(control.Name()); }

  ListControl& List(typename C::List list) override { return widgets_.List(list.Name()); }
  ValueField& Field(typename C::Field field) override { return widgets_.Field(field.Name()); }
  std::string Text(typename C::Text box) const override { return widgets_.Text(box.Name()); }
  void SetText(typename C::Text box, const std::string& text) override { widgets_.SetText(box.Name(), text); }
  bool Checked(typename C::Check box) const override { return widgets_.Checked(box.Name()); }
  void SetChecked(typename C::Check box, bool checked) override { widgets_.SetChecked(box.Name(), checked); }
  void SetVisible(typename C::Any control, bool visible) override { Widget(control).setVisible(visible); }
  void SetEnabled(typename C::Any control, bool enabled) override { Widget(control).setEnabled(enabled); }
  void SetCaption(typename C::Captioned control, const std::string& text) override {
    widgets_.SetCaption(control.Name(), text);
  }
  void SetToolTip(typename C::Any control, const std::string& text) override {
    widgets_.SetToolTip(control.Name(), text);
  }
  void SetTabVisible(typename C::TabStrip tabs, int tab, bool visible) override {
    widgets_.SetTabVisible(tabs.Name(), tab, visible);
  }
  void SelectTab(typename C::TabStrip tabs, int tab) override { widgets_.Tabs(tabs.Name()).setCurrentIndex(tab); }
  int SelectedTab(typename C::TabStrip tabs) const override { return widgets_.Tabs(tabs.Name()).currentIndex(); }
  void SetTabCaption(typename C::TabStrip tabs, int tab, const std::string& text) override {
    widgets_.SetTabCaption(tabs.Name(), tab, text);
  }
  typename C::Any FocusTarget() const override { return Find(widgets_.FocusTarget()); }
  void Focus(typename C::Any control) override { widgets_.Focus(control.Name()); }

  // The control of a widget of the window; none when it is none of them.
  typename C::Any ControlOf(const QWidget* widget) const { return Find(widgets_.NameOf(widget)); }

 protected:
  FormWidgets widgets_;

 private:
  static typename C::Any Find(const ControlName& name) {
    // Only the window's own controls are kept, so the name is one of them.
    return name.name.empty() ? typename C::Any() : typename C::Any(Control<View, kind::Plain>(name.name, name.index));
  }
};

}  // namespace platform

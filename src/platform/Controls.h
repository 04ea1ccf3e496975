#pragma once
// A window's controls as its logic reaches them. Each window declares its controls once, as
// constants of their kind, in its view's header: the view, the window that builds the widgets
// and the test rig all name them so. The kind says what may be done with a control, and the
// window it belongs to is part of its type: asking a label whether it is ticked, or naming a
// control of another window, does not compile. A control's name is its widget's objectName;
// an element of a control array is "Name_<index>".
#include <compare>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ListControl.h"
#include "platform/ValueField.h"

namespace platform {

// The kinds of control.
namespace kind {
struct List;   // a combo box, reached as a ListControl
struct Field;  // a value field, reached as a ValueField
struct Text;   // a text box
struct Check;  // a check box or an option button
struct Label;
struct Frame;  // a frame with a caption
struct Button;
struct Tabs;     // a tab strip
struct Plain;    // only shown and enabled: a frame without caption, a spinner, a picture
struct Menu;     // a menu or a menu item
struct Toolbar;  // a toolbar, its buttons by number
}  // namespace kind

// A control by name alone, as the widgets and the test rigs keep them.
struct ControlName {
  std::string_view name;
  int index = -1;  // in its control array; -1 for a single control

  std::string ObjectName() const {
    return index < 0 ? std::string(name) : std::string(name) + "_" + std::to_string(index);
  }
  friend bool operator==(const ControlName&, const ControlName&) = default;
  friend auto operator<=>(const ControlName&, const ControlName&) = default;
};

template <class Form, class Kind>
class Control {
 public:
  constexpr explicit Control(std::string_view name, int index = -1) : name_{name, index} {}
  constexpr const ControlName& Name() const { return name_; }
  std::string ObjectName() const { return name_.ObjectName(); }
  friend bool operator==(const Control&, const Control&) = default;

 private:
  ControlName name_;
};

// A control array: `count` elements, numbered from `first`.
template <class Form, class Kind>
class ControlArray {
 public:
  constexpr ControlArray(std::string_view name, int count, int first = 0) : name_(name), count_(count), first_(first) {}
  constexpr Control<Form, Kind> operator[](int index) const {
    if (index < first_ || index >= first_ + count_) throw std::out_of_range("control array index");
    return Control<Form, Kind>(name_, index);
  }
  constexpr std::string_view Name() const { return name_; }
  constexpr int Count() const { return count_; }

 private:
  std::string_view name_;
  int count_, first_;
};

// A control of one of `Kinds` (of any kind when none is named); the default stands for none.
template <class Form, class... Kinds>
class SomeControl {
 public:
  constexpr SomeControl() = default;
  template <class Kind>
  requires(sizeof...(Kinds) == 0 || (std::is_same_v<Kind, Kinds> || ...)) constexpr SomeControl(Control<Form, Kind> c)
      : name_(c.Name()) {}
  // Any control, from one of fewer kinds.
  template <class... Others>
  requires(sizeof...(Kinds) == 0 && sizeof...(Others) > 0) constexpr SomeControl(SomeControl<Form, Others...> c)
      : name_(c.Name()) {}

  constexpr const ControlName& Name() const { return name_; }
  std::string ObjectName() const { return name_.ObjectName(); }
  constexpr bool IsNone() const { return name_.name.empty(); }
  // An element of the control array `array`.
  template <class Kind>
  constexpr bool In(ControlArray<Form, Kind> array) const {
    return name_.index >= 0 && name_.name == array.Name();
  }
  friend bool operator==(const SomeControl&, const SomeControl&) = default;
  friend auto operator<=>(const SomeControl&, const SomeControl&) = default;

 private:
  ControlName name_;
};

// A window by its name, its widget's objectName. Like its controls it is of `Form`, and it is
// declared once beside them: the window names itself with it, and the list of windows and the
// tests name the window by it, so that a misspelt window does not compile.
template <class Form>
class WindowId {
 public:
  constexpr explicit WindowId(std::string_view name) : name_(name) {}
  constexpr std::string_view Name() const { return name_; }
  friend bool operator==(const WindowId&, const WindowId&) = default;

 private:
  std::string_view name_;
};

// Whether `Window` is the window of the controls of `Form`: it derives from the form of its
// controls (its own class or the view it implements), or names the view it holds apart as its
// ControlsForm. Only that window takes the form's id and captions.
template <class Window, class Form>
inline constexpr bool kIsWindowOf = std::is_base_of_v<Form, Window>;
template <class Window, class Form>
requires requires { typename Window::ControlsForm; }
inline constexpr bool kIsWindowOf<Window, Form> = std::is_same_v<typename Window::ControlsForm, Form>;

// A window by name alone, as the list of windows keeps them; made from a window's id only.
class WindowName {
 public:
  template <class Form>
  constexpr WindowName(WindowId<Form> window) : name_(window.Name()) {}
  constexpr std::string_view Name() const { return name_; }
  friend bool operator==(const WindowName&, const WindowName&) = default;
  friend auto operator<=>(const WindowName&, const WindowName&) = default;

 private:
  std::string_view name_;
};

// The control types of one window.
template <class Form>
struct ControlsOf {
  using Window = WindowId<Form>;
  using List = Control<Form, kind::List>;
  using Lists = ControlArray<Form, kind::List>;
  using Field = Control<Form, kind::Field>;
  using Fields = ControlArray<Form, kind::Field>;
  using Text = Control<Form, kind::Text>;
  using Texts = ControlArray<Form, kind::Text>;
  using Check = Control<Form, kind::Check>;
  using Checks = ControlArray<Form, kind::Check>;
  using Label = Control<Form, kind::Label>;
  using Labels = ControlArray<Form, kind::Label>;
  using Frame = Control<Form, kind::Frame>;
  using Frames = ControlArray<Form, kind::Frame>;
  using Button = Control<Form, kind::Button>;
  using Buttons = ControlArray<Form, kind::Button>;
  using TabStrip = Control<Form, kind::Tabs>;
  using Plain = Control<Form, kind::Plain>;
  using Plains = ControlArray<Form, kind::Plain>;
  using Menu = Control<Form, kind::Menu>;
  using Menus = ControlArray<Form, kind::Menu>;
  using Toolbar = Control<Form, kind::Toolbar>;
  using Any = SomeControl<Form>;
  using Captioned = SomeControl<Form, kind::Label, kind::Frame, kind::Button, kind::Check>;
};

// What a window's logic does to its controls. A view interface derives from it with itself as
// `Form`, so that only its own window's controls are taken. Texts are code-page bytes.
template <class Form>
class FormControls {
 public:
  using C = ControlsOf<Form>;
  virtual ~FormControls() = default;
  // Selecting an entry runs the list's handler.
  virtual ListControl& List(typename C::List list) = 0;
  virtual ValueField& Field(typename C::Field field) = 0;
  // Text set here runs no handler: those react to the user's edits. The lines of a text box
  // of several lines are separated by CR LF.
  virtual std::string Text(typename C::Text box) const = 0;
  virtual void SetText(typename C::Text box, const std::string& text) = 0;
  // A changed value runs the box's click handler.
  virtual bool Checked(typename C::Check box) const = 0;
  virtual void SetChecked(typename C::Check box, bool checked) = 0;
  virtual void SetVisible(typename C::Any control, bool visible) = 0;
  virtual void SetEnabled(typename C::Any control, bool enabled) = 0;
  virtual void SetCaption(typename C::Captioned control, const std::string& text) = 0;
  virtual void SetToolTip(typename C::Any control, const std::string& text) = 0;
  // A hidden tab is disabled as well.
  virtual void SetTabVisible(typename C::TabStrip tabs, int tab, bool visible) = 0;
  virtual void SelectTab(typename C::TabStrip tabs, int tab) = 0;
  virtual int SelectedTab(typename C::TabStrip tabs) const = 0;
  virtual void SetTabCaption(typename C::TabStrip tabs, int tab, const std::string& text) = 0;
  // The control that is getting the focus, or holds it; none when it is none of the window's.
  virtual typename C::Any FocusTarget() const = 0;
  // Gives a control the focus; a text box's or value field's whole text is selected.
  virtual void Focus(typename C::Any control) = 0;
};

}  // namespace platform

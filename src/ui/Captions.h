#pragma once
// The translation of a window: the captions, tooltips and toolbar pictures its controls get in
// the current language. A window's captions are written with the typed controls it declares
// (platform/Controls.h), so a caption for a control the window does not have does not compile;
// they name controls (and array elements) only, so they do not depend on the window's layout.
// The Qt side (ui/SetLanguage.h) applies them to the widgets of those names.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "platform/Controls.h"

namespace ui {

enum class CaptionPart { Text, ToolTip, Image };

// The control name of the window's own title.
inline constexpr const char* kWindowTitle = "Caption";

struct Caption {
  std::string control;
  int index = -1;  // element of a control array, tab, or toolbar button number; -1 for a plain control
  CaptionPart part = CaptionPart::Text;
  std::string text;  // code-page bytes; "&" marks the access key
  int image = 0;     // CaptionPart::Image: the picture number in the window's image list

  bool operator==(const Caption&) const = default;
};

// A toolbar button and the message it shows or tips.
struct ButtonMessage {
  int button;
  msg::Id message;
};

template <class Form>
class FormCaptions;
template <class Form>
class Captions;
// What applies a window's captions to it (ui/SetLanguage.h).
class CaptionsApplied;

// A window's captions in the current language. `captionKind` selects the title of windows that
// edit several kinds (the function kind, the list window's list mode).
template <class Form>
using CaptionsOf = FormCaptions<Form> (*)(const model::Env& env, std::optional<int> captionKind);
// The same for any window, as the list of windows keeps them to walk them: not for a window to take.
using CaptionBranch = std::function<std::vector<Caption>(const model::Env& env, std::optional<int> captionKind)>;
template <class Form>
CaptionBranch AnyWindowsCaptions(CaptionsOf<Form> captions);

// The captions of the window whose controls are ControlsOf<Form>: only that window takes them
// (ui/SetLanguage.h), as only it takes its controls. They are made by its Captions<Form> alone,
// so no other list can be wrapped as the window's (the default holds none).
template <class Form>
class FormCaptions {
 public:
  FormCaptions() = default;

 private:
  friend class Captions<Form>;
  friend class CaptionsApplied;
  friend CaptionBranch AnyWindowsCaptions<Form>(CaptionsOf<Form>);
  explicit FormCaptions(std::vector<Caption> list) : list_(std::move(list)) {}

  std::vector<Caption> list_;
};

template <class Form>
CaptionBranch AnyWindowsCaptions(CaptionsOf<Form> captions) {
  if (!captions) return nullptr;
  return [captions](const model::Env& env, std::optional<int> kind) { return captions(env, kind).list_; };
}

// What Captions<Form> collects, without the controls' types. It is a private member of its
// Captions<Form> and nothing else makes or fills one: no other class, deriving from it or not,
// can add to a window's captions.
class CaptionList {
 private:
  template <class Form>
  friend class Captions;
  explicit CaptionList(const model::Env& env) : env_(env) {}
  std::vector<Caption> TakeList() { return std::move(out_); }
  void Add(const platform::ControlName& control, CaptionPart part, std::string text, int image = 0);
  void Add(const platform::ControlName& control, int index, CaptionPart part, std::string text, int image = 0);
  // The message's text with the sign the language puts behind it (model/MessageSigns.h).
  std::string MsgText(msg::Id message, const std::string& suffix) const;
  std::string PlainMsg(msg::Id message) const;

  const model::Env& env_;
  std::vector<Caption> out_;
};

// The captions of the window whose controls are ControlsOf<Form>, each for a control of its own
// (no other class adds to them).
template <class Form>
class Captions final {
 public:
  using C = platform::ControlsOf<Form>;
  // What shows a caption: a label, frame, button, check or option box, menu or menu item, and
  // the one tab of a strip.
  using Captioned = platform::SomeControl<Form, platform::kind::Label, platform::kind::Frame, platform::kind::Button,
                                          platform::kind::Check, platform::kind::Menu, platform::kind::Tabs>;

  explicit Captions(const model::Env& env) : list_(env) {}
  FormCaptions<Form> Take() { return FormCaptions<Form>(list_.TakeList()); }

  Captions& Title(msg::Id message, const std::string& suffix = {}) { return Title(list_.MsgText(message, suffix)); }
  Captions& Title(std::string text) {
    list_.Add({kWindowTitle}, CaptionPart::Text, std::move(text));
    return *this;
  }
  Captions& Msg(Captioned control, msg::Id message, const std::string& suffix = {}) {
    return Text(control, list_.MsgText(message, suffix));
  }
  Captions& Text(Captioned control, std::string text) {
    list_.Add(control.Name(), CaptionPart::Text, std::move(text));
    return *this;
  }
  Captions& Tab(typename C::TabStrip tabs, int tab, std::string text) {
    list_.Add(tabs.Name(), tab, CaptionPart::Text, std::move(text));
    return *this;
  }
  Captions& Tip(typename C::Any control, msg::Id message) {
    list_.Add(control.Name(), CaptionPart::ToolTip, list_.PlainMsg(message));
    return *this;
  }
  Captions& ButtonText(typename C::Toolbar bar, int button, std::string text) {
    list_.Add(bar.Name(), button, CaptionPart::Text, std::move(text));
    return *this;
  }
  Captions& ButtonTip(typename C::Toolbar bar, int button, msg::Id message) {
    list_.Add(bar.Name(), button, CaptionPart::ToolTip, list_.PlainMsg(message));
    return *this;
  }
  Captions& ButtonImage(typename C::Toolbar bar, int button, int image) {
    list_.Add(bar.Name(), button, CaptionPart::Image, {}, image);
    return *this;
  }

 private:
  CaptionList list_;
};

}  // namespace ui

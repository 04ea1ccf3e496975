#pragma once
// Translates a window: its captions (ui/Captions.h) applied to its widgets, menus and toolbar
// buttons found by their object names.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace ui {

// A widget that is the window of the controls of `Form` (platform::kIsWindowOf).
template <class Window, class Form>
concept WindowOf = std::is_base_of_v<QWidget, Window> && platform::kIsWindowOf<Window, Form>;

// Translates the window with its own captions: another window's do not compile. `images` gives
// the toolbar pictures by number, for the windows whose captions assign them. Qt's own texts
// (message-box buttons, standard dialogs) follow the language too. A caption whose control the
// window lacks ends the program with the window's and the control's names.
template <class Form, WindowOf<Form> Window>
void SetLanguage(const model::Env& env, Window& window, const FormCaptions<Form>& captions,
                 const std::function<QIcon(int)>& images = {});

// SetLanguage's body, the one road by which a window takes captions: it applies them to the
// widgets of the window by their names, and nothing but SetLanguage reaches it.
class CaptionsApplied {
  template <class Form, WindowOf<Form> Window>
  friend void SetLanguage(const model::Env& env, Window& window, const FormCaptions<Form>& captions,
                          const std::function<QIcon(int)>& images);

  template <class Form>
  static const std::vector<Caption>& List(const FormCaptions<Form>& captions) {
    return captions.list_;
  }
  static void Apply(const model::Env& env, QWidget& window, const std::vector<Caption>& captions,
                    const std::function<QIcon(int)>& images);
};

template <class Form, WindowOf<Form> Window>
void SetLanguage(const model::Env& env, Window& window, const FormCaptions<Form>& captions,
                 const std::function<QIcon(int)>& images) {
  CaptionsApplied::Apply(env, window, CaptionsApplied::List(captions), images);
}

// The names of Qt's translation of a language, in the order they are tried; none for English
// and for the languages whose blocks show English (Hebrew, Chinese).
QStringList QtTranslationNames(int64_t languageBase);

// Tooltips have no access key: "&Open..." shows as "Open...", "&&" as one "&".
QString WithoutAccessKeys(const QString& text);

// The captions of one menu (or of a menu bar's titles) with an access key each, unique among
// them: a caption's own "&" key stays, unless an earlier caption of the group marks the same
// key; the others take their first letter that no caption of the group has yet (case aside). A
// caption without a free letter gets none; "&&" stays a literal ampersand.
QStringList WithAccessKeys(const QStringList& captions);

// Gives the titles of the window's menu bar and the items of each of its menus their access
// keys, from the captions they hold now. A caption that is the window's own text of the item
// without its key ("Exit" for "E&xit") keeps the window's key; SetLanguage ends with it.
void SetMenuAccessKeys(QWidget& window);

}  // namespace ui

// Every spelling by which a window could be handed another window's captions, one for each value
// of MISUSE; none of them compiles (tests/CompileFails.cmake). Without MISUSE, the window takes its
// own by the typed path, as every window does, and that compiles: the build makes it.
#include <QWidget>
#include <optional>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"
#include "ui/SetLanguage.h"

class MainWindow : public QWidget {};
class OtherWindow : public QWidget {};

namespace {

// Builds Form's captions with one label caption. Its address, with the unused std::optional<int>,
// is what ui::AnyWindowsCaptions is given below, and calling that result yields a plain vector of
// ui::Caption.
template <class Form>
ui::FormCaptions<Form> CaptionsOf(const model::Env& env, std::optional<int>) {
  ui::Captions<Form> captions(env);
  captions.Text(typename platform::ControlsOf<Form>::Label{"LblShown"}, "Shown");
  return captions.Take();
}

}  // namespace

void Translate(const model::Env& env, OtherWindow& window) {
  // The raw material for each MISUSE: main carries MainWindow's form type, and list carries no
  // form type.
  const ui::FormCaptions<MainWindow> main = CaptionsOf<MainWindow>(env, {});
  const std::vector<ui::Caption> list = ui::AnyWindowsCaptions(&CaptionsOf<MainWindow>)(env, {});
  (void)main;
  (void)list;
#ifndef MISUSE
  // The accepted spelling: captions built for the window's own form.
  ui::SetLanguage(env, window, CaptionsOf<OtherWindow>(env, {}));
#elif MISUSE == 1
  ui::SetLanguage(env, window, main);
#elif MISUSE == 2
  ui::SetLanguage<MainWindow>(env, window, main);
#elif MISUSE == 3
  // MISUSE 3 to 5 put the untyped list under OtherWindow's type by braces, by parentheses and by a
  // designated initializer.
  ui::SetLanguage(env, window, ui::FormCaptions<OtherWindow>{list});
#elif MISUSE == 4
  ui::SetLanguage(env, window, ui::FormCaptions<OtherWindow>(list));
#elif MISUSE == 5
  ui::SetLanguage(env, window, ui::FormCaptions<OtherWindow>{.list = list});
#elif MISUSE == 6
  // Assigns across forms; MISUSE 7 tries a converting construction instead.
  ui::FormCaptions<OtherWindow> other;
  other = main;
#elif MISUSE == 7
  const ui::FormCaptions<OtherWindow> converted(main);
  ui::SetLanguage(env, window, converted);
#elif MISUSE == 8
  // MISUSE 8 to 10 go past SetLanguage to functions that apply a plain list; 10 pulls that list
  // out of main.
  ui::detail::ApplyCaptions(env, window, list, {});
#elif MISUSE == 9
  ui::CaptionsApplied::Apply(env, window, list, {});
#elif MISUSE == 10
  ui::CaptionsApplied::Apply(env, window, ui::CaptionsApplied::List(main), {});
#elif MISUSE == 11
  // A subclass of OtherWindow's builder re-adds each caption of another window through Add.
  struct Refilled : ui::Captions<OtherWindow> {
    Refilled(const model::Env& env, const std::vector<ui::Caption>& list) : ui::Captions<OtherWindow>(env) {
      for (const ui::Caption& c : list) Add({c.control.c_str(), c.index}, c.part, c.text, c.image);
    }
  };
  ui::SetLanguage(env, window, Refilled(env, list).Take());
#elif MISUSE == 12
  // Opener republishes CaptionList::Add, so a member pointer to it can be called on mine from
  // outside.
  struct Opener : ui::CaptionList {
    using ui::CaptionList::Add;
  };
  using AddOne = void (ui::CaptionList::*)(const platform::ControlName&, ui::CaptionPart, std::string, int);
  ui::Captions<OtherWindow> mine(env);
  for (const ui::Caption& c : list) (mine.*AddOne(&Opener::Add))({c.control.c_str(), c.index}, c.part, c.text, c.image);
  ui::SetLanguage(env, window, mine.Take());
#endif
}

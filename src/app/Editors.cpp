#include "app/Editors.h"

#include <type_traits>

#include "app/WindowList.h"
#include "editors/FrmCond.h"
#include "editors/FrmDispmsg.h"
#include "editors/FrmGenMood.h"
#include "editors/FrmLocMood.h"
#include "editors/FrmName.h"
#include "editors/FrmRoom.h"
#include "editors/FrmTwoFunction.h"
#include "modules/FrmPalven.h"
#include "modules/FrmTouchDef.h"
#include "modules/FrmTv.h"

namespace editors {
namespace {

// Whether an id of `Form` is the editor window's own: the window derives from the form of its
// controls (its own class or the view it implements), or names the view it holds apart.
template <class Editor, class Form>
constexpr bool kIdOfWindow = std::is_base_of_v<Form, Editor>;
template <class Editor, class Form>
requires requires { typename Editor::ControlsForm; }
constexpr bool kIdOfWindow<Editor, Form> = std::is_same_v<typename Editor::ControlsForm, Form>;

template <class Window>
std::unique_ptr<EditorForm> Make(FormInteractie& d, QWidget* parent) {
  return std::make_unique<Window>(d, parent);
}

}  // namespace

void RegisterEditors(FormInteractie& dispatcher) {
  // Each line of the list of windows that names an editor's window, for the kinds of its line.
  app::ForEachWindow([&dispatcher]<class Editor, class Form>(const app::WindowLine<Editor, Form>& line) {
    if constexpr (!std::is_void_v<Editor>) {
      static_assert(kIdOfWindow<Editor, Form>, "an editor's line names another window's id");
      dispatcher.Register(line.kinds, Make<Editor>);
    }
  });
}

}  // namespace editors

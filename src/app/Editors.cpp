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

template <class Window>
std::unique_ptr<EditorForm> Make(FormInteractie& d, QWidget* parent) {
  return std::make_unique<Window>(d, parent);
}

}  // namespace

void RegisterEditors(FormInteractie& dispatcher) {
  // Each line of the list of windows that names an editor's window, for the kinds of its line.
  app::ForEachWindow([&dispatcher]<class Editor, class Form>(const app::WindowLine<Editor, Form>& line) {
    if constexpr (!std::is_void_v<Editor>) {
      static_assert(platform::kIsWindowOf<Editor, Form>, "an editor's line names another window's id");
      dispatcher.Register(line.kinds, Make<Editor>);
    }
  });
}

}  // namespace editors

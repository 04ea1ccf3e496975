#include "app/Editors.h"

#include "app/Windows.h"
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

struct Editor {
  std::string_view window;
  EditorFactory make;
};

}  // namespace

void RegisterEditors(FormInteractie& dispatcher) {
  // Each editor by its window's name; the kinds it edits are those of the list of windows.
  const Editor editors[] = {
      {"FrmName", Make<FrmName>},
      {"FrmRoom", Make<FrmRoom>},
      {"FrmPalven", Make<modules::FrmPalven>},
      {"FrmTv", Make<modules::FrmTv>},
      {"FrmTwoFunction", Make<FrmTwoFunction>},
      {"FrmDispmsg", Make<FrmDispmsg>},
      {"FrmLocMood", Make<FrmLocMood>},
      {"FrmCond", Make<FrmCond>},
      {"FrmGenMood", Make<FrmGenMood>},
      {"FrmTouchDef", Make<modules::FrmTouchDef>},
  };
  for (const Editor& e : editors) dispatcher.Register(app::WindowNamed(e.window).kinds, e.make);
}

}  // namespace editors

#pragma once
// The lines of the list of windows (app/Windows.h). They stand in a header so that both halves
// of the program read the same lines: the core keeps each window's id, captions and kinds
// (app/Windows.cpp), and the dispatcher's registration makes the window class that an editor's
// line names, for the kinds of the line (app/Editors.cpp). A window that lands adds its line here.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/FrmSelectActCaptions.h"
#include "app/FrmTrameloCaptions.h"
#include "app/OptionsDialog.h"
#include "clock/FrmClkEditCaptions.h"
#include "clock/FrmKlokkenCaptions.h"
#include "clock/FrmSelectClkActCaptions.h"
#include "editors/DispmsgEditor.h"
#include "editors/FrmCondCaptions.h"
#include "editors/FrmGenMoodCaptions.h"
#include "editors/FrmLocMoodCaptions.h"
#include "editors/FrmNameCaptions.h"
#include "editors/FrmRoomCaptions.h"
#include "editors/TwoFunctionEditor.h"
#include "link/FrmComCaptions.h"
#include "lists/FrmListCaptions.h"
#include "lists/FrmOutputCaptions.h"
#include "model/Codes.h"
#include "modules/FrmPalvenCaptions.h"
#include "modules/FrmTvCaptions.h"
#include "modules/PalvenOpener.h"
#include "modules/TouchDefView.h"
#include "platform/Controls.h"
#include "print/FrmPrintCaptions.h"
#include "print/FrmPrintingCaptions.h"
#include "ui/Captions.h"
#include "ui/FrmStartControls.h"
#include "ui/FrmTaalControls.h"
#include "ui/ListModes.h"

// The editors' windows whose controls are those of a view they implement.
namespace editors {
class FrmDispmsg;
class FrmTwoFunction;
}  // namespace editors
namespace modules {
class FrmTouchDef;
}  // namespace modules

namespace app {

// A window's line: its id, its captions (none for a window that is not translated) and the kinds
// it is opened for. `Editor` is the class of an editor's window, which the dispatcher opens for
// those kinds, and `Form` the one its id is of; both void for every other window.
template <class Editor = void, class Form = void>
struct WindowLine {
  platform::WindowName window;
  ui::CaptionBranch captions = nullptr;
  std::vector<int16_t> kinds = {};
};

// A window's line, with the window's own captions (a line with another window's does not
// compile) or none.
template <class Form>
WindowLine<> Line(platform::WindowId<Form> window, ui::CaptionsOf<Form> captions = nullptr,
                  std::vector<int16_t> kinds = {}) {
  return {window, ui::AnyWindowsCaptions(captions), std::move(kinds)};
}

// An editor's line. The line keeps the form of the id, so that the registration, which knows the
// editor's class, holds the two together as the window's own naming does: an editor's line with
// another window's id does not compile.
template <class Editor, class Form>
WindowLine<Editor, Form> EditorLine(platform::WindowId<Form> window, ui::CaptionsOf<Form> captions,
                                    std::vector<int16_t> kinds) {
  return {window, ui::AnyWindowsCaptions(captions), std::move(kinds)};
}

// Hands each line to `line`, in the list's order.
template <class Visit>
void ForEachWindow(Visit&& line) {
  namespace fnc = model::fnc;
  namespace listmode = ui::listmode;
  // The configuration program.
  line(Line(ui::start::kWindow));
  line(Line(ui::taal::kWindow));
  line(Line(mainwindow::kWindow, mainwindow::Captions));
  line(Line(selectact::kWindow, selectact::Captions));
  line(Line(options::kWindow, options::Captions));
  line(Line(print::printdialog::kWindow, print::printdialog::Captions));
  line(Line(print::printing::kWindow, print::printing::Captions));
  line(Line(lists::listwindow::kWindow, lists::listwindow::Captions,
            {listmode::Outputs, listmode::Interfaces, listmode::Functions, listmode::Rooms}));
  line(Line(lists::output::kWindow, lists::output::Captions));
  line(EditorLine<editors::FrmName>(editors::flagname::kWindow, editors::flagname::Captions, {fnc::Flag}));
  line(EditorLine<editors::FrmRoom>(editors::room::kWindow, editors::room::Captions, {fnc::Room}));
  line(EditorLine<editors::FrmTwoFunction>(
      editors::twofunction::kWindow, editors::twofunction::Captions,
      {fnc::Process, fnc::IfThenElse, fnc::Timed, fnc::Motor, fnc::Fan, fnc::Transparent, fnc::MotionDetector}));
  line(EditorLine<editors::FrmDispmsg>(editors::dispmsg::kWindow, editors::dispmsg::Captions, {fnc::Message}));
  line(EditorLine<editors::FrmLocMood>(editors::locmood::kWindow, editors::locmood::Captions,
                                       {fnc::LocalMood, fnc::TimedLocalMood}));
  line(EditorLine<editors::FrmCond>(editors::cond::kWindow, editors::cond::Captions, {fnc::Condition}));
  line(EditorLine<editors::FrmGenMood>(editors::genmood::kWindow, editors::genmood::Captions, {fnc::GeneralMood}));
  line(EditorLine<modules::FrmTouchDef>(modules::touchdef::kWindow, modules::touchdef::Captions, {fnc::InputModule}));
  line(EditorLine<modules::FrmPalven>(modules::palven::kWindow, modules::palven::Captions,
                                      {modules::kPalvenEditorKind}));
  line(EditorLine<modules::FrmTv>(modules::tv::kWindow, modules::tv::Captions, {fnc::TvPreset}));
  // Both programs' transfer dialog.
  line(Line(comm::frmcom::kWindow, comm::frmcom::Captions));
  // The clock program.
  line(Line(clk::klokken::kWindow, clk::klokken::Captions));
  line(Line(clk::clkedit::kWindow, clk::clkedit::Captions));
  line(Line(clk::selectclkact::kWindow, clk::selectclkact::Captions));
}

}  // namespace app

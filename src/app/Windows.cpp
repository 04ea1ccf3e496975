#include "app/Windows.h"

#include <stdexcept>
#include <string>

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
#include "print/FrmPrintCaptions.h"
#include "print/FrmPrintingCaptions.h"
#include "ui/ListModes.h"

namespace app {
namespace {

namespace fnc = model::fnc;
namespace listmode = ui::listmode;

// A window that lands adds its line here.
const WindowEntry kWindows[] = {
    // The configuration program.
    {"frmStart"},
    {"FrmTaal"},
    {"FrmTramelo", mainwindow::Captions},
    {"FrmSelectAct", selectact::Captions},
    {"FrmOptions", options::Captions},
    {"FrmPrint", print::printdialog::Captions},
    {"FrmPrinting", print::printing::Captions},
    {"FrmList",
     lists::listwindow::Captions,
     {listmode::Outputs, listmode::Interfaces, listmode::Functions, listmode::Rooms}},
    {"FrmOutput", lists::output::Captions},
    {"FrmName", editors::flagname::Captions, {fnc::Flag}, true},
    {"FrmRoom", editors::room::Captions, {fnc::Room}, true},
    {"FrmTwoFunction",
     editors::twofunction::Captions,
     {fnc::Process, fnc::IfThenElse, fnc::Timed, fnc::Motor, fnc::Fan, fnc::Transparent, fnc::MotionDetector},
     true},
    {"FrmDispmsg", editors::dispmsg::Captions, {fnc::Message}, true},
    {"FrmLocMood", editors::locmood::Captions, {fnc::LocalMood, fnc::TimedLocalMood}, true},
    {"FrmCond", editors::cond::Captions, {fnc::Condition}, true},
    {"FrmGenMood", editors::genmood::Captions, {fnc::GeneralMood}, true},
    {"FrmTouchDef", modules::touchdef::Captions, {fnc::InputModule}, true},
    {"FrmPalven", modules::palven::Captions, {modules::kPalvenEditorKind}, true},
    {"FrmTv", modules::tv::Captions, {fnc::TvPreset}, true},
    // Both programs' transfer dialog.
    {"FrmCom", comm::frmcom::Captions},
    // The clock program.
    {"FrmKlokken", clk::klokken::Captions},
    {"FrmClkEdit", clk::clkedit::Captions},
    {"FrmSelectClkAct", clk::selectclkact::Captions},
};

}  // namespace

std::span<const WindowEntry> Windows() { return kWindows; }

const WindowEntry& WindowNamed(std::string_view name) {
  for (const WindowEntry& w : kWindows)
    if (w.name == name) return w;
  throw std::invalid_argument("The window " + std::string(name) + " is not in the list of windows (app/Windows.cpp)");
}

std::vector<ui::Caption> WindowCaptions(const model::Env& env, std::string_view window,
                                        std::optional<int> captionKind) {
  for (const WindowEntry& w : kWindows)
    if (w.name == window) return w.captions ? w.captions(env, captionKind) : std::vector<ui::Caption>{};
  return {};
}

}  // namespace app

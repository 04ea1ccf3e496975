/*
 * Tests WindowCaptions, which turns a window id (and, for some windows, a kind) into a list of
 * captions keyed by control, index and part, built from the text tables held in an Env. Each test
 * fills an Env with FilledEnv, asks for one window's list, and looks entries up with Find or
 * TextOf. The concept LineOf checks at compile time that a line of the list of windows takes only
 * that window's own captions function.
 */
#include "app/Windows.h"

#include <gtest/gtest.h>

#include "app/WindowList.h"

#include "app/FrmSelectActCaptions.h"
#include "app/FrmTrameloCaptions.h"
#include "app/OptionsDialog.h"
#include "editors/FrmNameCaptions.h"
#include "link/FrmComCaptions.h"
#include "lists/FrmListCaptions.h"
#include "lists/FrmOutputCaptions.h"
#include "model/Messages.h"
#include "model/TextTables.h"
#include "modules/FrmPalvenCaptions.h"
#include "modules/FrmTvCaptions.h"
#include "ui/FrmStartControls.h"
#include "ui/FrmTaalControls.h"

using namespace ui;
using app::WindowCaptions;

namespace {

// Linear search for the first caption whose control, index and part all match. The tests look up a
// control that is not an array with the default index -1. Returns nullptr when nothing matches, so
// EXPECT_FALSE(Find(...)) asserts that a caption is absent.
const Caption* Find(const std::vector<Caption>& list, const std::string& control, int index = -1,
                    CaptionPart part = CaptionPart::Text) {
  for (const Caption& c : list)
    if (c.control == control && c.index == index && c.part == part) return &c;
  return nullptr;
}

std::string TextOf(const std::vector<Caption>& list, const std::string& control, int index = -1,
                   CaptionPart part = CaptionPart::Text) {
  const Caption* c = Find(list, control, index, part);
  return c ? c->text : "<none>";
}

// A line of the list of windows holds the window's own captions: another window's do not compile.
template <class Id, class Captions>
concept LineOf = requires(Id window, Captions captions) {
  // Satisfied only when app::Line accepts this window id together with this captions function.
  app::Line(window, captions);
};
static_assert(LineOf<decltype(app::mainwindow::kWindow), decltype(&app::mainwindow::Captions)>);
// The main window's id paired with the start dialog's captions must not form a line.
static_assert(!LineOf<decltype(app::mainwindow::kWindow), decltype(&app::selectact::Captions)>);

// A default Env whose text tables are filled by FillTextTables; the tests read the English texts
// from it.
model::Env FilledEnv() {
  model::Env env;
  model::FillTextTables(env);
  return env;
}

}  // namespace

TEST(WindowCaptions, MainWindowMenusTipsAndPictures) {
  model::Env env = FilledEnv();
  auto list = WindowCaptions(env, app::mainwindow::kWindow);
  EXPECT_EQ(TextOf(list, "MnuFile"), "File");
  EXPECT_EQ(TextOf(list, "MnuFileNewNew", 0), "VORTANE");
  EXPECT_EQ(TextOf(list, "MnuFileNewNew", 4), "TARSEN");
  // Items 0 and 4 of the array get captions but item 2 gets none, so the list holds entries only
  // for some indexes.
  EXPECT_FALSE(Find(list, "MnuFileNewNew", 2));
  EXPECT_EQ(TextOf(list, "MnuEditTouchpanel"), "Inputs and others");
  EXPECT_EQ(TextOf(list, "View"), "Hierarchic list");
  EXPECT_EQ(TextOf(list, "MnuHelpAbout"), "Info...");
  EXPECT_EQ(TextOf(list, "Tlb", 6, CaptionPart::ToolTip), "Rooms");
  EXPECT_EQ(TextOf(list, "Tlb", 14, CaptionPart::ToolTip), "Hierarchic list");
  EXPECT_FALSE(Find(list, "Tlb", 1, CaptionPart::ToolTip));  // the screen information names the model there
  ASSERT_TRUE(Find(list, "Tlb", 6, CaptionPart::Image));
  // An Image entry carries a picture number in `image`, not text: button 6 takes picture 9, button
  // 7 picture 6, and button 5 none.
  EXPECT_EQ(Find(list, "Tlb", 6, CaptionPart::Image)->image, 9);
  EXPECT_EQ(Find(list, "Tlb", 7, CaptionPart::Image)->image, 6);
  EXPECT_FALSE(Find(list, "Tlb", 5, CaptionPart::Image));
}

TEST(WindowCaptions, StartDialogNamesEveryModelButton) {
  model::Env env = FilledEnv();
  auto list = WindowCaptions(env, app::selectact::kWindow);
  EXPECT_EQ(TextOf(list, "fraSelectA"), "Select Action:");
  EXPECT_EQ(TextOf(list, "cmdOpenF"), "Open file...");
  // Each new-system button reads "New: " followed by the model name of its index.
  EXPECT_EQ(TextOf(list, "CmdNewSystem", 0), "New: VORTANE");
  EXPECT_EQ(TextOf(list, "CmdNewSystem", 1), "New: MIRALEX");
  EXPECT_EQ(TextOf(list, "CmdNewSystem", 3), "New: NUVELO");
  EXPECT_EQ(TextOf(list, "CmdNewSystem", 4), "New: TARSEN");
}

TEST(WindowCaptions, OptionsDialogPagesArraysAndSuffixes) {
  model::Env env = FilledEnv();
  auto list = WindowCaptions(env, app::options::kWindow);
  EXPECT_EQ(TextOf(list, kWindowTitle), "Options");
  EXPECT_EQ(TextOf(list, "CmdOK"), "Close");
  EXPECT_EQ(TextOf(list, "TabOption", 0), "System setup");
  EXPECT_EQ(TextOf(list, "TabOption", 4), "Local settings");
  EXPECT_EQ(TextOf(list, "FraUser", 2), "Installer:");
  EXPECT_EQ(TextOf(list, "LblAddress", 1), "Address:");
  EXPECT_EQ(TextOf(list, "OptSystem", 3), "NUVELO");
  // As in the main menu, index 2 of the model options gets no caption.
  EXPECT_FALSE(Find(list, "OptSystem", 2));
  EXPECT_EQ(TextOf(list, "ChkWorkday", 6), "Sunday");
  // The trailing space is part of the stored text and is compared as such.
  EXPECT_EQ(TextOf(list, "LblLongPress", 0), "Interfaces (bus): LONG press ");
  EXPECT_EQ(TextOf(list, "FraCom"), "Select Baudrate && Port:");
  EXPECT_EQ(TextOf(list, "CmdScreens"), "TV, Radio && Camera settings");
}

TEST(WindowCaptions, ScreenAndPresetEditorsWithTheirFixedFrames) {
  model::Env env = FilledEnv();
  auto screen = WindowCaptions(env, modules::palven::kWindow);
  EXPECT_EQ(TextOf(screen, kWindowTitle), "Edit Screen");
  EXPECT_EQ(TextOf(screen, "ChkPW"), "Password security");
  EXPECT_EQ(TextOf(screen, "ChkSel"), "Show selected only");
  EXPECT_EQ(TextOf(screen, "CmdCancel"), "Cancel");
  // A second window built from the same Env; both lists come from one set of tables.
  auto presets = WindowCaptions(env, modules::tv::kWindow);
  EXPECT_EQ(TextOf(presets, kWindowTitle), "Edit TV, Radio && Camera's");
  EXPECT_EQ(TextOf(presets, "TabTV", 0), "TV");
  EXPECT_EQ(TextOf(presets, "TabTV", 2), "Doors");
  EXPECT_EQ(TextOf(presets, "FraDoorFnc"), "Door function:");
  EXPECT_EQ(TextOf(presets, "LblTalkDTMF"), "DTMF Talk code");
  EXPECT_EQ(TextOf(presets, "FrmFreq"), "PALVEN Frequency");
  EXPECT_EQ(TextOf(presets, "FrmDTMF"), "PALVEN DTMF codes");
}

TEST(WindowCaptions, RepeatableAndFollowTheLanguageBase) {
  // Two catalog files: the first gives numbered English texts, and the second, under "@base
  // 10000", gives the same numbers in another language.
  auto catalog = model::MessageCatalog::FromFiles(
      {"600\tFile\n32\tNew\n550\tSelect Action\n", "@base 10000\n600\tBestand\n32\tNieuw\n"},
      model::Program::Configuration);
  model::Env env = FilledEnv();
  env.messages = &catalog;
  auto first = WindowCaptions(env, app::mainwindow::kWindow);
  // Two calls on an unchanged Env must give equal lists.
  EXPECT_EQ(first, WindowCaptions(env, app::mainwindow::kWindow));
  // Switching the language base to the second block's base makes the lookups take that block's
  // texts.
  env.prj.Options.LanguageBase = 10000;
  EXPECT_EQ(TextOf(WindowCaptions(env, app::mainwindow::kWindow), "MnuFile"), "Bestand");
  auto select = WindowCaptions(env, app::selectact::kWindow);
  EXPECT_EQ(TextOf(select, "CmdNewSystem", 3), "Nieuw: NUVELO");  // model names are the same in every language
  EXPECT_EQ(TextOf(select, "fraSelectA"), "Select Action:");      // a text the block lacks is English
}

TEST(WindowCaptions, WindowsWithoutABranchAreLeftAsDesigned) {
  model::Env env;
  // A default Env with no tables filled; these windows still give empty lists.
  EXPECT_TRUE(WindowCaptions(env, start::kWindow).empty());
  EXPECT_TRUE(WindowCaptions(env, taal::kWindow).empty());
  // Names compare with case: a window named so is not the main window.
  EXPECT_TRUE(WindowCaptions(env, platform::WindowId<app::FrmTramelo>("frmtramelo")).empty());
}

TEST(WindowCaptions, ListTransferNameAndOutputWindows) {
  model::Env env = FilledEnv();
  // The third argument selects the list; list 3 titles its group "Type of list:".
  EXPECT_EQ(TextOf(WindowCaptions(env, lists::listwindow::kWindow, 3), "lblGroup"), "Type of list:");
  EXPECT_EQ(TextOf(WindowCaptions(env, lists::output::kWindow), "fraName"), "Name");

  auto com = WindowCaptions(env, comm::frmcom::kWindow);
  EXPECT_EQ(TextOf(com, kWindowTitle), "Communication");
  EXPECT_EQ(TextOf(com, "lblProgress"), "Progress:");
  EXPECT_EQ(TextOf(com, "FraCom"), "Select Baudrate && Port:");
  EXPECT_EQ(TextOf(com, "FraTables"), "Tables to send:");
  EXPECT_EQ(TextOf(com, "ChkPalven"), "Displays:");
  EXPECT_EQ(TextOf(com, "ComWebSrv"), "Create WebSrv.txt File");
  EXPECT_EQ(TextOf(com, "cmdSendOK"), "OK");

  // The name editor's title follows the kind it edits; another kind keeps the designed one.
  EXPECT_EQ(TextOf(WindowCaptions(env, editors::flagname::kWindow, 15), kWindowTitle), "Define Flags:");
  // Kind 0 also gets a title of its own, different from that of kind 15.
  EXPECT_EQ(TextOf(WindowCaptions(env, editors::flagname::kWindow, 0), kWindowTitle), "Not connected");
  // Kind 7 gets no title entry, but its other captions are still listed.
  auto other = WindowCaptions(env, editors::flagname::kWindow, 7);
  EXPECT_FALSE(Find(other, kWindowTitle));
  EXPECT_EQ(TextOf(other, "fraName"), "Name:");
}

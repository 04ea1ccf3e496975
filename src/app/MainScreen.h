#pragma once
// The main window's geometry and information lines, as plain functions: the cover picture's
// place, the caption, the status-bar texts, the About text. Lengths are in twips.
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "model/ProgramVersion.h"

namespace app {

// The cover picture's natural size: 400 x 217 pixels.
inline constexpr double kCoverWidth = 6000;
inline constexpr double kCoverHeight = 3255;

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
};

// Where the cover picture and the tree go in a client area of `clientWidth` x `clientHeight`
// with the toolbar along the top and the status bar along the bottom. A size that comes out
// negative (a minimised window) is not set: the control keeps the size it had.
struct CoverLayout {
  double left = 0, top = 0;
  std::optional<double> width, height;  // the picture's
  Rect tree;
  bool treeHeightSet = true;
};
CoverLayout VoorbladLayout(double clientWidth, double clientHeight, double toolbarHeight, double statusHeight);

// "VANTORIX Domotics - " and the project file (nothing after the dash when none is named).
std::string MainCaption(const std::string& projectFile);
// The status bar's version panel: "Version 2.75/16" for 2.75 revision 116, " Alfa n" or " Beta n" in test
// builds.
std::string VersionText(const model::Env& env, const model::ProgramVersion& v);
// The About box's text.
std::string AboutText(const model::Env& env, const model::ProgramVersion& v);
// The warning shown at start in an alpha or beta build.
std::optional<std::string> BuildStageWarning(const model::ProgramVersion& v);

// The start dialog: the new-system buttons one below the other, then the frame and the dialog
// grown to hold them.
struct SelectActLayout {
  std::vector<double> buttonTops;
  double frameHeight = 0;
  double dialogHeight = 0;
};
SelectActLayout LayOutSelectAct(int visibleButtons);

// The project file named on the command line: the arguments joined with single blanks, with
// one pair of surrounding double quotes removed; empty when none is named.
std::string CommandLinePath(const std::vector<std::string>& args);

}  // namespace app

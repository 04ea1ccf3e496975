#pragma once
// The page model every section of the printed documentation shares: the set-up of a run, the
// page header, the reserve a block needs before a page break, and the three positioning
// functions. Coordinates are millimetres with x = 0 and y = 0 15 mm inside the printable area.
#include <functional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "platform/Locale.h"
#include "platform/Printer.h"

namespace print {

// One print run: the project, the device and what the header and the positioning need.
struct PageRun {
  model::Env& env;
  platform::Printer& printer;
  const platform::Locale& locale;
  const platform::WallClock& clock;
  // Lets pending window events run once; the progress box's Cancel is served here.
  std::function<void()> doEvents;

  float RightLimit = 0;
  float BottomLimit = 0;
  bool FirstPage = true;
};

// Unit, origin, limits, font and FirstPage, once per run.
void SetupPrinter(PageRun& run);
// Starts a page (except the run's first) and prints the standard head, the framed section
// title chosen by mode and kind, and the column titles.
void PrintPageHeader(PageRun& run, int kind, bool mode, const std::string& subtitle);
// Whole millimetres one item of `kind` needs on the page.
int CheckPageSpace(PageRun& run, int kind);

// How far below the current position the block that `print` puts on the page reaches: the
// bottom of its lowest text, measured with the device's own line heights, without printing
// anything and without page breaks. The position and the font size stay as they were.
double BlockHeight(PageRun& run, const std::function<void(PageRun&)>& print);

// Each places the print position for `text`, lets events run once and returns the text.
std::string AtRight(PageRun& run, const std::string& text, double rMarge);
std::string AtCenter(PageRun& run, const std::string& text);
std::string AtLeft(PageRun& run, const std::string& text, double lMarge);

// AtLeft and print, keeping or ending the line: the idiom of every section.
void PrintAt(PageRun& run, const std::string& text, double x, bool endLine);

// The place of a column that follows texts on the same line: `x`, or a blank's width right of
// where the line has got to when the texts before reach that far.
double NextColumn(const PageRun& run, double x);
// The places of a table's columns: each column stands at its place in `x`, or a blank's width
// right of the widest text of the column before it, so that no text runs into the next column.
// Measured in the current font; blanks at the end of a text take no room.
std::vector<double> FitColumns(const PageRun& run, std::vector<double> x,
                               const std::vector<std::vector<std::string>>& rows);

// Rounds to a whole number with halves to the even neighbour, as the page positions are.
double RoundEven(double v);

}  // namespace print

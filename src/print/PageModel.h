#pragma once
// The page model every section of the printed documentation shares: the set-up of a run, the
// page header, the reserve a block needs before a page break, the three positioning functions,
// and texts that stay inside the text area. Coordinates are millimetres with x = 0 and y = 0
// 15 mm inside the printable area.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Codes.h"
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

// Where a text may run on its line: from `left` to `right`, from the left edge, against the right
// edge or centred between them.
struct Cell {
  enum Align { Left, Right, Center };
  std::string text;
  double left = 0, right = 0;
  Align align = Left;
};

// The room between neighbouring columns, in millimetres, at every size: a blank's width would
// let two columns read as one line.
inline constexpr double kGutter = 2.5;

// The places of a table's columns on the line: column c runs from x[c] to the gutter before the
// next column, the last one to `right`.
struct Columns {
  std::vector<double> x;
  double gap = 0;
  double right = 0;
  double End(size_t c) const { return c + 1 < x.size() ? x[c + 1] - gap : right; }
  // The texts of a row in their columns.
  std::vector<Cell> Row(const std::vector<std::string>& texts) const;
};

// Unit, origin, limits, font and FirstPage, once per run.
void SetupPrinter(PageRun& run);
// The section kinds: a function code (fnc::), or with mode set a module list by the list
// category it prints.
inline constexpr int kOutputModuleList = int(model::ListCategory::OutputModules);
inline constexpr int kInputInterfaceList = int(model::ListCategory::InputInterfaces);

// Starts a page (except the run's first) and prints the standard head, the framed section
// title chosen by mode and kind, and the column titles: in `titles` where the section has laid
// out its columns itself, else in `TitleColumns`.
void PrintPageHeader(PageRun& run, int kind, bool mode, const std::string& subtitle, const Columns* titles = nullptr);
// The column titles of mode and kind, their places as the layout gives them, and those places
// fitted to them in the header's font.
std::vector<std::string> TitleTexts(const PageRun& run, int kind, bool mode);
std::vector<double> TitlePlaces(int kind, bool mode);
Columns TitleColumns(const PageRun& run, int kind, bool mode);
// Whole millimetres one item of `kind` needs on the page.
int CheckPageSpace(PageRun& run, int kind);

// The block that `print` puts on the page from the current position, laid out once without
// printing anything and without page breaks: how far below the position it reaches (the bottom
// of its lowest text, measured with the device's own line heights), and what it prints, so that
// it prints where it fits without being laid out again. The position and the font size stay as
// they were.
class MeasuredBlock {
 public:
  MeasuredBlock(PageRun& run, const std::function<void(PageRun&)>& print);
  double Height() const { return height_; }
  // What `print` prints from the position the block was measured at, the device left as `print`
  // leaves it: for a block that looks at nothing but the device (no bottom limit, no page).
  void PrintOn(PageRun& run) const;

  // What the block did to the device, in order: positions, font, texts (`a`: whether the text
  // ends its line), boxes and pictures.
  struct Step {
    enum Kind { X, Y, FontName, FontSize, Bold, Italic, Underline, Utf8, Text, Box, Picture } kind;
    double a = 0;
    std::string text;
    std::array<double, 3> more{};
    platform::PrintPicture picture{};
  };

 private:
  std::vector<Step> steps_;
  double height_ = 0;
};

// Each places the print position for `text`, lets events run once and returns the text.
std::string AtRight(PageRun& run, const std::string& text, double rMarge);
std::string AtCenter(PageRun& run, const std::string& text);
std::string AtLeft(PageRun& run, const std::string& text, double lMarge);

// How a word longer than its whole line is broken between characters: with a hyphen at the end
// of each piece, as in a name; or without, as in a file name, where a hyphen would read as one
// of its characters.
enum class WordBreak { Hyphen, Plain };

// The lines a text takes when its first line has `firstWidth` up to the column's right edge and
// the next ones `width`, in the current font: broken at blanks (a blank at a break is dropped),
// a word longer than the column between characters, as `breaks` says. Blanks at the end of a
// line take no room, and a text that fits is one line as it stands. The first line is empty
// when not even the first word fits the room left on it.
std::vector<std::string> WrapText(const PageRun& run, const std::string& text, double firstWidth, double width,
                                  WordBreak breaks = WordBreak::Hyphen);

// How far the letters of a line's texts reach beyond the line in the current font: the furthest
// any of them reaches above it and below it. In most faces and texts none does.
using Reach = platform::Printer::Overhang;
Reach LineReach(const platform::Printer& p, const std::vector<std::string>& texts);
// Moves the position down by `by`, the room a line's letters take beyond it: a line whose letters
// reach above it starts lower by as far, the line after one whose letters reach below it too.
// Where the letters stay inside their lines (`by` is 0) the position stays.
void MakeRoom(PageRun& run, double by);

// Prints the text from the current position on; where it would pass `right` (the right limit
// of the text area unless given) it continues on the next line at `indent`. Keeping the line
// leaves the position just right of the last line's text. Each line it ends makes room below for
// its letters (`MakeRoom`), its first line for those of the texts before it too (their `before`
// reach); each further line makes room above for its own. Room above the first line is the
// caller's, who knows what else stands on it.
void PrintFlow(PageRun& run, const std::string& text, double indent, bool endLine,
               std::optional<double> right = std::nullopt, WordBreak breaks = WordBreak::Hyphen, Reach before = {});
// AtLeft and print, keeping or ending the line: the idiom of every section. A text longer than
// the room up to `right` continues at `x` on the next lines.
void PrintAt(PageRun& run, const std::string& text, double x, bool endLine, std::optional<double> right = std::nullopt,
             WordBreak breaks = WordBreak::Hyphen);
// A text on lines of its own: `PrintAt` ending the line, and each of its lines with room above and
// below for its letters.
void PrintLine(PageRun& run, const std::string& text, double x, std::optional<double> right = std::nullopt,
               WordBreak breaks = WordBreak::Hyphen);
// Prints the text at `x` on one line that ends before `right` (the right limit unless given), for
// lines that have a fixed place on the page: in the current font where it fits, else in a
// smaller size that fits. Ending the line moves down as far as a line of the current font, and
// further where its letters, or those of the texts before it (`before`), reach below it.
void PrintFitted(PageRun& run, const std::string& text, double x, bool endLine,
                 std::optional<double> right = std::nullopt, Reach before = {});
// The lines of each cell's text, as `PrintCells` breaks them in the current font.
using CellTexts = std::vector<std::vector<std::string>>;
CellTexts WrapCells(const PageRun& run, const std::vector<Cell>& cells);
// The number of lines the longest text of the cells takes.
size_t CellLines(const CellTexts& lines);
// The room the letters of the cells' lines take beyond them in the current font: what
// `PrintCells` adds to the height of those lines for them.
double CellsReach(const PageRun& run, const CellTexts& lines);
// Prints texts side by side from the current line down, each within its cell and continuing on
// the next lines of its cell where it is longer, and ends the line below the lowest of them: the
// lines below move down as far as the row needs. Each line makes room above and below for the
// letters of its texts (`MakeRoom`). With `lines`, the cells' texts as `WrapCells` broke them in
// the font they print in.
void PrintCells(PageRun& run, const std::vector<Cell>& cells);
void PrintCells(PageRun& run, const std::vector<Cell>& cells, const CellTexts& lines);

// The places of a table's columns, a gutter apart: each column stands at its place in `x`, or
// right of the widest text of the column before it, so that no text runs into the next column;
// but it moves right only as far as its own texts keep the room their place gives them and the
// columns after it still fit before the right limit. Every column keeps room for its longest
// word (of its title and its rows): a column stands right of the longest word before it, and
// moves left of its place into the room the columns before it leave, their texts wrapping at
// blanks. Only where the line cannot hold the longest words of all columns side by side are the
// longest of them left to be broken (`WordBreak::Hyphen`). A text longer than its column
// continues on the next lines of it (`PrintRow`). Measured in the current font; blanks at the
// end of a text take no room.
Columns FitColumns(const PageRun& run, const std::vector<double>& x, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::string>& titles = {});
// A row of a table: its texts in their columns, as `PrintCells` prints them.
void PrintRow(PageRun& run, const Columns& columns, const std::vector<std::string>& row);
void PrintRow(PageRun& run, const Columns& columns, const std::vector<std::string>& row, const CellTexts& lines);

// Rounds to a whole number with halves to the even neighbour, as the page positions are.
double RoundEven(double v);

}  // namespace print

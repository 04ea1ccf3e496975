#include "print/ModuleList.h"

#include <cstdio>

#include "print/ZoneText.h"

namespace print {
namespace {

std::string Number(char letter, int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d", letter, index);
  return buf;
}

// The module's type code, in a column of its own without a title, between the number and the name.
constexpr double kCodeColumn = 10;

std::string Code(const PageRun& run, int type) {
  return type >= 0 && type < 255 ? run.env.tt.IfcCode[size_t(type)] : std::string();
}

// A new page under the same header when the next row would pass the bottom limit: one line of
// the current font, the further lines of a row whose texts continue below, and the room its
// letters take beyond its lines.
void RowBreak(PageRun& run, int kind, const CellTexts& row, const Columns& titles) {
  platform::Printer& p = run.printer;
  const double size = p.FontSize();
  p.SetFontSize(12);
  const double further = double(CellLines(row) - 1) * p.TextHeight("Test") + CellsReach(run, row);
  p.SetFontSize(size);
  if (p.Y() >= run.BottomLimit - p.TextHeight("Test") - further) PrintPageHeader(run, kind, true, {}, &titles);
  p.SetX(0);
  p.SetFontSize(12);
}

}  // namespace

void PrintModuleList(PageRun& run, int kind) {
  const model::Project& prj = run.env.prj;
  std::vector<std::vector<std::string>> rows;
  if (kind == kOutputModuleList) {
    for (int i = 0; i < static_cast<int>(prj.OutputModules.size()); ++i) {
      const auto& m = prj.OutputModules[size_t(i)];
      if (!m.Name.IsBlank())
        rows.push_back({Number('O', i), Code(run, m.Type), " " + std::string(m.Name.RightTrimmed())});
    }
  } else {
    for (int i = 0; i < static_cast<int>(prj.Modules.size()); ++i) {
      const auto& m = prj.Modules[size_t(i)];
      if (m.Name.IsBlank()) continue;
      rows.push_back({Number('I', i), Code(run, m.Type), " " + std::string(m.Name.RightTrimmed()),
                      ZoneText(run.env, m.AudioZone, prj.AudioZones), ZoneText(run.env, m.TempZone, prj.Sensors)});
    }
  }
  // One set of columns for the whole list and its titles, which have no title over the code.
  platform::Printer& p = run.printer;
  const double size = p.FontSize();
  p.SetFontSize(12);
  std::vector<std::string> titles = TitleTexts(run, kind, true);
  titles.insert(titles.begin() + 1, std::string());
  std::vector<double> places = TitlePlaces(kind, true);
  places.insert(places.begin() + 1, kCodeColumn);
  const Columns columns = FitColumns(run, places, rows, titles);
  std::vector<CellTexts> lines;  // each row's texts as they print
  for (const auto& row : rows) lines.push_back(WrapCells(run, columns.Row(row)));
  p.SetFontSize(size);
  Columns titleColumns = columns;
  titleColumns.x.erase(titleColumns.x.begin() + 1);

  PrintPageHeader(run, kind, true, {}, &titleColumns);
  for (size_t r = 0; r < rows.size(); ++r) {
    RowBreak(run, kind, lines[r], titleColumns);
    PrintRow(run, columns, rows[r], lines[r]);
    p.SetFontSize(12);
  }
}

}  // namespace print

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

std::string Code(const PageRun& run, int type) {
  return type >= 0 && type < 255 ? run.env.tt.IfcCode[size_t(type)] : std::string();
}

// A new page under the same header when the next row would pass the bottom limit.
void RowBreak(PageRun& run, int kind) {
  if (run.printer.Y() >= run.BottomLimit - run.printer.TextHeight("Test"))
    PrintPageHeader(run, kind, true, {});
  run.printer.SetX(0);
  run.printer.SetFontSize(12);
}

}  // namespace

void PrintModuleList(PageRun& run, int kind) {
  const model::Project& prj = run.env.prj;
  PrintPageHeader(run, kind, true, {});
  if (kind == 1) {
    for (int i = 0; i < static_cast<int>(prj.OutputModules.size()); ++i) {
      const auto& m = prj.OutputModules[size_t(i)];
      if (m.Name.IsBlank()) continue;
      RowBreak(run, kind);
      PrintAt(run, Number('O', i), 0, false);
      PrintAt(run, Code(run, m.Type), 10, false);
      PrintAt(run, " " + std::string(m.Name.RightTrimmed()), 21, true);
      run.printer.SetFontSize(12);
    }
    return;
  }
  // The zone columns move right where a name would run into them.
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < static_cast<int>(prj.Modules.size()); ++i) {
    const auto& m = prj.Modules[size_t(i)];
    if (m.Name.IsBlank()) continue;
    rows.push_back({Number('I', i), Code(run, m.Type), " " + std::string(m.Name.RightTrimmed()),
                    ZoneText(run.env, m.AudioZone, prj.AudioZones), ZoneText(run.env, m.TempZone, prj.Sensors)});
  }
  const double size = run.printer.FontSize();
  run.printer.SetFontSize(12);
  const std::vector<double> x = FitColumns(run, {0, 10, 21, 120, 150}, rows);
  run.printer.SetFontSize(size);
  for (const auto& row : rows) {
    RowBreak(run, kind);
    for (size_t c = 0; c < row.size(); ++c) PrintAt(run, row[c], x[c], c + 1 == row.size());
    run.printer.SetFontSize(12);
  }
}

}  // namespace print

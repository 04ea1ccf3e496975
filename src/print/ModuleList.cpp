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
  for (int i = 0; i < static_cast<int>(prj.Modules.size()); ++i) {
    const auto& m = prj.Modules[size_t(i)];
    if (m.Name.IsBlank()) continue;
    RowBreak(run, kind);
    PrintAt(run, Number('I', i), 0, false);
    PrintAt(run, Code(run, m.Type), 10, false);
    PrintAt(run, " " + std::string(m.Name.RightTrimmed()), 21, false);
    PrintAt(run, ZoneText(run.env, m.AudioZone, prj.AudioZones), 120, false);
    PrintAt(run, ZoneText(run.env, m.TempZone, prj.Sensors), 150, true);
    run.printer.SetFontSize(12);
  }
}

}  // namespace print

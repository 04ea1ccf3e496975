#include "print/PageModel.h"

#include <cmath>

#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace print {
namespace {

double RightEdge(const PageRun& run) {
  return run.printer.OriginLeft() + run.printer.Width() - 5;
}

void Events(PageRun& run) {
  if (run.doEvents) run.doEvents();
}

std::string Msg(const PageRun& run, int n) { return model::GetMsg(run.env, n); }

std::string SectionTitle(const PageRun& run, int kind, bool mode, const std::string& subtitle) {
  if (!mode) {
    switch (kind) {
      case 1: return Msg(run, 210);
      case 2: return Msg(run, 211);
      case 200: return Msg(run, 212);
      default: return kind >= 0 && kind < 255 ? run.env.tt.FncName[kind] : std::string();
    }
  }
  switch (kind) {
    case 1: return Msg(run, 61) + " & " + Msg(run, 62);
    case 6: return Msg(run, 64) + ", " + Msg(run, 65) + " & " + Msg(run, 66);
    case 7: case 8: case 9: case 10: case 11: return subtitle;
    default: return {};
  }
}

struct Column {
  int msg;
  double x;
};

std::vector<Column> ColumnTitles(int kind, bool mode) {
  if (!mode) {
    switch (kind) {
      case 1: return {{970, 0}, {16, 10}, {783, 158}};
      case 2: return {{970, 0}, {16, 10}, {784, 132}, {783, 158}};
      case 200: return {{970, 0}, {16, 10}};
      default: return {};
    }
  }
  switch (kind) {
    case 1: return {{970, 0}, {16, 21}};
    case 6: return {{970, 0}, {16, 21}, {708, 120}, {709, 150}};
    default: return {};
  }
}

}  // namespace

double RoundEven(double v) { return std::nearbyint(v); }

void SetupPrinter(PageRun& run) {
  platform::Printer& p = run.printer;
  p.SetOrigin(-15, -15);
  run.RightLimit = static_cast<float>(-15 + p.Width() - 5);
  run.BottomLimit = static_cast<float>(-15 + p.Height() - 5);
  p.SetX(0);
  p.SetY(0);
  p.SetFontName("Arial");
  run.FirstPage = true;
}

std::string AtRight(PageRun& run, const std::string& text, double rMarge) {
  run.printer.SetX(RightEdge(run) - rMarge - run.printer.TextWidth(text));
  Events(run);
  return text;
}

std::string AtCenter(PageRun& run, const std::string& text) {
  run.printer.SetX(RightEdge(run) / 2 - run.printer.TextWidth(text) / 2);
  Events(run);
  return text;
}

std::string AtLeft(PageRun& run, const std::string& text, double lMarge) {
  run.printer.SetX(lMarge);
  Events(run);
  return text;
}

void PrintAt(PageRun& run, const std::string& text, double x, bool endLine) {
  run.printer.Print(AtLeft(run, text, x), endLine);
}

void PrintPageHeader(PageRun& run, int kind, bool mode, const std::string& subtitle) {
  platform::Printer& p = run.printer;
  const model::OptionsRecord& o = run.env.prj.Options;
  auto trim = [](const auto& field) { return std::string(field.Trimmed()); };

  if (run.FirstPage)
    run.FirstPage = false;
  else
    p.NewPage();
  p.SetFontSize(8);
  p.SetX(0);
  p.SetY(-12);
  p.SetBold(true);
  p.SetUnderline(true);
  p.Print(AtCenter(run, "VANTORIX domotic systems"), true);
  p.SetY(p.Y() + 2);
  p.SetBold(false);
  p.SetUnderline(false);

  PrintAt(run, model::GetMsgWith(run.env, 94, ": ") + trim(o.PrincipalName), 0, false);
  PrintAt(run, model::GetMsgWith(run.env, 95, ": ") + trim(o.InstallerName), 90, true);
  PrintAt(run, model::GetMsgWith(run.env, 706, ": ") + trim(o.PrincipalAddr1) + " " + trim(o.PrincipalAddr2), 12,
          false);
  PrintAt(run, model::GetMsgWith(run.env, 706, ": ") + trim(o.InstallerAddr1) + " " + trim(o.InstallerAddr2), 97,
          true);
  p.Print(AtRight(run, Msg(run, 914) + " " + std::to_string(p.Page()), 0), true);
  PrintAt(run, model::GetMsgWith(run.env, 915, ": ") + run.env.prj.ProjectFile, 0, true);
  const uint8_t type = run.env.prj.SystemType;
  PrintAt(run, model::GetMsgWith(run.env, 503, ": ") + (type < run.env.tt.SystemName.size()
                                           ? run.env.tt.SystemName[type]
                                           : std::string()),
          0, false);
  p.Print(AtRight(run, model::GetMsgWith(run.env, 916, ": ") + run.locale.LongDate(run.clock.Now()), 0), true);

  p.SetBold(true);
  p.SetFontSize(16);
  p.SetY(p.Y() + 3);
  const double y0 = p.Y();
  const std::string title = SectionTitle(run, kind, mode, subtitle);
  if (!title.empty()) p.Print(AtCenter(run, title), true);
  p.Rectangle(-4, y0 - 1, run.RightLimit + 4, p.Y());

  p.SetX(0);
  p.SetBold(false);
  p.SetFontSize(12);
  p.SetY(p.Y() + 2);
  p.SetUnderline(true);
  const std::vector<Column> columns = ColumnTitles(kind, mode);
  for (size_t i = 0; i < columns.size(); ++i)
    PrintAt(run, Msg(run, columns[i].msg), columns[i].x, i + 1 == columns.size());
  p.SetUnderline(false);
  p.SetFontSize(11);
  p.SetX(0);
  p.SetY(p.Y() + 1);
}

int CheckPageSpace(PageRun& run, int kind) {
  int factor = 1;
  switch (kind) {
    case 10: factor = 20; break;
    case 8: case 9: factor = 12; break;
    case 54: factor = 3; break;
    case 5: case 6: case 7: case 11: factor = 2; break;
    default: break;
  }
  return static_cast<int>(RoundEven(run.printer.TextHeight("Test") * factor));
}

}  // namespace print

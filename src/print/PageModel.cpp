#include "print/PageModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "platform/ForwardingPrinter.h"

namespace print {
namespace {

double RightEdge(const PageRun& run) {
  return run.printer.OriginLeft() + run.printer.Width() - 5;
}

void Events(PageRun& run) {
  if (run.doEvents) run.doEvents();
}

std::string Msg(const PageRun& run, int n, std::string_view sign = {}) {
  return model::GetMsgWith(run.env, n, sign);
}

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

// Places texts as the device does, with its metrics, and prints nothing: a block printed here
// shows how far down it reaches.
class MeasuringPrinter : public platform::ForwardingPrinter {
 public:
  using ForwardingPrinter::ForwardingPrinter;
  double Lowest() const { return lowest_; }

  void SetOrigin(double, double) override {}
  void Print(const std::string& text, bool endLine) override {
    platform::Printer& d = device();
    if (!text.empty()) lowest_ = std::max(lowest_, d.Y() + d.TextHeight(text));
    if (endLine) {
      d.SetX(0);
      d.SetY(d.Y() + d.TextHeight("Test"));
    } else {
      d.SetX(d.X() + d.TextWidth(text));
    }
  }
  void Rectangle(double, double y1, double, double y2) override { lowest_ = std::max({lowest_, y1, y2}); }
  void DrawPicture(const platform::PrintPicture& p, double, double y) override {
    lowest_ = std::max(lowest_, y + p.heightMm);
  }
  void NewPage() override {}
  void EndDoc() override {}
  void KillDoc() override {}

 private:
  double lowest_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

double BlockHeight(PageRun& run, const std::function<void(PageRun&)>& print) {
  platform::Printer& p = run.printer;
  const double x = p.X(), y = p.Y(), size = p.FontSize();
  MeasuringPrinter measure(p);
  PageRun dry{run.env, measure, run.locale, run.clock, {}};
  dry.RightLimit = run.RightLimit;
  dry.BottomLimit = std::numeric_limits<float>::max();  // one block, never broken
  dry.FirstPage = false;
  print(dry);
  p.SetX(x);
  p.SetY(y);
  p.SetFontSize(size);
  return std::max(0.0, measure.Lowest() - y);
}

double NextColumn(const PageRun& run, double x) {
  return std::max(x, run.printer.X() + run.printer.TextWidth(" "));
}

std::vector<double> FitColumns(const PageRun& run, std::vector<double> x,
                               const std::vector<std::vector<std::string>>& rows) {
  const platform::Printer& p = run.printer;
  const double gap = p.TextWidth(" ");
  for (size_t c = 1; c < x.size(); ++c)
    for (const std::vector<std::string>& row : rows) {
      if (row.size() < c) continue;
      const std::string& text = row[c - 1];
      const size_t end = text.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      x[c] = std::max(x[c], x[c - 1] + p.TextWidth(text.substr(0, end + 1)) + gap);
    }
  return x;
}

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

  PrintAt(run, Msg(run, 94, ": ") + trim(o.PrincipalName), 0, false);
  PrintAt(run, Msg(run, 95, ": ") + trim(o.InstallerName), NextColumn(run, 90), true);
  PrintAt(run, Msg(run, 706, ": ") + trim(o.PrincipalAddr1) + " " + trim(o.PrincipalAddr2), 12, false);
  PrintAt(run, Msg(run, 706, ": ") + trim(o.InstallerAddr1) + " " + trim(o.InstallerAddr2),
          NextColumn(run, 97), true);
  p.Print(AtRight(run, Msg(run, 914) + " " + std::to_string(p.Page()), 0), true);
  PrintAt(run, Msg(run, 915, ": ") + run.env.prj.ProjectFile, 0, true);
  const uint8_t type = run.env.prj.SystemType;
  const std::string systemName = type < run.env.tt.SystemName.size() ? run.env.tt.SystemName[type] : std::string();
  PrintAt(run, Msg(run, 503, ": ") + systemName, 0, false);
  p.Print(AtRight(run, Msg(run, 916, ": ") + run.locale.LongDate(run.clock.Now()), 0), true);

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
    PrintAt(run, Msg(run, columns[i].msg), i == 0 ? columns[i].x : NextColumn(run, columns[i].x),
            i + 1 == columns.size());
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

#include "print/PageModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "platform/ForwardingPrinter.h"

namespace print {
namespace {

namespace fnc = model::fnc;
using model::ListCategory;

double RightEdge(const PageRun& run) { return run.printer.OriginLeft() + run.printer.Width() - 5; }

void Events(PageRun& run) {
  if (run.doEvents) run.doEvents();
}

std::string Msg(const PageRun& run, msg::Id n, std::string_view sign = {}) {
  return model::GetMsgWith(run.env, n, sign);
}

std::string SectionTitle(const PageRun& run, int kind, bool mode, const std::string& subtitle) {
  if (!mode) {
    switch (kind) {
      case fnc::Switch: return Msg(run, msg::Relays);
      case fnc::Dimming: return Msg(run, msg::Dimmers);
      case fnc::BusInterface: return Msg(run, msg::NotConnected);
      default: return kind >= 0 && kind < 255 ? run.env.tt.FncName[kind] : std::string();
    }
  }
  switch (kind) {
    case kOutputModuleList: return Msg(run, msg::RelayModules) + " & " + Msg(run, msg::DimmerModules);
    case kInputInterfaceList:
      return Msg(run, msg::TouchPanels) + ", " + Msg(run, msg::Inputs) + " & " + Msg(run, msg::Others);
    case int(ListCategory::TouchPanels):
    case int(ListCategory::Inputs):
    case int(ListCategory::SensorZones):
    case int(ListCategory::AudioZones):
    case int(ListCategory::Other): return subtitle;
    default: return {};
  }
}

struct Column {
  msg::Id msg;
  double x;
};

std::vector<Column> ColumnTitles(int kind, bool mode) {
  if (!mode) {
    switch (kind) {
      case fnc::Switch: return {{msg::NumberColumn, 0}, {msg::Name, 10}, {msg::OutputPower, 158}};
      case fnc::Dimming:
        return {{msg::NumberColumn, 0}, {msg::Name, 10}, {msg::RampSpeed, 132}, {msg::OutputPower, 158}};
      case fnc::BusInterface: return {{msg::NumberColumn, 0}, {msg::Name, 10}};
      default: return {};
    }
  }
  switch (kind) {
    case kOutputModuleList: return {{msg::NumberColumn, 0}, {msg::Name, 21}};
    case kInputInterfaceList:
      return {{msg::NumberColumn, 0}, {msg::Name, 21}, {msg::InterfaceAudioZone, 120}, {msg::SensorZone, 150}};
    default: return {};
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr const char* kBlanks = " \t";
// Room for rounding in the device's metrics.
constexpr double kSlack = 1e-6;

// The width of a text without its blanks at the end, which put no ink on the page.
double InkWidth(const platform::Printer& p, std::string_view text) {
  const size_t end = text.find_last_not_of(kBlanks);
  return end == std::string_view::npos ? 0 : p.TextWidth(std::string(text.substr(0, end + 1)));
}

// Where a line may end in a text: before a blank, and after a hyphen or slash inside a word;
// in increasing order. Leading blanks belong to the first word.
std::vector<size_t> LineEnds(std::string_view text) {
  std::vector<size_t> ends;
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return ends;
  for (size_t i = first + 1; i < text.size(); ++i) {
    if (IsBlank(text[i]) && !IsBlank(text[i - 1])) ends.push_back(i);
    else if ((text[i - 1] == '-' || text[i - 1] == '/') && i - 1 > first && !IsBlank(text[i - 2]) && !IsBlank(text[i]))
      ends.push_back(i);
  }
  return ends;
}

// The width of each piece of a text between places where a line may end; the first with the
// blanks before it.
std::vector<double> WordWidths(const platform::Printer& p, std::string_view text) {
  std::vector<double> widths;
  size_t from = 0;
  std::vector<size_t> ends = LineEnds(text);
  ends.push_back(text.size());
  for (const size_t end : ends) {
    if (end > from) widths.push_back(InkWidth(p, text.substr(from, end - from)));
    from = end;
    while (from < text.size() && IsBlank(text[from])) ++from;
  }
  return widths;
}

// Places texts as the device does, with its metrics, and prints nothing: a block printed here
// shows how far down it reaches, and what it changes on the device and prints there is noted in
// order, as `steps`.
class MeasuringPrinter : public platform::ForwardingPrinter {
 public:
  using Step = MeasuredBlock::Step;
  MeasuringPrinter(platform::Printer& device, std::vector<Step>& steps) : ForwardingPrinter(device), steps_(steps) {}
  double Lowest() const { return lowest_; }

  void SetOrigin(double, double) override {}
  void SetX(double x) override { Set(Step::X, x, &platform::Printer::SetX); }
  void SetY(double y) override { Set(Step::Y, y, &platform::Printer::SetY); }
  void SetFontName(const std::string& name) override {
    Note({Step::FontName, 0, name});
    device().SetFontName(name);
  }
  void SetFontSize(double points) override { Set(Step::FontSize, points, &platform::Printer::SetFontSize); }
  void SetBold(bool on) override { Set(Step::Bold, on, &platform::Printer::SetBold); }
  void SetItalic(bool on) override { Set(Step::Italic, on, &platform::Printer::SetItalic); }
  void SetUnderline(bool on) override { Set(Step::Underline, on, &platform::Printer::SetUnderline); }
  void SetUtf8(bool on) override { Set(Step::Utf8, on, &platform::Printer::SetUtf8); }
  void Print(const std::string& text, bool endLine) override {
    Note({Step::Text, double(endLine), text});
    platform::Printer& d = device();
    if (!text.empty()) lowest_ = std::max(lowest_, d.Y() + d.TextHeight(text) + d.TextOverhang(text).below);
    if (endLine) {
      d.SetX(0);
      d.SetY(d.Y() + d.TextHeight("Test"));
    } else {
      d.SetX(d.X() + d.TextWidth(text));
    }
  }
  void Rectangle(double x1, double y1, double x2, double y2) override {
    Note({Step::Box, x1, {}, {y1, x2, y2}});
    lowest_ = std::max({lowest_, y1, y2});
  }
  void DrawPicture(const platform::PrintPicture& p, double x, double y) override {
    Note({Step::Picture, x, {}, {y}, p});
    lowest_ = std::max(lowest_, y + p.heightMm);
  }
  void NewPage() override {}
  void EndDoc() override {}
  void KillDoc() override {}

 private:
  void Note(Step&& step) { steps_.push_back(std::move(step)); }
  // Noted, and set on the device.
  template <typename T>
  void Set(Step::Kind kind, T value, void (platform::Printer::*set)(T)) {
    Note({kind, double(value)});
    (device().*set)(value);
  }
  std::vector<Step>& steps_;
  double lowest_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

MeasuredBlock::MeasuredBlock(PageRun& run, const std::function<void(PageRun&)>& print) {
  platform::Printer& p = run.printer;
  const double x = p.X(), y = p.Y(), size = p.FontSize();
  MeasuringPrinter measure(p, steps_);
  PageRun dry{run.env, measure, run.locale, run.clock, {}};
  dry.RightLimit = run.RightLimit;
  dry.BottomLimit = std::numeric_limits<float>::max();  // one block, never broken
  dry.FirstPage = false;
  print(dry);
  p.SetX(x);
  p.SetY(y);
  p.SetFontSize(size);
  height_ = std::max(0.0, measure.Lowest() - y);
}

void MeasuredBlock::PrintOn(PageRun& run) const {
  platform::Printer& p = run.printer;
  for (const Step& s : steps_) {
    switch (s.kind) {
      case Step::X: p.SetX(s.a); break;
      case Step::Y: p.SetY(s.a); break;
      case Step::FontName: p.SetFontName(s.text); break;
      case Step::FontSize: p.SetFontSize(s.a); break;
      case Step::Bold: p.SetBold(s.a != 0); break;
      case Step::Italic: p.SetItalic(s.a != 0); break;
      case Step::Underline: p.SetUnderline(s.a != 0); break;
      case Step::Utf8: p.SetUtf8(s.a != 0); break;
      case Step::Text:
        Events(run);
        p.Print(s.text, s.a != 0);
        break;
      case Step::Box: p.Rectangle(s.a, s.more[0], s.more[1], s.more[2]); break;
      case Step::Picture: p.DrawPicture(s.picture, s.a, s.more[0]); break;
    }
  }
}

std::vector<std::string> WrapText(const PageRun& run, const std::string& text, double firstWidth, double width,
                                  WordBreak breaks) {
  const platform::Printer& p = run.printer;
  std::vector<std::string> lines;
  std::string_view rest = text;
  for (double room = firstWidth; InkWidth(p, rest) > room + kSlack; room = width) {
    // As many whole words as the room takes.
    size_t cut = std::string_view::npos;
    for (const size_t end : LineEnds(rest)) {
      if (InkWidth(p, rest.substr(0, end)) > room + kSlack) break;
      cut = end;
    }
    size_t length = cut;
    if (cut == std::string_view::npos) {
      if (room < width - kSlack) {
        length = 0;  // the first word goes to the next line, which has the whole column
      } else {
        // A word longer than the column: as many of its characters as fit with the hyphen
        // after them, one at least.
        const std::string_view hyphen = breaks == WordBreak::Hyphen ? "-" : "";
        auto piece = [&](size_t n) { return std::string(rest.substr(0, n)).append(hyphen); };
        const size_t first = std::min(rest.find_first_not_of(kBlanks), rest.size());
        size_t lo = first + 1, hi = rest.size();
        while (lo < hi) {
          const size_t mid = (lo + hi + 1) / 2;
          if (InkWidth(p, piece(mid)) <= room + kSlack) lo = mid;
          else hi = mid - 1;
        }
        // Never inside a character of a UTF-8 text (a desktop's file name): in a code-page text
        // this moves a break before one of the rarer letters a character back.
        auto inside = [&](size_t i) { return i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80; };
        while (lo > first + 1 && inside(lo)) --lo;
        while (inside(lo)) ++lo;
        lines.push_back(piece(lo));
        rest.remove_prefix(lo);
        continue;
      }
    }
    lines.emplace_back(rest.substr(0, length));
    rest.remove_prefix(length);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  }
  lines.emplace_back(rest);
  return lines;
}

Reach LineReach(const platform::Printer& p, const std::vector<std::string>& texts) {
  Reach reach;
  for (const std::string& text : texts) reach.Take(p.TextOverhang(text));
  return reach;
}

void MakeRoom(PageRun& run, double by) {
  if (by > 0) run.printer.SetY(run.printer.Y() + by);
}

namespace {

// PrintFlow; on a line of its own (`startsLine`), with room above its first line too.
void Flow(PageRun& run, const std::string& text, double indent, bool endLine, std::optional<double> right,
          WordBreak breaks, Reach before, bool startsLine) {
  platform::Printer& p = run.printer;
  const double edge = right.value_or(run.RightLimit);
  const std::vector<std::string> lines = WrapText(run, text, edge - p.X(), edge - indent, breaks);
  constexpr double kSmallest = 0.25;
  const double size = p.FontSize(), line = p.TextHeight("Test");
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line whose marks stack further than a line's height above or below it (a desktop's file
    // name may hold a hundred on one letter, which no page could hold at the text's size)
    // prints smaller, till they reach no further (at a quarter of a point, a file name's marks
    // do).
    Reach reach = LineReach(p, {lines[i]});
    while (std::max(reach.above, reach.below) > line + kSlack && p.FontSize() > kSmallest) {
      const double fits = std::floor(p.FontSize() * line / std::max(reach.above, reach.below) / kSmallest) * kSmallest;
      p.SetFontSize(std::max(kSmallest, std::min(fits, p.FontSize() - kSmallest)));
      reach = LineReach(p, {lines[i]});
    }
    if (i > 0) AtLeft(run, lines[i], indent);
    if (i > 0 || startsLine) MakeRoom(run, reach.above);
    const bool ends = endLine || i + 1 < lines.size();
    p.Print(lines[i], ends);
    if (p.FontSize() != size) p.SetFontSize(size);
    if (ends) MakeRoom(run, std::max(reach.below, i == 0 ? before.below : 0.0));
  }
}

}  // namespace

void PrintFlow(PageRun& run, const std::string& text, double indent, bool endLine, std::optional<double> right,
               WordBreak breaks, Reach before) {
  Flow(run, text, indent, endLine, right, breaks, before, false);
}

void PrintLine(PageRun& run, const std::string& text, double x, std::optional<double> right, WordBreak breaks) {
  AtLeft(run, text, x);
  Flow(run, text, x, true, right, breaks, {}, true);
}

void PrintAt(PageRun& run, const std::string& text, double x, bool endLine, std::optional<double> right,
             WordBreak breaks) {
  AtLeft(run, text, x);
  PrintFlow(run, text, x, endLine, right, breaks);
}

void PrintFitted(PageRun& run, const std::string& text, double x, bool endLine, std::optional<double> right,
                 Reach before) {
  platform::Printer& p = run.printer;
  const double room = right.value_or(run.RightLimit) - x;
  const double size = p.FontSize(), line = p.TextHeight("Test"), y = p.Y();
  // Half a point at a time from the size the width alone would allow; never below one point.
  const double width = InkWidth(p, text);
  if (width > room + kSlack) {
    p.SetFontSize(std::max(1.0, std::floor(size * room / width * 2) / 2));
    while (p.FontSize() > 1 && InkWidth(p, text) > room + kSlack) p.SetFontSize(p.FontSize() - 0.5);
  }
  const double below = endLine ? std::max(before.below, p.TextOverhang(text).below) : 0;
  p.Print(AtLeft(run, text, x), endLine);
  if (p.FontSize() != size) {
    p.SetFontSize(size);
    if (endLine) p.SetY(y + line);
  }
  MakeRoom(run, below);
}

CellTexts WrapCells(const PageRun& run, const std::vector<Cell>& cells) {
  CellTexts lines;
  for (const Cell& c : cells) lines.push_back(WrapText(run, c.text, c.right - c.left, c.right - c.left));
  return lines;
}

size_t CellLines(const CellTexts& lines) {
  size_t n = 1;
  for (const auto& l : lines) n = std::max(n, l.size());
  return n;
}

// The texts of the cells on each of their lines.
std::vector<std::vector<std::string>> CellLineTexts(const CellTexts& lines) {
  std::vector<std::vector<std::string>> out(CellLines(lines));
  for (const auto& cell : lines)
    for (size_t line = 0; line < cell.size(); ++line) out[line].push_back(cell[line]);
  return out;
}

double CellsReach(const PageRun& run, const CellTexts& lines) {
  double room = 0;
  for (const std::vector<std::string>& texts : CellLineTexts(lines)) {
    const Reach reach = LineReach(run.printer, texts);
    room += reach.above + reach.below;
  }
  return room;
}

void PrintCells(PageRun& run, const std::vector<Cell>& cells) { PrintCells(run, cells, WrapCells(run, cells)); }

void PrintCells(PageRun& run, const std::vector<Cell>& cells, const CellTexts& lines) {
  platform::Printer& p = run.printer;
  size_t count = 0;
  for (const auto& l : lines) count = std::max(count, l.size());
  const std::vector<std::vector<std::string>> texts = CellLineTexts(lines);
  for (size_t line = 0; line < count; ++line) {
    const Reach reach = LineReach(p, texts[line]);
    MakeRoom(run, reach.above);
    size_t last = 0;
    for (size_t c = 0; c < cells.size(); ++c)
      if (line < lines[c].size()) last = c;
    for (size_t c = 0; c <= last; ++c) {
      if (line >= lines[c].size()) continue;
      const Cell& cell = cells[c];
      const std::string& text = lines[c][line];
      switch (cell.align) {
        case Cell::Left: AtLeft(run, text, cell.left); break;
        case Cell::Right: AtRight(run, text, RightEdge(run) - cell.right); break;
        case Cell::Center: AtLeft(run, text, (cell.left + cell.right) / 2 - p.TextWidth(text) / 2); break;
      }
      p.Print(text, c == last);
    }
    MakeRoom(run, reach.below);
  }
}

std::vector<Cell> Columns::Row(const std::vector<std::string>& texts) const {
  std::vector<Cell> cells;
  for (size_t c = 0; c < texts.size() && c < x.size(); ++c) cells.push_back({texts[c], x[c], End(c)});
  return cells;
}

namespace {

// The room each column claims for its words (`words`: the width of every word of its texts, a
// word that stands in several texts once for each). Where the line holds the longest words of
// all columns side by side (`room`), each claims its longest. Else no column breaks a word while
// another holds a longer one where the line allows it, and within that the columns break as few
// words as any claims that fit the line do, and of those layouts the one that claims the least room:
// a column that breaks its longest words claims the longest of the words it keeps whole, or a
// quarter of the room its place gives (`span`) where that is more, so that no word is broken
// into slivers.
// What the claims leave of the line goes to the columns that break words, in equal shares, each
// up to the room its place gives.
std::vector<double> HeldWords(std::vector<std::vector<double>> words, const std::vector<double>& span, double room) {
  const size_t n = words.size();
  std::vector<double> need;
  for (std::vector<double>& w : words) {
    std::sort(w.begin(), w.end());
    need.push_back(w.empty() ? 0 : w.back());
  }
  double total = 0;
  for (const double w : need) total += w;
  if (total <= room + kSlack) return need;

  // The claims a column can make: keeping its words up to one width whole, breaking the longer
  // ones; or breaking all of them.
  struct Claim {
    double width;
    size_t broken;
  };
  auto claims = [&](size_t c) {
    const std::vector<double>& w = words[c];
    const double floor = std::min(w.back(), span[c]) / 4;
    auto claim = [&](double width) {
      return Claim{width, size_t(w.end() - std::upper_bound(w.begin(), w.end(), width + kSlack))};
    };
    std::vector<Claim> out{claim(floor)};
    for (size_t i = 0; i < w.size(); ++i)
      if (i + 1 == w.size() || w[i + 1] > w[i] + kSlack)
        out.push_back(claim(i + 1 == w.size() ? w[i] : std::max(w[i], floor)));
    return out;
  };
  // No word is broken while a longer one is held: the widest width up to which every column can
  // hold its words whole, the others broken, within the line.
  auto base = [&](double upTo) {
    std::vector<double> b(n, 0);
    for (size_t c = 0; c < n; ++c) {
      const std::vector<double>& w = words[c];
      if (w.empty()) continue;
      const auto held = std::upper_bound(w.begin(), w.end(), upTo + kSlack);
      const double floor = held == w.end() ? 0 : std::min(w.back(), span[c]) / 4;
      b[c] = std::max(held == w.begin() ? 0 : *(held - 1), floor);
    }
    return b;
  };
  std::vector<double> widths;
  for (const std::vector<double>& w : words) widths.insert(widths.end(), w.begin(), w.end());
  std::sort(widths.begin(), widths.end());
  std::vector<double> least = base(0);
  for (auto w = widths.rbegin(); w != widths.rend(); ++w) {
    const std::vector<double> b = base(*w);
    double sum = 0;
    for (const double v : b) sum += v;
    if (sum <= room + kSlack) {
      least = b;
      break;
    }
  }
  // For each number of broken words, the layout of the columns so far that claims the least room.
  struct Plan {
    double width = 0;
    std::vector<double> need;
  };
  std::vector<std::optional<Plan>> best(1, Plan{});
  // From the last column to the first: of two layouts alike, the one breaking a column further
  // left is found first and kept.
  for (size_t c = n; c-- > 0;) {
    if (words[c].empty()) {
      for (auto& plan : best)
        if (plan) plan->need.insert(plan->need.begin(), 0);
      continue;
    }
    std::vector<std::optional<Plan>> next(best.size() + words[c].size());
    for (size_t b = 0; b < best.size(); ++b) {
      if (!best[b]) continue;
      for (const Claim& claim : claims(c)) {
        if (claim.width < least[c] - kSlack) continue;
        std::optional<Plan>& slot = next[b + claim.broken];
        const double width = best[b]->width + claim.width;
        if (slot && slot->width <= width + kSlack) continue;
        slot = *best[b];
        slot->width = width;
        slot->need.insert(slot->need.begin(), claim.width);
      }
    }
    best = std::move(next);
  }
  const auto plan = std::find_if(best.begin(), best.end(),
                                 [&](const std::optional<Plan>& p) { return p && p->width <= room + kSlack; });
  if (plan == best.end()) {
    // Not even the columns' least claims fit: each gets its share of the line.
    double sum = 0;
    for (const double v : least) sum += v;
    for (size_t c = 0; c < n; ++c) need[c] = least[c] * room / std::max(sum, kSlack);
    return need;
  }
  std::vector<double> held = (*plan)->need;
  double left = room - (*plan)->width;
  std::vector<size_t> breaking;
  for (size_t c = 0; c < n; ++c)
    if (!words[c].empty() && held[c] < words[c].back() - kSlack) breaking.push_back(c);
  while (left > kSlack) {
    std::vector<size_t> open;
    for (const size_t c : breaking)
      if (held[c] < std::min(words[c].back(), span[c]) - kSlack) open.push_back(c);
    if (open.empty()) break;
    double share = left / double(open.size());
    for (const size_t c : open) share = std::min(share, std::min(words[c].back(), span[c]) - held[c]);
    for (const size_t c : open) held[c] += share;
    left -= share * double(open.size());
  }
  return held;
}

}  // namespace

Columns FitColumns(const PageRun& run, const std::vector<double>& x, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::string>& titles) {
  const platform::Printer& p = run.printer;
  const size_t n = x.size();
  Columns out{x, kGutter, run.RightLimit};
  if (n == 0) return out;
  auto span = [&](size_t c) { return (c + 1 < n ? x[c + 1] - out.gap : out.right) - x[c]; };
  // Per column: its widest text and the width of every word of its texts.
  std::vector<double> widest(n, 0);
  std::vector<std::vector<double>> words(n);
  auto add = [&](size_t c, const std::string& text) {
    const std::vector<double> w = WordWidths(p, text);
    // A text of one piece is that piece without its blanks at the end: it was measured so.
    widest[c] = std::max(widest[c], w.size() == 1 ? w[0] : InkWidth(p, text));
    words[c].insert(words[c].end(), w.begin(), w.end());
  };
  for (size_t c = 0; c < n && c < titles.size(); ++c) add(c, titles[c]);
  for (const std::vector<std::string>& row : rows)
    for (size_t c = 0; c < n && c < row.size(); ++c) add(c, row[c]);
  std::vector<double> spans;
  for (size_t c = 0; c < n; ++c) spans.push_back(std::max(0.0, span(c)));
  const std::vector<double> need = HeldWords(words, spans, out.right - x[0] - double(n - 1) * out.gap);
  // The furthest right each column may stand: with room for its words and those of the columns
  // after it; and, to move right of the texts before it, with the room its place gives its texts
  // too. The columns after it stand as far right as they may.
  std::vector<double> latest(n), roomy(n);
  double end = out.right;
  for (size_t c = n; c-- > 1;) {
    latest[c] = end - need[c];
    roomy[c] = end - std::max(need[c], std::min(widest[c], span(c)));
    end = latest[c] - out.gap;
  }
  // A column moves right of the texts before it where they then fit and it keeps its own room,
  // and right of the words before it always; left of its place as far as its words and the
  // columns after it need.
  for (size_t c = 1; c < n; ++c) {
    const double before = out.x[c - 1];
    const double texts = before + widest[c - 1] + out.gap;
    const double place = texts <= roomy[c] + kSlack ? std::max(x[c], texts) : x[c];
    out.x[c] = std::max(std::min(place, latest[c]), before + need[c - 1] + out.gap);
  }
  return out;
}

void PrintRow(PageRun& run, const Columns& columns, const std::vector<std::string>& row) {
  PrintCells(run, columns.Row(row));
}

void PrintRow(PageRun& run, const Columns& columns, const std::vector<std::string>& row, const CellTexts& lines) {
  PrintCells(run, columns.Row(row), lines);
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

void PrintPageHeader(PageRun& run, int kind, bool mode, const std::string& subtitle, const Columns* titles) {
  platform::Printer& p = run.printer;
  const model::OptionsRecord& o = run.env.prj.Options;
  auto trim = [](const auto& field) { return std::string(field.Trimmed()); };

  if (run.FirstPage) run.FirstPage = false;
  else p.NewPage();
  p.SetFontSize(8);
  p.SetX(0);
  p.SetY(-12);
  p.SetBold(true);
  p.SetUnderline(true);
  PrintCells(run, {{"VANTORIX domotic systems", 0, RightEdge(run), Cell::Center}});
  p.SetY(p.Y() + 2);
  p.SetBold(false);
  p.SetUnderline(false);

  // The installer's half stands right of the principal's as far as the line allows; a text
  // longer than its half continues below.
  auto halves = [&](double left, double right, const std::string& principal, const std::string& installer) {
    PrintRow(run, FitColumns(run, {left, right}, {{principal, installer}}), {principal, installer});
  };
  halves(0, 90, Msg(run, msg::PrincipalSite, ": ") + trim(o.PrincipalName),
         Msg(run, msg::Installer, ": ") + trim(o.InstallerName));
  halves(12, 97, Msg(run, msg::InterfaceAddress, ": ") + trim(o.PrincipalAddr1) + " " + trim(o.PrincipalAddr2),
         Msg(run, msg::InterfaceAddress, ": ") + trim(o.InstallerAddr1) + " " + trim(o.InstallerAddr2));
  const std::string page = Msg(run, msg::Page) + " " + std::to_string(p.Page());
  PrintCells(run, {{page, 0, RightEdge(run), Cell::Right}});
  // The file name and the date are the desktop's texts: they print in UTF-8, whole whatever
  // letters the page holds, and the program's texts beside them with them.
  auto inUtf8 = [&](const std::string& text) { return model::InUtf8(run.env, text); };
  p.SetUtf8(true);
  PrintLine(run, inUtf8(Msg(run, msg::Filename, ": ")) + run.env.prj.ProjectFile, 0, std::nullopt, WordBreak::Plain);
  const uint8_t type = run.env.prj.SystemType;
  const std::string systemName = type < run.env.tt.SystemName.size() ? run.env.tt.SystemName[type] : std::string();
  const std::string date = inUtf8(Msg(run, msg::Date, ": ")) + run.locale.LongDate(run.clock.Now());
  const double dateLeft = run.RightLimit - p.TextWidth(date);
  PrintCells(run, {{inUtf8(Msg(run, msg::System, ": ") + systemName), 0, dateLeft - kGutter},
                   {date, dateLeft, run.RightLimit, Cell::Right}});
  p.SetUtf8(false);

  p.SetBold(true);
  p.SetFontSize(16);
  p.SetY(p.Y() + 3);
  const double y0 = p.Y();
  const std::string title = SectionTitle(run, kind, mode, subtitle);
  if (!title.empty()) PrintCells(run, {{title, 0, run.RightLimit, Cell::Center}});
  p.Rectangle(-4, y0 - 1, run.RightLimit + 4, p.Y());

  p.SetX(0);
  p.SetBold(false);
  p.SetFontSize(12);
  p.SetY(p.Y() + 2);
  p.SetUnderline(true);
  const std::vector<std::string> texts = TitleTexts(run, kind, mode);
  if (!texts.empty()) PrintRow(run, titles ? *titles : TitleColumns(run, kind, mode), texts);
  p.SetUnderline(false);
  p.SetFontSize(11);
  p.SetX(0);
  p.SetY(p.Y() + 1);
}

std::vector<std::string> TitleTexts(const PageRun& run, int kind, bool mode) {
  std::vector<std::string> texts;
  for (const Column& c : ColumnTitles(kind, mode)) texts.push_back(Msg(run, c.msg));
  return texts;
}

std::vector<double> TitlePlaces(int kind, bool mode) {
  std::vector<double> x;
  for (const Column& c : ColumnTitles(kind, mode)) x.push_back(c.x);
  return x;
}

Columns TitleColumns(const PageRun& run, int kind, bool mode) {
  platform::Printer& p = run.printer;
  const double size = p.FontSize();
  p.SetFontSize(12);
  Columns columns = FitColumns(run, TitlePlaces(kind, mode), {}, TitleTexts(run, kind, mode));
  p.SetFontSize(size);
  return columns;
}

int CheckPageSpace(PageRun& run, int kind) {
  int factor = 1;
  switch (kind) {
    case fnc::GeneralMood: factor = 20; break;
    case fnc::LocalMood:
    case fnc::TimedLocalMood: factor = 12; break;
    case fnc::Message: factor = 3; break;
    case fnc::Timed:
    case fnc::Motor:
    case fnc::Fan:
    case fnc::Transparent: factor = 2; break;
    default: break;
  }
  return static_cast<int>(RoundEven(run.printer.TextHeight("Test") * factor));
}

}  // namespace print

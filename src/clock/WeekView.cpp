#include "clock/WeekView.h"

#include <cmath>
#include <vector>

#include "clock/ClkTexts.h"

namespace clk {
namespace {

// The repeated moments of one line that the shown week draws, from its reference moment on.
// Passes before the week are stepped through without counting against the limit of 250;
// minutes stop after 25 steps, minutes and hours after the week's first day. The drawing and
// the hit test walk alike, so a press finds only lines drawn where it lands.
class RepeatWalk {
 public:
  RepeatWalk(const ClkLine& line, const Moment& reference, const WeekView& view, const WeekContext& ctx)
      : line_(line), d_(reference), weekStart_(view.WeekStart), workday_(ctx.Workday) {}

  std::optional<Moment> Next() {
    const int unit = line_.RepeatUnit;
    while (pass_ <= kRepeatPasses) {
      if (!line_.DailyTable()) {
        if (!StepAdvances(unit, line_.RepeatCount)) return std::nullopt;
        if (unit == kMinutes && pass_ > kMinuteMarkers) return std::nullopt;
      }
      d_ = line_.DailyTable() ? AddDays(d_, 1) : StepRepeat(d_, unit, line_.RepeatCount, +1);
      int64_t m = DaysBetween(weekStart_, d_);
      if (m >= 7) return std::nullopt;
      if ((unit == kMinutes || unit == kHours) && m >= 1) return std::nullopt;
      if (m < 0) {
        SkipTowardsWeek();
        continue;
      }
      ++pass_;
      if (Hidden(d_)) continue;
      return d_;
    }
    return std::nullopt;
  }

 private:
  // Jumps over the steps that would still land before the week; they change nothing else.
  void SkipTowardsWeek() {
    int64_t len = line_.DailyTable() ? 86400 : StepLength(line_.RepeatUnit, line_.RepeatCount);
    if (len <= 0) return;
    int64_t gap = SecondsOf(weekStart_) - SecondsOf(d_) - 1;
    if (gap > 0) d_ = AddSeconds(d_, gap / len * len);
  }

  // The day filter of the workday and weekend tables and units.
  bool Hidden(const Moment& d) const {
    bool workday = model::IsWorkday(workday_, Weekday(d) - 1);
    if (line_.Table == kWorkdayTable || line_.RepeatUnit == kWorkdays) return !workday;
    if (line_.Table == kWeekendTable || line_.RepeatUnit == kWeekendDays) return workday;
    return false;
  }

  const ClkLine& line_;
  Moment d_;
  Moment weekStart_;
  std::array<uint8_t, 7> workday_;
  int pass_ = 1;
};

bool InWeek(const WeekView& view, const Moment& d) {
  int64_t diff = DaysBetween(view.WeekStart, d);
  return diff >= 0 && diff < 7;
}

// A marker refreshed takes the icon of its line's function as it is now; a free one keeps its own.
void Refresh(ClkMarker& m, const ClkLineTable& lines) {
  if (const int l = m.Line(); l >= 0) m.Icon = ClkIcon(lines[size_t(l)].ClkFnc);
  ++m.Refreshed;
}

// The marker placed last on a spot carries the number of visible markers there; each of them is
// refreshed.
void CountSpot(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, ClkMarker& placed) {
  int c = 0;
  auto visit = [&](ClkMarker& m) {
    if (m.Visible && m.Left == placed.Left && m.Top == placed.Top) {
      ++c;
      m.ClkCount = 0;
      Refresh(m, lines);
    }
  };
  for (int j = 0; j < ctx.MaxClocks && j < kClkLineCount; ++j) visit(view.Klok[size_t(j)]);
  for (ClkMarker& m : view.KlokR) visit(m);
  placed.ClkCount = c;
}

void Place(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, ClkMarker& m, double x, int weekday) {
  m.Left = x - 5;
  m.Top = view.Geo.RowY(weekday) - 25;
  m.Visible = true;
  CountSpot(view, lines, ctx, m);
}

// A free pool marker in element order; a new element when every one is in use.
size_t TakeFreeMarker(WeekView& view) {
  ++view.KlokRCount;
  for (size_t e = 1; e < view.KlokR.size(); ++e)
    if (view.KlokR[e].ClkIndex == -1) return e;
  view.KlokR.emplace_back();
  return view.KlokR.size() - 1;
}

bool Near(double a, double b, double reach) { return std::fabs(a - b) <= reach; }

}  // namespace

GridGeometry GridGeometry::ForSize(double w, double h) {
  GridGeometry g;
  g.GridTop = 40 * h / 504;
  g.DayHeight = 70 * h / 504;
  g.GridLeft = 20 * w / 520;
  g.HourWidth = 20 * w / 520;
  g.MinutesPerPixel = 1560 / w;
  return g;
}

int16_t ClkTimeX(const ClkLine& line, const GridGeometry& geo) {
  return int16_t(std::nearbyint(geo.TimeX(line.Hour, line.Minute)));
}

std::optional<DragPos> DragPosition(const GridGeometry& geo, double picWidth, double x, double y) {
  if (!(x > geo.GridLeft - 20 && x < picWidth + geo.GridLeft)) return std::nullopt;
  if (!(y > geo.GridTop - 25 && y < geo.GridTop + 6 * geo.DayHeight + 25)) return std::nullopt;
  DragPos p;
  p.q = int(std::nearbyint((x - geo.GridLeft) / (geo.HourWidth / 4)));
  p.q = p.q < 0 ? 0 : p.q > 96 ? 96 : p.q;
  p.d = int(std::nearbyint((y - geo.GridTop) / geo.DayHeight));
  return p;
}

WeekView::WeekView() : KlokR(1) {
  for (int i = 0; i < kClkLineCount; ++i) Klok[size_t(i)].ClkIndex = i;
  KlokR.reserve(1 + size_t(kClkLineCount) * kMinuteMarkers);
}

void PaintAClock(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, int i, int mouseSet) {
  if (i < 0 || i >= kClkLineCount || i >= ctx.MaxClocks) return;
  const ClkLine& line = lines[size_t(i)];
  // A line the hit test skips is not drawn either, also when it is repainted alone.
  if (!line.Used() || !view.Shows(line.Table)) return;

  Moment reference = ClkDate(line, ctx.Now);
  if (InWeek(view, reference)) {
    Place(view, lines, ctx, view.Klok[size_t(i)], ClkTimeX(line, view.Geo), Weekday(reference));
  }
  if (mouseSet != kPlaceAnew && mouseSet != kDragMove && mouseSet != kRepaintLine) return;

  // Elements, not pointers: the pool may grow while the line takes markers.
  const int tag = -2 - i;
  std::vector<size_t> own;  // the line's markers from before, reused in element order
  for (size_t e = 1; e < view.KlokR.size(); ++e)
    if (view.KlokR[e].ClkIndex == tag) own.push_back(e);
  const size_t reusable = mouseSet == kPlaceAnew ? 0 : own.size();
  size_t reused = 0;

  RepeatWalk walk(line, reference, view, ctx);
  while (std::optional<Moment> d = walk.Next()) {
    const size_t e = reused < reusable ? own[reused++] : TakeFreeMarker(view);
    ClkMarker& m = view.KlokR[e];
    m.ClkIndex = tag;
    Place(view, lines, ctx, m, view.Geo.TimeX(d->hour, d->minute), Weekday(*d));
  }
  for (size_t k = reused; k < own.size(); ++k) {
    ClkMarker& m = view.KlokR[own[k]];
    m.ClkIndex = -1;
    m.Visible = false;
    --view.KlokRCount;
  }
}

int CheckCoord(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, double x, double y) {
  view.SpotList.fill(0);
  int found = 0;
  for (int i = 0; i < ctx.MaxClocks && i < kClkLineCount; ++i) {
    const ClkLine& line = lines[size_t(i)];
    if (!line.Used() || !view.Shows(line.Table)) continue;
    auto hits = [&](const Moment& d, double dx) {
      return InWeek(view, d) && Near(y, view.Geo.RowY(Weekday(d)), 25) && Near(x, dx, 5);
    };
    Moment reference = ClkDate(line, ctx.Now);
    bool hit = hits(reference, ClkTimeX(line, view.Geo));
    RepeatWalk walk(line, reference, view, ctx);
    while (!hit) {
      std::optional<Moment> d = walk.Next();
      if (!d) break;
      hit = hits(*d, view.Geo.TimeX(d->hour, d->minute));
    }
    if (!hit) continue;
    view.SpotList[size_t(found++)] = int16_t(i + 1);
    if (found == kSpotListSize) break;
  }
  return found;
}

std::optional<std::pair<double, double>> DrawnPoint(const WeekView& view, int i) {
  if (i < 0 || i >= kClkLineCount) return std::nullopt;
  const ClkMarker* drawn = view.Klok[size_t(i)].Visible ? &view.Klok[size_t(i)] : nullptr;
  for (size_t e = 1; !drawn && e < view.KlokR.size(); ++e)
    if (view.KlokR[e].Visible && view.KlokR[e].ClkIndex == -2 - i) drawn = &view.KlokR[e];
  if (!drawn) return std::nullopt;
  return std::pair(drawn->Left + 5, drawn->Top + 25);
}

namespace {
template <typename F>
void ForEachDrawn(const WeekView& view, F&& f) {
  for (const ClkMarker& m : view.Klok)
    if (m.Visible) f(m);
  for (const ClkMarker& m : view.KlokR)
    if (m.Visible && m.Line() >= 0) f(m);
}
MarkerStop StopOf(const ClkMarker& m) { return {m.Top, m.Left, m.Line()}; }
}  // namespace

std::optional<MarkerStop> StepStop(const WeekView& view, const std::optional<MarkerStop>& from, bool forward) {
  std::optional<MarkerStop> best;
  ForEachDrawn(view, [&](const ClkMarker& m) {
    const MarkerStop s = StopOf(m);
    if (from && (forward ? !(*from < s) : !(s < *from))) return;
    if (!best || (forward ? s < *best : *best < s)) best = s;
  });
  return best;
}

std::optional<MarkerStop> StopNear(const WeekView& view, int i, double x, double y) {
  std::optional<MarkerStop> best;
  double bestDistance = 0;
  ForEachDrawn(view, [&](const ClkMarker& m) {
    if (m.Line() != i) return;
    const double dx = m.Left + 5 - x, dy = m.Top + 25 - y, distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = StopOf(m);
      bestDistance = distance;
    }
  });
  return best;
}

void ShowWeek(WeekView& view, ClkLineTable& lines, const WeekContext& ctx, int weeksAhead) {
  CheckDates(lines, ctx.MaxClocks, ctx.Now);
  view.WeekStart = AddWeeks(MondayOf(ctx.Now), weeksAhead);
  for (ClkMarker& m : view.Klok) m.Visible = false;
  for (ClkMarker& m : view.KlokR) {
    m.Visible = false;
    m.ClkIndex = -1;
  }
  view.KlokRCount = 0;
  // A line that is not drawn is passed over by PaintAClock itself.
  for (int i = 0; i < ctx.MaxClocks && i < kClkLineCount; ++i) PaintAClock(view, lines, ctx, i, kPlaceAnew);
}

}  // namespace clk

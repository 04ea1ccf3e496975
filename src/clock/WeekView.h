#pragma once
// Where the clock lines fall in the shown week: the markers of every occurrence, the hit test
// of a point, and the week change that rebuilds them. Plain data that the calendar window
// draws; positions are pixels of the grid picture.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "clock/ClkDates.h"
#include "clock/ClkLine.h"
#include "model/Project.h"

namespace clk {

struct GridGeometry {
  double GridTop = 40;         // y of Monday's row line
  double DayHeight = 70;       // distance between two row lines
  double GridLeft = 20;        // x of 00:00
  double HourWidth = 20;       // width of one hour
  double MinutesPerPixel = 3;  // minutes per pixel of x

  // The design geometry (a grid of 520 x 504) rescaled to a grid of w x h.
  static GridGeometry ForSize(double w, double h);
  // y of day row `weekday` (Monday 1).
  double RowY(int weekday) const { return GridTop + (weekday - 1) * DayHeight; }
  // x of a time of day, unrounded.
  double TimeX(int hour, int minute) const { return GridLeft + hour * HourWidth + minute / MinutesPerPixel; }
};

// x of the line's time, rounded to the nearest pixel (halves to even).
int16_t ClkTimeX(const ClkLine& line, const GridGeometry& geo);

// The drag position of a mouse point, or nullopt when the point lies outside the area that a
// drag accepts. `picWidth`: width of the grid picture.
std::optional<DragPos> DragPosition(const GridGeometry& geo, double picWidth, double x, double y);

// One marker on the grid, 11 x 51 pixels. Its point (5, 25) lies on the occurrence's point.
struct ClkMarker {
  static constexpr int kWidth = 11;
  static constexpr int kHeight = 51;

  double Left = 0;
  double Top = 0;
  bool Visible = false;
  int ClkIndex = -1;       // single marker i: i; repeat marker of line i: -2 - i; free repeat marker: -1
  int ClkCount = 0;        // the marker placed last on a spot: how many markers are there
  int Icon = 0;            // the clock icon of its line's function when it was last refreshed; 0 none yet
  unsigned Refreshed = 0;  // rises each time the marker is placed or its spot counted: redraw it

  // The line shown, -1 for a free marker.
  int Line() const {
    if (ClkIndex >= 0 && ClkIndex < kClkLineCount) return ClkIndex;
    if (ClkIndex <= -2 && -2 - ClkIndex < kClkLineCount) return -2 - ClkIndex;
    return -1;
  }
};

inline constexpr int kRepeatPasses = 250;
inline constexpr int kMinuteMarkers = 25;
inline constexpr int kSpotListSize = kClkLineCount;  // every line at a spot

// What the calendar reads of the project at the moment of a call.
struct WeekContext {
  int MaxClocks = 0;
  std::array<uint8_t, 7> Workday{};  // Monday first, read through model::IsWorkday
  Moment Now;

  static WeekContext Of(const model::Project& prj, const Moment& now) {
    return {prj.Limits.MaxClocks, prj.Options.Workday, now};
  }
};

struct WeekView {
  WeekView();

  GridGeometry Geo;
  Moment WeekStart;                                                           // Monday 00:00 of the shown week
  std::array<bool, kClkTableCount> TableShown{true, true, true, true, true};  // toolbar filters
  std::array<ClkMarker, kClkLineCount> Klok;                                  // single markers, one per line
  // Repeat markers: element 0 stays free, the pool is 1.. and grows with the moments of the
  // week, so every line shows all of them (at most 25 each: minutes show 25, hours one day).
  std::vector<ClkMarker> KlokR;
  int KlokRCount = 0;                             // pool markers in use
  std::array<int16_t, kSpotListSize> SpotList{};  // lines (index + 1) at the last tested point

  // The filter of a clock table; a table outside 0..4 is never shown.
  bool Shows(int table) const { return table >= 0 && table < kClkTableCount && TableShown[size_t(table)]; }
};

// Modes of PaintAClock.
inline constexpr int kPlaceAnew = 0;  // the caller freed the pool
inline constexpr int kDragMove = 1;
inline constexpr int kRepaintLine = 2;

// Places (or moves) the markers of line i. Modes 0, 1 and 2 also place its repeat markers;
// any other mode the single marker only. A line of a table the filters hide gets none.
void PaintAClock(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, int i, int mouseSet);

// The lines with a marker drawn at point (x, y), every one, in line order; fills SpotList,
// returns the count.
int CheckCoord(WeekView& view, const ClkLineTable& lines, const WeekContext& ctx, double x, double y);

// The point (its marker's tip) of the first marker of line i drawn in the shown week: its own
// marker, else its first repeat marker; nullopt when the week draws none.
std::optional<std::pair<double, double>> DrawnPoint(const WeekView& view, int i);

// Where the keys stand among the markers drawn: a marker's place and its line. Ordered as the
// week runs: by day, then by time, and the lines of one spot in line order.
struct MarkerStop {
  double Top = 0;
  double Left = 0;
  int Line = -1;
  auto operator<=>(const MarkerStop&) const = default;
};

// The drawn marker after `from` (forward) or before it in that order; without `from` the first
// or the last one. nullopt when there is none.
std::optional<MarkerStop> StepStop(const WeekView& view, const std::optional<MarkerStop>& from, bool forward);
// The drawn marker of line i nearest to point (x, y), nullopt when the week draws none of it.
std::optional<MarkerStop> StopNear(const WeekView& view, int i, double x, double y);

// The week change: normalises the dates (CheckDates), shows the week `weeksAhead` weeks after
// the current one, frees every marker and places the markers of every shown line anew.
void ShowWeek(WeekView& view, ClkLineTable& lines, const WeekContext& ctx, int weeksAhead);

}  // namespace clk

#include "clock/ClkImage.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/StdBoxes.h"

namespace clk {
namespace {

// The level as the table holds it: a percentage for dimmers, and 1 standing for 255.
int LevelByte(const model::FncRef& f) {
  if (f.Fnc == model::fnc::Dimming) return model::LevelToPercent(f.Lvl);
  return f.Lvl == 255 ? 1 : f.Lvl;
}

int16_t LevelFromByte(int16_t fnc, uint8_t b) {
  if (fnc == model::fnc::Dimming) return model::PercentToLevel(b);
  return b == 1 ? 255 : b;
}

int TableSize(const model::Env& env) {
  int n = env.prj.Limits.MaxClocks;
  return n < 0 ? 0 : n > kClkLineCount ? kClkLineCount : n;
}

bool IsByte(int v) { return v >= 0 && v <= 255; }

bool Sendable(const ClkLine& l) {
  return IsByte(l.ClkFnc.Fnc) && IsByte(l.ClkFnc.Load) && IsByte(l.ClkFnc.Opt) && IsByte(LevelByte(l.ClkFnc)) &&
         l.Table < kClkTableCount;
}

// Dates of used lines brought to the present: workday and weekend lines to yesterday, repeating
// lines to their last occurrence at or before now, past one-time lines freed.
void NormaliseDates(ClkLineTable& lines, int n, const Moment& now) {
  for (int i = 0; i < n; ++i) {
    ClkLine& line = lines[size_t(i)];
    if (!line.Used()) continue;
    if (line.DailyTable()) {
      SetClkDate(line, AddDays(now, -1));
      continue;
    }
    Moment d = ClkDate(line, now);
    if (line.RepeatUnit < kMinutes || line.RepeatUnit > kWeekendDays) {
      if (Earlier(d, now)) line.ClkFnc.Fnc = 0;
      SetClkDate(line, d);
      continue;
    }
    // The forward pass writes only the date, so minute and hour lines come back from their own
    // time of day.
    SetClkDate(line, StepForwardTo(d, line.RepeatUnit, line.RepeatCount, now));
    SetClkDate(line, StepBackTo(ClkDate(line, now), line.RepeatUnit, line.RepeatCount, now));
  }
}

// Each clock table's used lines in one chain; a line goes in front of the first chained line
// whose date DatesDiffer calls later, else at the end.
void BuildChains(ClkLineTable& lines, int n, const Moment& now) {
  for (int j = 0; j < n; ++j) {
    lines[size_t(j)].NextLink = kNotChained;
    lines[size_t(j)].ChainHead = kChainEnd;
  }
  for (int t = 0; t < kClkTableCount; ++t) lines[size_t(t)].ChainHead = kChainEnd;
  for (int j = 0; j < n; ++j) {
    ClkLine& line = lines[size_t(j)];
    if (!line.Used() || line.Table >= kClkTableCount) continue;
    uint8_t& head = lines[line.Table].ChainHead;
    Moment date = ClkDate(line, now);
    int prev = -1;
    int cur = head;
    while (cur < n && DatesDiffer(date, ClkDate(lines, cur, now)) != 1) {
      prev = cur;
      cur = lines[size_t(cur)].NextLink;
    }
    if (cur >= n) cur = kChainEnd;
    (prev >= 0 ? lines[size_t(prev)].NextLink : head) = uint8_t(j);
    line.NextLink = uint8_t(cur);
  }
}

// Line j (from 0) added to a message's list of line numbers, as the user counts them.
void AddLineNumber(std::string& list, size_t j) { list += (list.empty() ? " " : ", ") + std::to_string(j + 1); }

}  // namespace

std::optional<std::vector<uint8_t>> BuildClkImage(model::Env& env, ClkLineTable& lines,
                                                  const platform::WallClock& clock, bool timeSet) {
  const int n = TableSize(env);
  const Moment now = clock.Now();
  // Only the lines that go are looked at: a one-time line whose moment has passed is freed, and
  // no week shows it any more.
  ClkLineTable normalised = lines;
  NormaliseDates(normalised, n, now);
  std::string refused;
  for (int j = 0; j < n; ++j) {
    const ClkLine& line = normalised[size_t(j)];
    if (line.Used() && !Sendable(line)) AddLineNumber(refused, size_t(j));
  }
  if (!refused.empty()) {
    model::MsgBox(env, model::GetMsg(env, msg::ClockLinesHoldValuesTheUnitCannotStore) + refused, platform::Buttons::OK,
                  platform::Icon::Exclamation);
    return std::nullopt;
  }
  lines = normalised;
  BuildChains(lines, n, now);

  const size_t N = size_t(n);
  std::vector<uint8_t> image(ClkImageLength(n), 0);
  for (size_t j = 0; j < N; ++j) {
    const ClkLine& l = lines[j];
    uint8_t* rec = &image[7 * j];
    rec[0] = l.Hour;
    rec[1] = l.Minute;
    rec[2] = l.Day;
    rec[3] = l.Month;
    rec[5] = l.Year;
    rec[6] = l.Table;
    // Free lines go as free whatever their old values; their other bytes as they are.
    image[7 * N + j] = l.RepeatUnit;
    image[8 * N + j] = l.RepeatCount;
    image[9 * N + j] = l.Used() ? uint8_t(l.ClkFnc.Fnc) : 0;
    image[10 * N + j] = uint8_t(l.ClkFnc.Load);
    image[11 * N + j] = uint8_t(l.ClkFnc.Opt);
    image[12 * N + j] = uint8_t(LevelByte(l.ClkFnc));
    image[13 * N + j] = l.NextLink;
  }
  for (size_t t = 0; t < kClkTableCount; ++t) image[14 * N + t] = lines[t].ChainHead;
  if (timeSet) {
    uint8_t* tb = &image[14 * N + 5];
    tb[0] = uint8_t(now.hour);
    tb[1] = uint8_t(now.minute);
    tb[2] = uint8_t(now.day);
    tb[3] = uint8_t(now.month);
    tb[4] = uint8_t(now.second);
    tb[5] = uint8_t(now.year % 100);
    tb[6] = uint8_t(Weekday(now));
  }
  return image;
}

namespace {

// What a line read from outside the program may keep of itself.
enum class Checked { Kept, LeftOut, Once, Daily };

Checked CheckLineRead(ClkLine& l, const Moment& now) {
  const auto& known = model::kClockLineFunctions;
  const bool function = std::find(std::begin(known), std::end(known), l.ClkFnc.Fnc) != std::end(known);
  const bool time = l.Hour <= 23 && l.Minute <= 59;
  const bool date = l.DailyTable() || LineMoment(l, now.year);
  if (!function || l.Table >= kClkTableCount || !time || !date) {
    l.ClkFnc.Fnc = model::fnc::None;
    return Checked::LeftOut;
  }
  if (l.RepeatUnit <= kWeekendDays) return Checked::Kept;
  // The workday and weekend tables go every day of their own whatever the unit says: the unit
  // becomes the one New gives them, and nothing else changes.
  l.RepeatUnit = l.DailyTable() ? kDays : kOnce;
  return l.DailyTable() ? Checked::Daily : Checked::Once;
}

// A table the unit sends leaves its trailing zeros out, down to the last chain head that is not
// line 0 (line 0 heads one chain at most): a table of n lines is 14n + 4 to 14n + 12 bytes long,
// or empty where the unit holds none.
bool OfThisLength(size_t received, int n) {
  return received == 0 || (received + 8 >= ClkImageLength(n) && received <= ClkImageLength(n));
}

}  // namespace

void CheckLinesRead(model::Env& env, ClkLineTable& lines, const Moment& now, int count) {
  std::string leftOut, once, daily;
  for (size_t j = 0; j < size_t(std::clamp(count, 0, kClkLineCount)); ++j) {
    if (!lines[j].Used()) continue;
    switch (CheckLineRead(lines[j], now)) {
      case Checked::Kept: break;
      case Checked::LeftOut: AddLineNumber(leftOut, j); break;
      case Checked::Once: AddLineNumber(once, j); break;
      case Checked::Daily: AddLineNumber(daily, j); break;
    }
  }
  std::string text;
  for (const auto& [list, id] :
       {std::pair{&leftOut, msg::ClockLinesLeftOut}, std::pair{&once, msg::ClockLinesNowOccurOnce},
        std::pair{&daily, msg::ClockLinesOfTheDailyTablesNowRepeatByDays}})
    if (!list->empty()) text += (text.empty() ? "" : model::kBoxBreak) + model::GetMsg(env, id) + *list;
  if (!text.empty()) model::MsgBox(env, text, platform::Buttons::OK, platform::Icon::Exclamation);
}

bool ReadClkImage(model::Env& env, ClkLineTable& lines, std::span<const uint8_t> received, const Moment& now) {
  const int n = TableSize(env);
  if (!OfThisLength(received.size(), n)) {
    model::MsgBox(env,
                  model::FillIn(model::GetMsg(env, msg::TheClockTableReceivedIsNotThisUnitsLength),
                                {std::to_string(received.size()), std::to_string(ClkImageLength(n))}),
                  platform::Buttons::OK, platform::Icon::Exclamation);
    return false;
  }
  const size_t N = size_t(n);
  auto at = [&](size_t p) -> uint8_t { return p < received.size() ? received[p] : 0; };
  for (size_t j = 0; j < N; ++j) {
    ClkLine& l = lines[j];
    l.Hour = at(7 * j);
    l.Minute = at(7 * j + 1);
    l.Day = at(7 * j + 2);
    l.Month = at(7 * j + 3);
    l.Year = at(7 * j + 5);
    l.Table = at(7 * j + 6);
    l.RepeatUnit = at(7 * N + j);
    l.RepeatCount = at(8 * N + j);
    l.ClkFnc.Fnc = at(9 * N + j);
    l.ClkFnc.Load = at(10 * N + j);
    l.ClkFnc.Opt = at(11 * N + j);
    l.ClkFnc.Lvl = LevelFromByte(l.ClkFnc.Fnc, at(12 * N + j));
    l.NextLink = at(13 * N + j);
  }
  for (size_t t = 0; t < kClkTableCount; ++t) lines[t].ChainHead = at(14 * N + t);
  CheckLinesRead(env, lines, now, n);
  return true;
}

}  // namespace clk

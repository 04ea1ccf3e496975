/*
 * Writes and reads clock lines in the clock file's 20-byte little-endian layout, turns a line's
 * date and time fields into a Moment and back, and moves a moment by a line's repeat rule.
 * DecodeClkLine reads the same head as DecodeClkLineHead, so every file version shares the first 8
 * bytes. StepTo under StepForwardTo and StepBackTo uses StepLength for units of fixed length and
 * StepRepeat month by month for months.
 */
#include "clock/ClkLine.h"

#include "platform/DateText.h"

namespace clk {

// 8 single bytes, five 16-bit values and two link bytes make the 20 bytes of kClkLineSize; Minute
// comes before Hour here, the reverse of the unit's table.
void EncodeClkLine(const ClkLine& l, model::ByteWriter& out) {
  for (uint8_t b : {l.Minute, l.Hour, l.Day, l.Month, l.Year, l.Table, l.RepeatUnit, l.RepeatCount}) out.U8(b);
  for (int16_t v : {l.ClkFnc.Fnc, l.ClkFnc.Opt, l.ClkFnc.Load, l.ClkFnc.Lvl, l.ClkFnc.Delay}) out.I16(v);
  out.U8(l.NextLink);
  out.U8(l.ChainHead);
}

void DecodeClkLineHead(model::ByteReader& in, ClkLine& l) {
  for (uint8_t* b : {&l.Minute, &l.Hour, &l.Day, &l.Month, &l.Year, &l.Table, &l.RepeatUnit, &l.RepeatCount})
    *b = in.U8();
}

ClkLine DecodeClkLine(model::ByteReader& in) {
  ClkLine l;
  DecodeClkLineHead(in, l);
  // Opt is read before Load, in the order EncodeClkLine writes them.
  for (int16_t* v : {&l.ClkFnc.Fnc, &l.ClkFnc.Opt, &l.ClkFnc.Load, &l.ClkFnc.Lvl, &l.ClkFnc.Delay}) *v = in.I16();
  l.NextLink = in.U8();
  l.ChainHead = in.U8();
  return l;
}

std::optional<Moment> LineMoment(const ClkLine& line, int currentYear) {
  // Year holds the year modulo 100, so a larger value is refused before it reaches ResolveYear.
  if (line.Year > 99) return std::nullopt;
  Moment t{platform::ResolveYear(line.Year, currentYear), line.Month, line.Day, line.Hour, line.Minute, 0};
  return IsValidMoment(t) ? std::optional(t) : std::nullopt;
}

Moment ClkDate(const ClkLine& line, const Moment& now) { return LineMoment(line, now.year).value_or(now); }

Moment ClkDate(const ClkLineTable& lines, int i, const Moment& now) {
  if (i < 0 || i >= kClkLineCount) return now;
  return ClkDate(lines[size_t(i)], now);
}

void SetClkDate(ClkLine& line, const Moment& t) {
  line.Day = uint8_t(t.day);
  line.Month = uint8_t(t.month);
  // The second modulo keeps negative years in 0..99: year -5 gives -5 % 100 = -5, then 95 % 100 =
  // 95.
  line.Year = uint8_t(((t.year % 100) + 100) % 100);
}

int16_t DatesDiffer(const Moment& a, const Moment& b) { return SameMoment(a, b) ? 0 : -1; }

bool StepAdvances(int unit, int count) { return unit >= kMinutes && unit <= kWeekendDays && count > 0; }

int64_t StepLength(int unit, int count) {
  if (count <= 0) return 0;
  switch (unit) {
    case kMinutes: return int64_t(count) * 60;
    case kHours: return int64_t(count) * 3600;
    case kDays:
    case kWorkdays:
    case kWeekendDays: return int64_t(count) * 86400;
    case kWeeks: return int64_t(count) * 7 * 86400;
    default: return 0;
  }
}

Moment StepRepeat(const Moment& t, int unit, int count, int direction) {
  if (!StepAdvances(unit, count)) return t;
  if (unit == kMonths) return AddMonths(t, int64_t(count) * direction);
  return AddSeconds(t, StepLength(unit, count) * direction);
}

namespace {
// Whole steps in `direction` while t lies short of `limit` (before it going forward, after it
// going back).
Moment StepTo(const Moment& t, int unit, int count, const Moment& limit, int direction) {
  if (!StepAdvances(unit, count)) return t;
  if (unit != kMonths) {
    int64_t gap = (SecondsOf(limit) - SecondsOf(t)) * direction;
    if (gap <= 0) return t;
    int64_t len = StepLength(unit, count);
    // Rounds the gap up to whole steps, so the result lands at or past the limit: a gap of 150 s
    // in 60 s steps gives (150 + 59) / 60 = 3 steps, 180 s.
    return AddSeconds(t, (gap + len - 1) / len * len * direction);
  }
  Moment d = t;
  while ((SecondsOf(limit) - SecondsOf(d)) * direction > 0) d = StepRepeat(d, unit, count, direction);
  return d;
}
}  // namespace

Moment StepForwardTo(const Moment& t, int unit, int count, const Moment& limit) {
  return StepTo(t, unit, count, limit, +1);
}

Moment StepBackTo(const Moment& t, int unit, int count, const Moment& limit) {
  return StepTo(t, unit, count, limit, -1);
}

Moment SundayBeforeWeek(const Moment& now) { return AddDays(now, -Weekday(now)); }

}  // namespace clk

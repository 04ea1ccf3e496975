#include "clock/ClkLine.h"

namespace clk {
namespace {

void PutI16(uint8_t* p, int16_t v) {
  p[0] = uint8_t(uint16_t(v) & 0xff);
  p[1] = uint8_t(uint16_t(v) >> 8);
}
int16_t GetI16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

}  // namespace

void EncodeClkLine(const ClkLine& l, uint8_t* out) {
  out[0] = l.Minute;
  out[1] = l.Hour;
  out[2] = l.Day;
  out[3] = l.Month;
  out[4] = l.Year;
  out[5] = l.Table;
  out[6] = l.RepeatUnit;
  out[7] = l.RepeatCount;
  PutI16(out + 8, l.ClkFnc.Fnc);
  PutI16(out + 10, l.ClkFnc.Opt);
  PutI16(out + 12, l.ClkFnc.Load);
  PutI16(out + 14, l.ClkFnc.Lvl);
  PutI16(out + 16, l.ClkFnc.Delay);
  out[18] = l.NextLink;
  out[19] = l.ChainHead;
}

void DecodeClkLineHead(const uint8_t* in, ClkLine& l) {
  l.Minute = in[0];
  l.Hour = in[1];
  l.Day = in[2];
  l.Month = in[3];
  l.Year = in[4];
  l.Table = in[5];
  l.RepeatUnit = in[6];
  l.RepeatCount = in[7];
}

ClkLine DecodeClkLine(const uint8_t* in) {
  ClkLine l;
  DecodeClkLineHead(in, l);
  l.ClkFnc.Fnc = GetI16(in + 8);
  l.ClkFnc.Opt = GetI16(in + 10);
  l.ClkFnc.Load = GetI16(in + 12);
  l.ClkFnc.Lvl = GetI16(in + 14);
  l.ClkFnc.Delay = GetI16(in + 16);
  l.NextLink = in[18];
  l.ChainHead = in[19];
  return l;
}

int ResolveYear(int twoDigits, int currentYear) {
  int low = currentYear - 50;
  return low + ((twoDigits - low) % 100 + 100) % 100;
}

Moment ClkDate(const ClkLine& line, const Moment& now) {
  if (line.Year > 99) return now;
  Moment t{ResolveYear(line.Year, now.year), line.Month, line.Day, line.Hour, line.Minute, 0};
  return IsValidMoment(t) ? t : now;
}

Moment ClkDate(const ClkLineTable& lines, int i, const Moment& now) {
  if (i < 0 || i >= kClkLineCount) return now;
  return ClkDate(lines[size_t(i)], now);
}

void SetClkDate(ClkLine& line, const Moment& t) {
  line.Day = uint8_t(t.day);
  line.Month = uint8_t(t.month);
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

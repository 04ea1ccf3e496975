#pragma once
// The clock lines: one timed action each (time, reference date, clock table, repeat rule and
// the function to execute), 100 of them for the whole clock program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "clock/ClkDateTime.h"
#include "model/Bytes.h"
#include "model/FncRef.h"

namespace clk {

inline constexpr int kClkLineCount = 100;
inline constexpr size_t kClkLineSize = 20;  // bytes of a line in the clock file

// Clock tables.
enum ClkTableNo : uint8_t {
  kContinueTable = 0,
  kWorkdayTable = 1,
  kWeekendTable = 2,
  kSimulationTable = 3,
  kSpecialTable = 4
};
inline constexpr int kClkTableCount = 5;
// Repeat units.
enum ClkRepeatUnit : uint8_t {
  kOnce = 0,
  kMinutes = 1,
  kHours = 2,
  kDays = 3,
  kWeeks = 4,
  kMonths = 5,
  kWorkdays = 6,
  kWeekendDays = 7
};

struct ClkLine {
  uint8_t Minute = 0;
  uint8_t Hour = 0;
  uint8_t Day = 0;  // reference date
  uint8_t Month = 0;
  uint8_t Year = 0;   // year modulo 100
  uint8_t Table = 0;  // ClkTableNo
  uint8_t RepeatUnit = 0;
  uint8_t RepeatCount = 0;
  model::FncRef ClkFnc;   // Fnc 0: the line is free
  uint8_t NextLink = 0;   // set by the clock-table builder
  uint8_t ChainHead = 0;  // in line t (t = 0..4): the head of clock table t's chain

  bool Used() const { return ClkFnc.Fnc > 0; }
  // The workday and weekend tables repeat every day whatever the unit says.
  bool DailyTable() const { return Table == kWorkdayTable || Table == kWeekendTable; }
  bool operator==(const ClkLine&) const = default;
};

using ClkLineTable = std::array<ClkLine, kClkLineCount>;

// A line as the clock file holds it: kClkLineSize bytes, little-endian.
void EncodeClkLine(const ClkLine& line, model::ByteWriter& out);
ClkLine DecodeClkLine(model::ByteReader& in);
// The first 8 bytes (time, date, table, repeat rule), laid out alike in every file version.
void DecodeClkLineHead(model::ByteReader& in, ClkLine& line);

// The version of the clock files this program writes, and so of the lines made anew.
inline constexpr uint8_t kClkFileVersion = 2;

// The program-wide clock-line state.
struct ClockState {
  ClkLineTable ClkLines{};
  std::string ClkFileName;                   // path or bare name of the clock file; shown in the caption
  uint8_t ClkFileVersion = kClkFileVersion;  // the current one after New or Save, the file's after Open
  bool ClkModified = false;
  // ClkFileName was derived from the project file and has never been saved to: the first
  // Save asks where to put it.
  bool ClkNameDerived = false;
  // Set by the window: repaint the week and drop the selection after the lines were cleared.
  std::function<void()> AfterClear;
};

// The moment a line's fields form, Day.Month.Year at Hour:Minute:00 with the two-digit year
// nearest to `currentYear` (platform::ResolveYear); nullopt when they form no real date and time.
std::optional<Moment> LineMoment(const ClkLine& line, int currentYear);
// The moment of a line. Fields that form no valid moment, or an index outside 0..99, give `now`.
Moment ClkDate(const ClkLine& line, const Moment& now);
Moment ClkDate(const ClkLineTable& lines, int i, const Moment& now);
// Day, Month and Year (modulo 100) of the line from t; the time of day stays.
void SetClkDate(ClkLine& line, const Moment& t);

// 0 for equal moments, -1 for any two different ones: the chain builder links a line in front
// of one that compares 1, so every line goes to the end of its chain.
int16_t DatesDiffer(const Moment& a, const Moment& b);

// One repeat step of `count` units, forward (+1) or back (-1). Units outside 1..7 and a
// count of 0 do not advance: the moment comes back unchanged.
bool StepAdvances(int unit, int count);
// Seconds of one step of a unit of fixed length; 0 for months and for steps that do not advance.
int64_t StepLength(int unit, int count);
Moment StepRepeat(const Moment& t, int unit, int count, int direction);
// Whole steps forward while t is earlier than `limit`, back while t is later than `limit`.
// Fixed-length units jump in one go, so a line dated years back costs no more than one dated
// yesterday.
Moment StepForwardTo(const Moment& t, int unit, int count, const Moment& limit);
Moment StepBackTo(const Moment& t, int unit, int count, const Moment& limit);

// The Sunday before the Monday of now's week: the reference date of workday and weekend lines.
Moment SundayBeforeWeek(const Moment& now);

}  // namespace clk

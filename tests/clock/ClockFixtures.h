#pragma once
// Small builders for the clock tests: moments written as text, clock lines in one call, and an
// environment with the few message texts the clock core shows.
#include <cstdio>
#include <string>

#include "clock/ClkLine.h"
#include "model/Env.h"
#include "model/Messages.h"

namespace clocktest {

inline clk::Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s}; }

inline std::string Str(const clk::Moment& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

// A used line (function 1, item 3, level 255) of `table` at `when`, repeating every `count` `unit`.
inline clk::ClkLine Line(int table, int unit, int count, const clk::Moment& when, int16_t fnc = 1) {
  clk::ClkLine l;
  l.Table = uint8_t(table);
  l.RepeatUnit = uint8_t(unit);
  l.RepeatCount = uint8_t(count);
  clk::SetClkDate(l, when);
  l.Hour = uint8_t(when.hour);
  l.Minute = uint8_t(when.minute);
  l.ClkFnc = {fnc, 0, 3, 255, 0};
  return l;
}

inline const model::MessageCatalog& Catalog() {
  static const model::MessageCatalog c = model::MessageCatalog::FromFiles(
      {"957\tFile is from an earlier TRAMELO version and will be converted!\n"
       "958\t(The file will no longer be usable by earlier TRAMELO version!)\n"
       "1100\tNO QZB Clock file!\n"
       "1352\tThere is not enough memory to open the file:\n"
       "1353\tThere is not enough memory to save the file:\n"
       "1704\tRead error in CLOCK File\n"
       "1460\tClock lines with values the central unit cannot hold:\n"
       "1461\tThe clock table received: %1 %2\n"
       "1462\tLeft out:\n"
       "1463\tNow once:\n"
       "1464\tNow by days:\n"
       "1800\tIt is a folder, a device or a pipe, not a file.\n"
       "1802\tIt is larger than a file of its kind can be.\n"
       "1803\tBytes after the end of the clock file were left out; saving writes the file without them.\n"
       "1808\tThe file is read-only.\n"
       "1810\tThe file was left as it was.\n"},
      model::Program::Clock);
  return c;
}

inline model::Env ClockEnv(platform::Ui* ui) {
  model::Env env;
  env.program = model::Program::Clock;
  env.messages = &Catalog();
  env.ui = ui;
  return env;
}

}  // namespace clocktest

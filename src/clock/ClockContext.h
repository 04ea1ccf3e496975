#pragma once
// The clock program's state for its whole run: the environment with the project it read, the
// clock lines, the "TimeSet" setting, and the platform services its windows use.
#include <cstdint>
#include <string>

#include "clock/ClkLine.h"
#include "model/Env.h"
#include "platform/FileDialogs.h"
#include "platform/Locale.h"
#include "platform/WorkingDir.h"

namespace clk {

struct ClockContext {
  model::Env env;
  ClockState state;
  uint8_t TimeSet = 0;  // send the PC's date and time with the clock lines
  std::string settingsPath;
  platform::FileDialogs* dialogs = nullptr;
  platform::WorkingDir* wd = nullptr;
  const platform::WallClock* clock = nullptr;  // nullptr: the system's

  // The clock in use: `clock`, else the system's.
  const platform::WallClock& Clock() const;
  Moment Now() const { return Clock().Now(); }
};

}  // namespace clk

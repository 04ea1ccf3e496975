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
  bool settingsNotStoredSaid = false;          // the settings could not be stored, and the user was told

  // The clock in use: `clock`, else the system's.
  const platform::WallClock& Clock() const;
  Moment Now() const { return Clock().Now(); }
};

// Writes both settings sections, where the program changed a setting (its transfer dialog, a
// project read) and at its close: the later change made in either program is the later write.
// The first time in a run that they cannot be stored, it says so.
void StoreClockSettings(ClockContext& ctx);

}  // namespace clk

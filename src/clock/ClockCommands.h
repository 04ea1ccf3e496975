#pragma once
// The clock program's commands on its files and settings, apart from the window: the section
// "Clock" of the settings, New, Open clock file, Read project file, Save, Save As and the
// closing question. The window hands a small view for what they redraw.
#include <cstdint>
#include <string>
#include <vector>

#include "clock/ClkLine.h"
#include "model/Env.h"
#include "platform/FileDialogs.h"
#include "platform/Locale.h"
#include "platform/SettingsKeys.h"
#include "ui/HeldFile.h"

namespace clk {

inline constexpr const char* kClockSection = "Clock";

// "VUVFile" and "TimeSet" of the section "Clock". A missing key leaves the value as it was; a
// "TimeSet" that is no number or lies outside 0..255 keeps the value it had. `held` takes both
// values as read.
void ReadClkSettings(const std::string& path, std::string& projectFile, uint8_t& timeSet, platform::HeldKeys& held);
// The section's two keys as the program writes them.
std::vector<platform::SettingsKey> ClkSettingsKeys(const std::string& projectFile, uint8_t timeSet);
// Writes those of both keys that changed since `held` took them (platform::WriteChangedKeys);
// the rest of the file stays, and a file that cannot be used is not written. Returns false when
// the file could not be written.
bool WriteClkSettings(const std::string& path, const std::string& projectFile, uint8_t timeSet,
                      platform::HeldKeys& held);

// Reads the project file at `path` as the clock program needs it: what it shows (the names, rooms,
// options and model), not the touch-screen records, which it never shows, nor saves.
// `quietWhenMissing`: a file that is not there is passed over without a word.
bool OpenClockProject(model::Env& env, const std::string& path, bool quietWhenMissing = false);

// What the commands redraw of the main window.
class ClockView {
 public:
  virtual ~ClockView() = default;
  virtual void RepaintWeek() = 0;   // the week change: the markers placed anew
  virtual void DrawDayBands() = 0;  // the workday and weekend bands of the project
  // A project was read: its language becomes the program's, so every text is set anew.
  virtual void ShowProjectTexts() = 0;
};

class ClockCommands {
 public:
  // `clock`: what an opened clock file's lines are checked at.
  ClockCommands(model::Env& env, ClockState& state, platform::FileDialogs& dialogs, ClockView& view,
                const platform::WallClock& clock)
      : env_(env), state_(state), dialogs_(dialogs), view_(view), clock_(clock) {}

  // Before the table is replaced: asks to save a modified table. False: the command stops.
  bool SaveQuestion();
  void FileNew();
  void FileOpenClk();
  // Reads a project file; the clock lines stay. True when a project was read.
  bool FileOpenVuv();
  void FileSave();
  void FileSaveAs();
  // The window asks to close: false keeps it open.
  bool QueryClose();
  // The clock file the lines were read from or last written to.
  const ui::HeldFile& Held() const { return held_; }

 private:
  void Busy(bool busy);
  // Writes the clock file to `path`, which is then held (with the lock `claimed` for it).
  // Save As once the dialog gave a name; `path` holds it as soon as it is chosen.
  void SaveAsChosen(std::optional<std::string>& path);
  void Write(const std::string& path, std::shared_ptr<platform::FileLock> claimed);

  model::Env& env_;
  ClockState& state_;
  platform::FileDialogs& dialogs_;
  ClockView& view_;
  const platform::WallClock& clock_;
  ui::HeldFile held_;  // the clock file the lines were read from or last written to
};

}  // namespace clk

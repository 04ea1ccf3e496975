#include "clock/ClockCommands.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "clock/ClkFile.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "projectfile/ProjectFile.h"
#include "ui/InterruptedSaves.h"
#include "ui/Redraw.h"

namespace clk {
namespace {

// Values are read into a buffer of 250 characters, as the settings always were.
constexpr size_t kValueBuffer = 250;

// The filters of a file dialog: the files of `extension`, then all files.
platform::FileDialogSpec FileSpec(const model::Env& env, msg::Id files, const char* extension,
                                  std::string fileName = {}) {
  platform::FileDialogSpec spec;
  spec.fileName = std::move(fileName);
  spec.filters = {{model::GetMsg(env, files) + " (*." + extension + ") ", std::string("*.") + extension},
                  {model::GetMsg(env, msg::AllFiles) + " (*.*) ", "*"}};
  spec.defaultExtension = extension;
  return spec;
}

// The "TimeSet" text as a number of 0..255, halves to the even number; nullopt when it is none.
std::optional<uint8_t> TimeSetOf(const std::string& t) {
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (t.empty() || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  double r = std::nearbyint(v);
  if (r < 0 || r > 255) return std::nullopt;
  return uint8_t(r);
}

}  // namespace

std::vector<platform::SettingsKey> ClkSettingsKeys(const std::string& projectFile, uint8_t timeSet) {
  return {{kClockSection, "VUVFile", projectFile}, {kClockSection, "TimeSet", std::to_string(timeSet)}};
}

void ReadClkSettings(const std::string& path, std::string& projectFile, uint8_t& timeSet, platform::HeldKeys& held) {
  platform::IniFile ini(path);
  ini.Load();
  if (ini.Find(kClockSection, "VUVFile")) projectFile = ini.GetString(kClockSection, "VUVFile", "", kValueBuffer);
  if (std::optional<uint8_t> t = TimeSetOf(ini.GetString(kClockSection, "TimeSet", "0", kValueBuffer))) timeSet = *t;
  held.Hold(ClkSettingsKeys(projectFile, timeSet));
}

bool WriteClkSettings(const std::string& path, const std::string& projectFile, uint8_t timeSet,
                      platform::HeldKeys& held) {
  return platform::WriteChangedKeys(path, ClkSettingsKeys(projectFile, timeSet), held);
}

void ClockCommands::Busy(bool busy) {
  if (env_.ui) env_.ui->SetBusy(busy);
}

bool ClockCommands::SaveQuestion() {
  if (!state_.ClkModified) return true;
  platform::Answer a = model::AskSaveChanged(env_, state_.ClkFileName);
  if (a == platform::Answer::Yes) {
    FileSave();
    return !state_.ClkModified;  // the save failed or was declined
  }
  return a == platform::Answer::No;
}

void ClockCommands::FileNew() {
  if (!SaveQuestion()) return;
  NewClkLines(state_, env_.prj.ProjectFile);
  held_ = {};
}

void ClockCommands::FileOpenClk() {
  std::optional<std::string> path;
  bool busy = false;
  // Memory that runs out before the file is taken leaves the lines, their name and state as they
  // were and says so; the loader takes the file whole or not at all.
  try {
    if (!SaveQuestion()) return;
    Busy(busy = true);
    platform::FileDialogSpec spec = FileSpec(env_, msg::ClockFiles, "clk");
    spec.fileMustExist = true;
    path = dialogs_.OpenFile(spec);
    // The loader takes the file only when it is a clock file, so that a later Save never writes
    // over a file of another kind; one it refuses leaves the lines, their name and state as they
    // were, and a modified table is still asked about.
    if (path && !path->empty())
      if (std::optional<ui::HeldFile> claim = ui::ClaimToOpen(env_, *path, held_)) {
        const ClkLoadResult loaded = LoadClkFile(env_, state_, *path, clock_.Now(), &claim->print);
        if (loaded == ClkLoadResult::Loaded || loaded == ClkLoadResult::Damaged) held_ = std::move(*claim);
      }
  } catch (const std::bad_alloc&) {
    static const std::string unchosen;
    model::ShowNotEnoughMemoryToOpen(env_, path ? *path : unchosen);
  }
  ui::Redraw([&] { view_.RepaintWeek(); });
  if (busy) Busy(false);
}

bool OpenClockProject(model::Env& env, const std::string& path, bool quietWhenMissing) {
  return projectfile::OpenProjectFile(env, path, {.quietWhenMissing = quietWhenMissing, .touchScreenRecords = false});
}

bool ClockCommands::FileOpenVuv() {
  Busy(true);
  platform::FileDialogSpec spec = FileSpec(env_, msg::TrameloFiles, "vuv");
  spec.fileMustExist = true;
  bool read = false;
  if (std::optional<std::string> path = dialogs_.OpenFile(spec); path && !path->empty()) {
    // A file that is rejected leaves the project in memory, and its name, as they were. The
    // table's new name is made first: once the project is read, nothing is left that may fail. A
    // save of it that did not end is named before it is read.
    std::optional<std::string> name;
    try {
      ui::TellInterruptedSavesOf(env_, *path);
      name = DerivedClkFileName(*path);
    } catch (const std::bad_alloc&) {
      model::ShowNotEnoughMemoryToOpen(env_, *path);
    }
    read = name && OpenClockProject(env_, *path);
    // A project whose end is damaged opens without a name: the table keeps its own.
    if (read && env_.prj.ProjectFile == *path) AdoptDerivedClkFileName(state_, std::move(name));
  }
  Busy(false);
  // The week depends on the project: its workdays (the bands and the days of the workday and
  // weekend lines) and its model's number of lines.
  ui::Redraw([&] {
    view_.DrawDayBands();
    view_.RepaintWeek();
    if (read) view_.ShowProjectTexts();
  });
  return read;
}

void ClockCommands::FileSave() {
  Busy(true);
  // Memory that runs out before the write leaves the file as it was and says so.
  try {
    const bool held = held_.path == state_.ClkFileName;
    if (SaveNeedsDialog(state_)) FileSaveAs();
    // A file the user may not write is not written over, though its folder would let it be; nor
    // one opened read-only while another program had it open.
    else if (platform::IsReadOnlyFile(state_.ClkFileName) || (held && held_.readOnly)) {
      const msg::Id why = held && held_.readOnly ? msg::ItWasOpenedReadOnly : msg::TheFileIsReadOnly;
      if (model::AskSaveReadOnly(env_, state_.ClkFileName, why) == platform::Answer::Yes) FileSaveAs();
    } else {
      // A file another program changed since it was read or last written is not written over
      // unasked, nor one that another program has open.
      ui::SaveClaim claim;
      if (held) claim.way = ui::AskIfChangedOnDisk(env_, held_);
      else claim = ui::ClaimToSave(env_, state_.ClkFileName, held_);
      if (claim.way == ui::SaveWay::SaveAs) FileSaveAs();
      else if (claim.way == ui::SaveWay::Write) Write(state_.ClkFileName, std::move(claim.lock));
    }
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToSave(env_, state_.ClkFileName, false);
  }
  Busy(false);
}

void ClockCommands::FileSaveAs() {
  std::optional<std::string> path;
  // Memory that runs out before the write leaves the file as it was and says so.
  try {
    SaveAsChosen(path);
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToSave(env_, path ? *path : state_.ClkFileName, false);
  }
}

void ClockCommands::SaveAsChosen(std::optional<std::string>& path) {
  platform::FileDialogSpec spec = FileSpec(env_, msg::ClockFiles, "clk",
                                           SaveAsInitialPath(state_, env_.prj.ProjectFile));
  spec.confirmOverwrite = true;
  ui::SaveClaim claim;
  // A file another program has open is written over only when the user says so.
  do {
    path = dialogs_.SaveFile(spec);
    if (!path || path->empty()) return;
    claim = ui::ClaimToSave(env_, *path, held_);
    if (claim.way == ui::SaveWay::Cancel) return;
  } while (claim.way == ui::SaveWay::SaveAs);
  state_.ClkFileName = *path;
  state_.ClkNameDerived = false;
  Write(*path, std::move(claim.lock));
}

void ClockCommands::Write(const std::string& path, std::shared_ptr<platform::FileLock> claimed) {
  // The name the file is held by is made before the write: once it is written, nothing is left
  // that may fail.
  std::string heldName = path;
  std::optional<uint64_t> print;
  const ClkSaveResult saved = SaveClkFile(env_, state_, &print);
  if (saved == ClkSaveResult::Written) ui::HoldSaved(held_, std::move(heldName), std::move(claimed), print);
  else if (saved == ClkSaveResult::FailedAfterWriting && held_.path == path) ui::HoldAfterFailedSave(held_, print);
}

// Closing asks as New and Open do.
bool ClockCommands::QueryClose() { return SaveQuestion(); }

}  // namespace clk

#include "clock/ClockContext.h"
#include "ui/Settings.h"

namespace clk {

const platform::WallClock& ClockContext::Clock() const {
  static const platform::SystemWallClock system;
  return clock ? *clock : system;
}

void StoreClockSettings(ClockContext& ctx) {
  if (ctx.wd)
    ui::StoreSettings(ctx.env, ctx.settingsPath, *ctx.wd, ctx.settingsNotStoredSaid,
                      ClkSettingsKeys(ctx.env.prj.ProjectFile, ctx.TimeSet));
  else WriteClkSettings(ctx.settingsPath, ctx.env.prj.ProjectFile, ctx.TimeSet, ctx.env.settingsHeld);
}

}  // namespace clk

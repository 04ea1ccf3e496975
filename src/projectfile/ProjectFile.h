#pragma once
// Opening and saving project files. Both report their own problems in message boxes and tell
// the caller whether they did their work, so that a project is never lost: a rejected file
// leaves the project in memory exactly as it was, and a save that did not complete leaves the
// file on disk as it was.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Env.h"
#include "model/Palven.h"
#include "model/ProgramVersion.h"
#include "platform/AtomicFile.h"

namespace projectfile {

// Where an open keeps its projects while it reads: the project in memory, which comes back
// when the file is refused, and the new project that each further trial of an old file starts
// from. A caller that opens file after file keeps one, so that no open takes a project's
// storage anew.
struct OpenRoom {
  model::Project held;
  model::Project fresh;
};

struct OpenOptions {
  // A file that is not there is passed over without a message (the clock program's start,
  // with the project name it stored last time).
  bool quietWhenMissing = false;
  // Redraws the main window's caption and status bar; runs once, when the outcome is known
  // (not for a file that is not there).
  std::function<void()> drawScreenInfo;
  // nullptr: the open takes the room it needs and gives it back.
  OpenRoom* room = nullptr;
  // false: the touch-screen records are stepped over unread and the project opened holds none,
  // for a program that shows none of them and never saves the project (the clock program).
  bool touchScreenRecords = true;
  // Where given: a fingerprint of the file's bytes as the open read them (platform::FingerprintOfRead),
  // once it has taken the file; nullopt where not all of them were read.
  std::optional<uint64_t>* print = nullptr;
};

// Reads the project file at `path` into env.prj. True when the project in memory is now the
// file's: its ProjectFile is then `path`, or empty when the file's closing signature is damaged
// (the project opens without a name, so that it is saved under a new one). False when the file
// was rejected: env.prj is untouched.
bool OpenProjectFile(model::Env& env, const std::string& path, const OpenOptions& options = {});
// The same with the file's bytes already read, as ReadProjectFileBytes reads them (or made in
// memory: the round trip of the fuzz targets); `path` names the file in what it says.
bool OpenProjectFile(model::Env& env, const std::string& path, const platform::ReadResult& read,
                     const OpenOptions& options = {});
// The read OpenProjectFile does: the file at `path`, refused unread when it is no regular file or
// longer than any project file.
platform::ReadResult ReadProjectFileBytes(const std::string& path);

struct SaveOptions {
  // Fills a touch-screen record from the project; `clear` starts from an empty record.
  std::function<void(model::Env& env, model::PalvenRecord& rec, bool clear)> syncPalvenRecord = model::SyncPalvenRecord;
  model::BuildStage stage = model::StageOf(model::kProgramVersion);
};

// Writes env.prj to `path` in the current version, through a temporary file that replaces the
// old one only when complete. True when the file was written: FileVersion is then current and
// ProjectFile is `path`. False when the build refuses to save, the user cancelled the question
// about an older file, or the write failed (reported); FileVersion and ProjectFile stay. Where
// `touched` is given, it says whether a write that failed had reached the file itself
// (platform::WriteResult::touched); else the file is as it was found. Where `print` is given, it
// says what the file holds once the save is done, where the write knows it without reading the
// file (platform::WriteResult::print).
bool SaveProjectFile(model::Env& env, const std::string& path, const SaveOptions& options = {}, bool* touched = nullptr,
                     std::optional<uint64_t>* print = nullptr);
// All that SaveProjectFile does but the write: its refusals and questions, the first
// touch-screen record made; the bytes it writes, or nullopt where it stops before the write.
// FileVersion and ProjectFile stay as they are. The bytes are written into the storage of
// `room` (a caller that saves again and again keeps one buffer).
std::optional<std::string> SaveProjectBytes(model::Env& env, const SaveOptions& options = {}, std::string room = {});

}  // namespace projectfile

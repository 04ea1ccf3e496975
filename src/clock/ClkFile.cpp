#include "clock/ClkFile.h"

#include <new>
#include <type_traits>

#include "clock/ClkImage.h"
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "projectfile/ConvertFncRef.h"

namespace clk {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr std::string_view kSignature = "QZB";

void FreeLine(ClkLine& l) {
  l.RepeatUnit = 0;
  l.RepeatCount = 0;
  l.ClkFnc.Fnc = 0;
  l.ClkFnc.Opt = 0;
  l.ClkFnc.Load = 0;
  l.ClkFnc.Lvl = 0;
}

void FreeAll(ClkLineTable& lines) {
  for (ClkLine& l : lines) FreeLine(l);
}

// A version-1 line: the same head, then function, item and level as single bytes and the two
// link bytes; it holds no option and no delay.
ClkLine DecodeClkLineV1(model::ByteReader& in, ClkLine l) {
  DecodeClkLineHead(in, l);
  l.ClkFnc.Fnc = in.U8();
  l.ClkFnc.Load = in.U8();
  l.ClkFnc.Lvl = in.U8();
  l.NextLink = in.U8();
  l.ChainHead = in.U8();
  return l;
}

// The path and the system's reason are the desktop's UTF-8: the box shows them whole.
void ShowFileError(model::Env& env, const std::string& path, const std::string& reason, Icon icon = Icon::Critical) {
  const std::string text = path + model::InUtf8(env, model::Sign(env, ": ")) + reason;
  model::MsgBoxUtf8(env, text, Buttons::OK, icon, 1, model::kTitleSystems);
}

}  // namespace

std::string EncodeClkFile(const ClkLineTable& lines, uint8_t systemType) {
  model::ByteWriter out;
  out.Reserve(kClkFileSize);
  out.Raw(kSignature.data(), kSignature.size());
  out.U8(kClkFileVersion);
  out.U8(systemType);
  for (const ClkLine& line : lines) EncodeClkLine(line, out);
  out.Raw(kSignature.data(), kSignature.size());
  return out.Take();
}

ClkFileContents DecodeClkFile(std::string_view data, const ClkLineTable& start) {
  using Status = ClkFileContents::Status;
  ClkFileContents c;
  c.lines = start;
  if (data.substr(0, 3) != kSignature) {
    c.status = Status::NoSignature;
    return c;
  }
  if (data.size() < 5) {
    c.status = Status::ShortHeader;
    return c;
  }
  model::ByteReader in(data);
  in.Skip(kSignature.size());
  c.version = in.U8();
  c.model = in.U8();
  const size_t size = c.version == 1 ? kClkLineSizeV1 : kClkLineSize;
  for (; c.linesRead < kClkLineCount && in.Remaining() >= size; ++c.linesRead) {
    ClkLine& line = c.lines[size_t(c.linesRead)];
    line = c.version == 1 ? DecodeClkLineV1(in, line) : DecodeClkLine(in);
  }
  if (c.linesRead < kClkLineCount || data.substr(in.Pos(), 3) != kSignature) c.status = Status::Damaged;
  else c.bytesAfterEnd = data.size() > in.Pos() + kSignature.size();
  return c;
}

ClkSaveResult SaveClkFile(model::Env& env, ClockState& state, std::optional<uint64_t>* print) {
  if (print) print->reset();
  if (state.ClkFileVersion != kClkFileVersion) {
    Answer a = model::MsgBox(env,
                             model::GetMsg(env, msg::FileIsFromAnEarlierTrameloVersion) + model::kBoxBreak +
                                 model::GetMsg(env, msg::TheFileWillNoLongerBeUsableByEarlierVersions),
                             Buttons::OKCancel, Icon::Exclamation, 2, model::kTitleSystems);
    if (a == Answer::Cancel) return ClkSaveResult::Declined;
  }
  platform::WriteResult w;
  // Memory may run out after the write has reached the file: what it did is told by the file.
  const platform::FileIdentity before = platform::IdentityOf(state.ClkFileName);
  try {
    w = platform::WriteFileAtomic(state.ClkFileName, EncodeClkFile(state.ClkLines, env.prj.SystemType));
    if (print) *print = w.print;
    if (!w.ok) {
      ShowFileError(env, state.ClkFileName, model::ReasonOf(env, w));
      return w.touched ? ClkSaveResult::FailedAfterWriting : ClkSaveResult::Failed;
    }
  } catch (const std::bad_alloc&) {
    const bool reached = platform::WriteReached(w, before, state.ClkFileName);
    model::ShowNotEnoughMemoryToSave(env, state.ClkFileName, reached);
    return reached ? ClkSaveResult::FailedAfterWriting : ClkSaveResult::Failed;
  }
  state.ClkFileVersion = kClkFileVersion;
  state.ClkModified = false;
  state.ClkNameDerived = false;
  return ClkSaveResult::Written;
}

ClkLoadResult LoadClkFile(model::Env& env, ClockState& state, const std::string& path, const Moment& now,
                          std::optional<uint64_t>* print) {
  if (print) print->reset();
  using Status = ClkFileContents::Status;
  // No clock file is longer than version 2 writes them: what follows is not read. Until a file
  // is taken, the lines, their name and their state stay as they are.
  platform::ReadResult read;
  ClkFileContents c;
  try {
    read = platform::ReadFileHead(path, kClkFileSize);
    if (read.data) {
      ClkLineTable start = state.ClkLines;
      FreeAll(start);
      c = DecodeClkFile(*read.data, start);
    }
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToOpen(env, path);
    return ClkLoadResult::ReadFailed;
  }
  if (!read.data) {
    ShowFileError(env, path, model::ReasonOf(env, read));
    return ClkLoadResult::ReadFailed;
  }
  if (c.status == Status::NoSignature) {
    model::ShowFileProblem(env, msg::NoQzbClockFile, path);
    return ClkLoadResult::NotClockFile;
  }
  if (c.status == Status::ShortHeader) {
    model::ShowFileProblem(env, msg::ReadErrorInClockFile, path);
    return ClkLoadResult::NotClockFile;
  }

  // The file is taken whole or not at all: the lines, their name and state and the project's
  // model change together, and memory that runs out on the way, a box that says what the file
  // held included, puts back each as it was.
  struct Held {
    ClkLineTable lines;
    std::string name;
    uint8_t version;
    bool modified, derived;
  };
  std::optional<model::Project> project;
  std::optional<Held> held;
  const auto putBack = [&] {
    if (project) env.prj = std::move(*project);
    if (!held) return;
    state.ClkLines = held->lines;
    state.ClkFileName.swap(held->name);
    state.ClkFileVersion = held->version;
    state.ClkModified = held->modified;
    state.ClkNameDerived = held->derived;
  };
  static_assert(std::is_nothrow_move_assignable_v<model::Project>, "the project is put back without memory");
  try {
    std::string name = path;
    project = env.prj;
    // Models without limits of their own keep the limits in force but still name the model.
    env.prj.SystemType = c.model;
    model::SetSystemModel(env, c.model);
    if (c.version == 1) {
      for (int i = 0; i < c.linesRead; ++i) projectfile::ConvertFncRefCode(env.prj, c.lines[size_t(i)].ClkFnc);
    }
    // A file holds what any program wrote into it: its lines meet the check of the lines
    // received, so none that no week draws and no press reaches stays to hold up a Transmit. All
    // of them: the lines beyond this model's come into use once a project of a larger model is
    // opened.
    CheckLinesRead(env, c.lines, now, kClkLineCount);
    held = Held{state.ClkLines, std::move(name), state.ClkFileVersion, state.ClkModified, state.ClkNameDerived};
    state.ClkLines = c.lines;
    state.ClkFileName.swap(held->name);
    state.ClkModified = false;
    state.ClkNameDerived = false;
    state.ClkFileVersion = c.version;
    if (state.AfterClear) state.AfterClear();
    if (print) *print = platform::FingerprintOfRead(read);
    if (c.status == Status::Damaged) {
      model::ShowFileProblem(env, msg::ReadErrorInClockFile, path);
      return ClkLoadResult::Damaged;
    }
    if (c.bytesAfterEnd || read.leftOver)
      ShowFileError(env, path, model::InUtf8(env, model::GetMsg(env, msg::BytesAfterTheClockFilesEndWereLeftOut)),
                    Icon::Exclamation);
  } catch (const std::bad_alloc&) {
    putBack();
    model::ShowNotEnoughMemoryToOpen(env, path);
    return ClkLoadResult::ReadFailed;
  }
  return ClkLoadResult::Loaded;
}

void ClearClkLines(ClockState& state) {
  FreeAll(state.ClkLines);
  if (state.AfterClear) state.AfterClear();
}

std::optional<std::string> DerivedClkFileName(const std::string& projectFile) {
  if (projectFile.empty()) return std::nullopt;
  size_t slash = projectFile.rfind('/');
  std::string name = slash == std::string::npos ? projectFile : projectFile.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".clk";
}

void AdoptDerivedClkFileName(ClockState& state, std::optional<std::string> name) noexcept {
  if (!name) return;
  state.ClkFileName = std::move(*name);
  state.ClkNameDerived = true;
}

void NewClkLines(ClockState& state, const std::string& projectFile) {
  state.ClkFileVersion = kClkFileVersion;
  AdoptDerivedClkFileName(state, DerivedClkFileName(projectFile));
  ClearClkLines(state);
  state.ClkModified = false;
}

bool SaveNeedsDialog(const ClockState& state) { return state.ClkFileName.empty() || state.ClkNameDerived; }

std::string SaveAsInitialPath(const ClockState& state, const std::string& projectFile) {
  if (!state.ClkNameDerived) return state.ClkFileName;
  size_t slash = projectFile.rfind('/');
  if (slash == std::string::npos) return state.ClkFileName;
  return projectFile.substr(0, slash + 1) + state.ClkFileName;
}

}  // namespace clk

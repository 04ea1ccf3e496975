#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/RecordTables.h"
#include "model/StdBoxes.h"
#include "model/StoragePage.h"
#include "platform/AtomicFile.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/Versions.h"

namespace projectfile {

using model::ByteReader;
using model::Env;
using model::ModelLimits;
using model::Project;

namespace {

namespace fnc = model::fnc;

// A file can only be read with the counts of its model. Models without limits of their own
// carry no counts at all: the limit sets are tried in turn (a new project's first), and the
// one whose layout ends exactly at the end of the file is taken.
std::vector<ModelLimits> CandidateLimits(uint8_t model) {
  if (const ModelLimits* own = model::LimitsOfModel(model)) return {*own};
  return {model::kNuveloLimits, model::kVortaneLimits, model::kMiralexLimits};
}

enum class Fit { None, Whole, DamagedEnd };

// One reading of the body into env.prj, reset for the file's model with `limits`.
struct Trial {
  ModelLimits limits;
  TableCounts counts;
};

// The limit sets to try, each with every sensor count that the version may have used for the
// model; `touchScreens`: the touch-screen records are read, not stepped over.
std::vector<Trial> Trials(const VersionRow& row, uint8_t model, bool touchScreens) {
  std::vector<Trial> trials;
  for (const ModelLimits& limits : CandidateLimits(model))
    for (int sensors : SensorCountsToTry(row, model)) {
      Trial t{limits, row.counts(model, limits)};
      if (sensors > 0) t.counts.Sensors = sensors;
      t.counts.TouchScreens = touchScreens;
      trials.push_back(t);
    }
  return trials;
}

// `notes` gets what the read has to say: what the file holds beyond the project's tables, what to
// check. `language` is the one the defaults that the file does not overwrite are made in.
// The new project each trial of an open reads into: made for the first trial of its limits and
// language, set back from a copy of it for the next ones (an old file may take a dozen trials).
class FreshProject {
 public:
  // `again`: more than one trial may read; with one, no copy is kept. The copy is kept in
  // `room` where the caller gives one.
  FreshProject(bool again, Project* room) : again_(again), room_(room) {}
  void Into(Env& env, uint8_t model, const ModelLimits& limits, int64_t language) {
    if (kept_ && limits_ == limits && language_ == language && page_ == env.codePage) {
      env.prj = *kept_;
      return;
    }
    env.prj.SystemType = model;
    env.prj.Limits = limits;
    model::NewProject(env, env.IniBaudrate, language);
    model::SetSystemModel(env, model);
    if (!again_) return;
    if (room_) {
      *room_ = env.prj;
      kept_ = room_;
    } else {
      own_ = std::make_unique<Project>(env.prj);
      kept_ = own_.get();
    }
    limits_ = limits;
    language_ = language;
    page_ = env.codePage;
  }

 private:
  const bool again_;
  Project* const room_;
  std::unique_ptr<Project> own_;
  const Project* kept_ = nullptr;
  ModelLimits limits_{};
  int64_t language_ = 0;
  platform::CodePage page_{};
};

Fit ReadWith(Env& env, const VersionRow& row, ByteReader in, uint8_t model, const Trial& trial, bool exactEnd,
             int64_t language, BodyNotes& notes, FreshProject& fresh) {
  fresh.Into(env, model, trial.limits, language);
  notes = row.read(in, env, trial.counts, row);
  if (in.Short()) return Fit::None;
  bool closingOk = true;
  if (row.closingSignature) {
    char sig[3]{};
    in.Raw(sig, sizeof sig);
    closingOk = !in.Short() && std::string_view(sig, sizeof sig) == kSignature;
  }
  if (exactEnd) return closingOk && in.Remaining() == 0 ? Fit::Whole : Fit::None;
  // What follows the closing signature is not the project's.
  return closingOk ? Fit::Whole : Fit::DamagedEnd;
}

// Puts the kept project and its code page back unless the open got through; also when the open
// ends in an exception (memory that ran out), then by a move, which takes no memory.
class KeepProject {
 public:
  // Kept in `room` where the caller gives one, by copies: each side keeps the storage of its
  // touch-screen records, which a move would hand over and take anew.
  KeepProject(Env& env, Project* room)
      : env_(env),
        page_(env.codePage),
        own_(room ? nullptr : std::make_unique<Project>(std::move(env.prj))),
        kept_(room ? &(*room = env.prj) : own_.get()) {}
  ~KeepProject() {
    if (!kept_) return;
    env_.prj = std::move(*kept_);
    env_.codePage = page_;
  }
  void Restore() {
    if (own_) env_.prj = std::move(*kept_);
    else env_.prj = *kept_;
    env_.codePage = page_;
    Release();
  }
  void Release() {
    kept_ = nullptr;
    own_.reset();
  }
  // Asks `ask` in the language and page of the project kept, which the program spoke before.
  template <class Ask>
  auto InKeptLanguage(Ask ask) {
    int32_t language = kept_->Options.LanguageBase;
    platform::CodePage page = page_;
    std::swap(env_.prj.Options.LanguageBase, language);
    std::swap(env_.codePage, page);
    auto answer = ask();
    std::swap(env_.prj.Options.LanguageBase, language);
    std::swap(env_.codePage, page);
    return answer;
  }

 private:
  Env& env_;
  const platform::CodePage page_;
  std::unique_ptr<Project> own_;
  Project* kept_;
};

// What the first bytes of a project file say: its version (with the reader of it) and model.
struct Header {
  uint8_t version;
  uint8_t model;
  const VersionRow* row;
};

// The header of a file that was read, or nothing once the reason why it is no project file
// that can be opened has been shown.
std::optional<Header> ReadHeader(Env& env, const std::string& path, const platform::ReadResult& read) {
  // Unread (larger than any project, not a plain file, or the system refused it): why, in words.
  if (!read.data) {
    model::ShowFileProblem(env, msg::TheFileCannotBeOpened, path, model::ReasonOf(env, read));
    return std::nullopt;
  }
  ByteReader in(*read.data);
  char sig[3]{};
  in.Raw(sig, sizeof sig);
  if (in.Short() || std::string_view(sig, sizeof sig) != kSignature) {
    model::ShowNoProjectFile(env, path);
    return std::nullopt;
  }
  const uint8_t version = in.U8();
  uint8_t model = in.U8();
  if (in.Short()) {
    model::ShowFileProblem(env, msg::TheFileIsDamagedAndCannotBeOpened, path);
    return std::nullopt;
  }
  if (version < 10) {
    model::ShowOldVersion(env, path);
    return std::nullopt;
  }
  const VersionRow* row = FindVersion(version);
  if (!row) {
    model::ShowWrongVersion(env, path);
    return std::nullopt;
  }
  if (row->modelAsDigit) model = uint8_t(model - '0');
  // No program writes another model byte; the counts of such a file cannot be known.
  if (model > model::sysmodel::Tarsen) {
    model::ShowFileProblem(env, msg::TheFileIsDamagedAndCannotBeOpened, path);
    return std::nullopt;
  }
  return Header{version, model, row};
}

// Reads the body after the header into env.prj with the set of counts that fits the file, in
// the language the file turns out to have. `notes` gets what the read has to say.
Fit ReadBody(Env& env, const Header& h, ByteReader in, BodyNotes& notes, const OpenOptions& options) {
  OpenRoom* room = options.room;
  const std::vector<Trial> trials = Trials(*h.row, h.model, options.touchScreenRecords);
  // Versions without a closing signature end where their tables end: the first set that reads
  // whole is taken. Otherwise only a single set may end exactly at the end of the file.
  const bool exactEnd = trials.size() > 1 && h.row->closingSignature;
  // The texts the read makes itself (default names, the comments of converted keys) are in the
  // language and page the read runs in; the file's own language is known only once it is read.
  int64_t language = env.IniLanguage;
  env.codePage = model::StoragePageOf(env, language);
  FreshProject fresh(trials.size() > 1, room ? &room->fresh : nullptr);
  auto readWith = [&](const Trial& t) {
    env.prj.ProjectFile.clear();
    env.prj.FileVersion = h.version;
    return ReadWith(env, *h.row, in, h.model, t, exactEnd, language, notes, fresh);
  };
  Fit fit = Fit::None;
  const Trial* chosen = nullptr;
  for (const Trial& t : trials) {
    const Fit f = readWith(t);
    if (f == Fit::None) continue;
    if (chosen) {  // a second fit: the file does not tell which one it is
      fit = Fit::None;
      break;
    }
    fit = f;
    chosen = &t;
    if (!exactEnd) break;
  }
  // What the last read has to say is kept: the chosen set is always read last.
  if (fit != Fit::None && exactEnd && chosen != &trials.back()) fit = readWith(*chosen);
  // A file in another language is read once more in it and its page, so that what the read made
  // itself is in the project's language and stored in its page.
  if (fit != Fit::None) {
    const int64_t fileLanguage = model::IsLanguageBase(env.prj.Options.LanguageBase) ? env.prj.Options.LanguageBase : 0;
    if (fileLanguage != language) {
      language = fileLanguage;
      env.codePage = model::StoragePageOf(env, language);
      fit = readWith(*chosen);
    }
  }
  return fit;
}

// The project just read becomes the one in memory: what the read has to say is said, its
// language and page are taken, and the model's set-up runs once more on it.
void TakeProject(Env& env, const std::string& path, uint8_t version, Fit fit, const BodyNotes& notes) {
  for (const std::string& check : notes.checks) model::MsgBox(env, check);
  if (const std::string notKept = notes.leftOut + model::RecordsNotKept(env, env.prj.Limits); !notKept.empty())
    model::MsgBox(env, model::GetMsg(env, msg::ThisFileHoldsMoreThanThisCentralUnitKeeps) + notKept,
                  platform::Buttons::OK, platform::Icon::Exclamation);
  // Every language the settings offer is a language a project may have been made in.
  if (!model::IsLanguageBase(env.prj.Options.LanguageBase)) env.prj.Options.LanguageBase = 0;
  // The file's texts are in the page of its language (unless the settings name one).
  model::ApplyStoragePage(env);
  model::WarnIfPageLacksLanguage(env);
  // Once more on the tables just read: built-in interfaces, records above the limits, zones
  // that no key uses. A model without limits of its own keeps the set the file was read with.
  model::SetSystemModel(env, env.prj.SystemType);
  env.prj.FileVersion = version;
  env.prj.ProjectFile = fit == Fit::Whole ? path : std::string();
  // Opened all the same: what the tables held is there, and a save asks for a new name.
  if (fit == Fit::DamagedEnd)
    model::ShowFileProblem(env, msg::TheEndOfTheFileIsDamaged, path,
                           model::InUtf8(env, model::GetMsg(env, msg::WhatCouldBeReadIsOpenWithoutAName)),
                           platform::Icon::Exclamation);
}

// Everything after the file was found: the read, or the reason why not.
bool OpenExisting(Env& env, const std::string& path, const platform::ReadResult& read, const OpenOptions& options) {
  OpenRoom* room = options.room;
  const std::optional<Header> header = ReadHeader(env, path, read);
  if (!header) return false;

  // The file is read into a project of its own; the one in memory comes back unless the read
  // succeeds.
  KeepProject kept(env, room ? &room->held : nullptr);
  ByteReader in(*read.data, read.rest.get());
  in.Skip(kHeaderSize);
  BodyNotes notes;
  const Fit fit = ReadBody(env, *header, in, notes, options);
  if (fit == Fit::None) {
    kept.Restore();
    model::ShowFileProblem(env, msg::TheFileIsDamagedAndCannotBeOpened, path);
    return false;
  }
  // An older file is offered for conversion once it is known to read whole. One that is damaged
  // is said to be so, without the question first; one whose end is damaged opens without a name,
  // so that no save converts it.
  if (header->row->conversionNotice && fit == Fit::Whole &&
      kept.InKeptLanguage([&] { return model::ShowConversionNotice(env); }) == platform::Answer::Cancel) {
    kept.Restore();
    return false;
  }
  TakeProject(env, path, header->version, fit, notes);
  kept.Release();
  return true;
}

}  // namespace

platform::ReadResult ReadProjectFileBytes(const std::string& path) {
  // A file longer than any project is not read at all: it could take all the memory there is.
  // What any version's tables can take is read first; the touch-screen records, megabytes in a
  // large project, are read from the file into their place as the open comes to them.
  static const size_t head = MaxProjectFileSize() - 255 * model::PalvenRecord::Size;
  return platform::ReadFilePart(path, MaxProjectFileSize(), head);
}

bool OpenProjectFile(Env& env, const std::string& path, const OpenOptions& options) {
  std::optional<platform::ReadResult> read;
  try {
    read = ReadProjectFileBytes(path);
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToOpen(env, path);
  }
  if (read) return OpenProjectFile(env, path, *read, options);
  if (options.drawScreenInfo) options.drawScreenInfo();
  return false;
}

bool OpenProjectFile(Env& env, const std::string& path, const platform::ReadResult& read, const OpenOptions& options) {
  // A missing file is said in a word; any other that is not read (a folder, device or pipe, one
  // too long, one the system refuses) is named with the reason.
  if (read.missing) {
    if (!options.quietWhenMissing) model::ShowFileProblem(env, msg::FileNotFound, path);
    return false;
  }
  bool opened = false;
  try {
    opened = OpenExisting(env, path, read, options);
    if (opened && options.print) *options.print = platform::FingerprintOfRead(read);
  } catch (const std::bad_alloc&) {
    // The project in memory has come back as the exception left the read.
    model::ShowNotEnoughMemoryToOpen(env, path);
  }
  if (options.drawScreenInfo) options.drawScreenInfo();
  return opened;
}

}  // namespace projectfile

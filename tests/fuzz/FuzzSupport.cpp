/*
 * Shared helpers for the fuzz targets and kill programs: failure reporting, an agreeing user, a
 * work folder, and environments, projects and read buffers kept in fixed slots for the whole run.
 * Each kept object lives in a function-local static array and is built on the first call for its
 * slot. Later calls return the same storage, set back to a pristine copy where the function does
 * so. Callers must stay within each array's slot count, since at() throws past it.
 */
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <memory>

#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "platform/AtomicFile.h"
#include "support/TempDir.h"

namespace fuzz {

void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

platform::Answer AgreeingUi::MsgBox(const platform::Box& box) {
  using platform::Answer;
  using platform::Buttons;
  // Two- and three-button boxes get their affirmative or first choice; any other button set,
  // including OK alone, gets OK.
  switch (box.buttons) {
    case Buttons::YesNoCancel:
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::RetryCancel: return Answer::Retry;
    default: return Answer::OK;
  }
}

const std::string& WorkDir() {
  // In memory where the machine has it; removed when the program ends.
  static const testsupport::TempDir dir = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    try {
      // If the TempDir cannot be made, the run ends through Fail, which never returns, so the
      // lambda needs no return after it.
      return testsupport::TempDir(fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path());
    } catch (const std::exception&) {
      Fail("a work folder", __FILE__, __LINE__);
    }
  }();
  return dir.path();
}

std::string InWorkDir(const std::string& name) { return WorkDir() + "/" + name; }

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = InWorkDir(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("the input written", __FILE__, __LINE__);
  // An empty input still leaves an empty file at the path, and a short write aborts.
  if (size && std::fwrite(data, 1, size, f) != size) Fail("the input written", __FILE__, __LINE__);
  std::fclose(f);
  return path;
}

std::string ReadBack(const std::string& path) {
  std::optional<std::string> bytes = platform::ReadWholeFile(path);
  FUZZ_CHECK(bytes.has_value());
  return *bytes;
}

Kills KillsArgs(int argc, char** argv, int kills) {
  // atoi gives 0 for a non-number, so a bad count means no kills and a bad seed seeds the
  // generator with 0.
  Kills k{argc > 1 ? std::atoi(argv[1]) : kills, argc > 2 ? unsigned(std::atoi(argv[2])) : 1u, {}, {}};
  if (argc > 3) {
    std::error_code ec;
    // A failed create is ignored; the folder is still used as given.
    std::filesystem::create_directories(argv[3], ec);
    k.folder = argv[3];
    return k;
  }
  try {
    auto temp = std::make_shared<testsupport::TempDir>();
    k.folder = temp->path();
    // made holds the TempDir so it lives as long as any copy of this Kills; if construction
    // throws, folder stays empty, which callers treat as failure.
    k.made = temp;
  } catch (const std::exception&) {
  }
  return k;
}

namespace {

// The environment kept in `slot`, set back to `pristine`: a copy into the same storage costs
// far less than a new environment's construction and its allocations.
template <size_t N>
model::Env& SetBack(std::array<std::unique_ptr<model::Env>, N>& kept, int slot, const model::Env& pristine) {
  std::unique_ptr<model::Env>& env = kept.at(size_t(slot));
  // The first use copy-constructs; later uses copy-assign into the existing object.
  if (!env) env = std::make_unique<model::Env>(pristine);
  else *env = pristine;
  return *env;
}

}  // namespace

model::Env& FreshEnv(int slot) {
  static const model::Env pristine;
  static std::array<std::unique_ptr<model::Env>, 2> kept;
  return SetBack(kept, slot, pristine);
}

const model::Env& PristineEnv(model::Program program) {
  static AgreeingUi ui;
  auto started = [&](model::Program p) {
    auto env = std::make_unique<model::Env>();
    env->program = p;
    env->ui = &ui;
    model::FillTextTables(*env);
    model::NewProject(*env, env->IniBaudrate, env->IniLanguage);
    model::SetSystemModel(*env, model::sysmodel::Nuvelo);
    return env;
  };
  // Both environments are built on the first call whatever program is asked for, and any program
  // other than Clock gets the configuration one.
  static const std::unique_ptr<model::Env> configuration = started(model::Program::Configuration),
                                           clock = started(model::Program::Clock);
  return program == model::Program::Clock ? *clock : *configuration;
}

model::Env& StartedEnv(int slot, model::Program program) {
  static std::array<std::unique_ptr<model::Env>, 4> kept;
  return SetBack(kept, slot, PristineEnv(program));
}

model::Project& SpareProject(int slot) {
  static std::array<std::unique_ptr<model::Project>, 2> kept;
  std::unique_ptr<model::Project>& prj = kept.at(size_t(slot));
  // Unlike the environments it is never set back, so it holds whatever its last user left in it.
  if (!prj) prj = std::make_unique<model::Project>();
  return *prj;
}

platform::ReadResult& KeptRead(int slot) {
  static std::array<platform::ReadResult, 3> kept;
  platform::ReadResult& read = kept.at(size_t(slot));
  // Engaged on first use so that callers may dereference data without a check.
  if (!read.data) read.data.emplace();
  return read;
}

const platform::ReadResult& InMemory(std::string_view bytes, int slot) {
  platform::ReadResult& read = KeptRead(slot);
  read.data->assign(bytes);
  return read;
}

void PutU16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  // For example, 0x1234 appends 0x34 then 0x12.
  out += char(v >> 8);
}

}  // namespace fuzz

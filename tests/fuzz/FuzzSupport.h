#pragma once
// What the fuzz targets share (and FuzzSaves.h, what those whose check is a save share). Each target defines LLVMFuzzerTestOneInput (one input, checked
// for its round trip) and FuzzSeeds (its seed inputs, built in code from the test fixtures).
// The same source builds into a libFuzzer program with clang and into a replay program that
// the normal test run starts over the target's corpus folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Env.h"
#include "platform/AtomicFile.h"
#include "platform/Ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::string> FuzzSeeds();

namespace fuzz {

// A broken promise of the code under test: says what and where on stderr, then aborts, which
// the fuzzer keeps as a finding and the replay reports as a failure.
[[noreturn]] void Fail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))

// A user who answers every box with its first button (OK, Yes, Abort, Retry).
class AgreeingUi : public platform::Ui {
 public:
  platform::Answer MsgBox(const platform::Box& box) override;
  std::optional<std::string> PromptPassword(const std::string&, const std::string&) override { return std::nullopt; }
  void Beep() override {}
  void SetBusy(bool) override {}
};

// The target's own folder for the files it writes, on a memory file system where there is one
// (saves sync to disk); removed when the program ends.
const std::string& WorkDir();
std::string InWorkDir(const std::string& name);
// Writes the input into the work folder; returns its path.
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);
std::string ReadBack(const std::string& path);
// What a program that kills savers is given: `[kills] [seed] [folder]`. The folder is made where it
// is missing; where none is given it is a new one in the temporary folder, which `made` removes
// when it goes. Empty where none could be made.
struct Kills {
  int kills = 0;
  unsigned seed = 1;
  std::string folder;
  std::shared_ptr<void> made;
};
Kills KillsArgs(int argc, char** argv, int kills);

// A program just started: text tables, model 3 applied, the agreeing user. The environments
// are kept for the whole run (one per slot) and set back each time: making a project anew on
// every run would cost more than the run under the sanitizers.
model::Env& StartedEnv(int slot = 0, model::Program program = model::Program::Configuration);
// The environment StartedEnv sets back to: a check that the project is still as it was started
// compares with this, without a copy of its own.
const model::Env& PristineEnv(model::Program program = model::Program::Configuration);
// An environment as constructed, before settings or text tables are read into it (two slots),
// kept and set back in the same way.
model::Env& FreshEnv(int slot = 0);
// A project kept for the whole run, to hold a copy in.
model::Project& SpareProject(int slot);

// Bytes as the read of a file gives them, kept in `slot` (0 to 2) until the next call for it: the
// next bytes reuse its storage, where a new buffer of a file's size would be mapped and
// zero-filled. Slots 1 and 2 are CheckSaveRoundTrip's (FuzzSaves.h).
const platform::ReadResult& InMemory(std::string_view bytes, int slot = 0);
// The storage of `slot` itself, for what fills it otherwise (SavedInMemory).
platform::ReadResult& KeptRead(int slot);

// Little-endian 16-bit value, for seed builders.
void PutU16(std::string& out, uint16_t v);

}  // namespace fuzz

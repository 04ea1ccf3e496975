// Opening a project file of any version: a file that is refused leaves the project as it was;
// one that opens survives the model's set-up once more unchanged, and its save opens and saves
// again to the same bytes.
#include "../projectfile/FixtureOld.h"
#include "../projectfile/FixtureV73.h"
#include "FuzzSaves.h"
#include "model/ProjectSetup.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  model::Env& env = fuzz::StartedEnv();
  // The input as the open's read gives a file: refused unread past the size of any project.
  platform::ReadResult tooLarge;
  tooLarge.tooLarge = true;
  const platform::ReadResult& read = size > projectfile::MaxProjectFileSize()
                                         ? tooLarge
                                         : fuzz::InMemory({reinterpret_cast<const char*>(data), size});
  if (!projectfile::OpenProjectFile(env, fuzz::InWorkDir("input.vuv"), read, fuzz::InKeptRoom())) {
    FUZZ_CHECK(env.prj == fuzz::PristineEnv().prj);
    return 0;
  }
  model::Project& opened = fuzz::SpareProject(0);
  opened = env.prj;
  model::SetSystemModel(env, env.prj.SystemType);
  FUZZ_CHECK(env.prj == opened);
  fuzz::CheckSaveRoundTrip(env);
  return 0;
}

// A current file of every model, one with a touch-screen record, and an older file of every
// version for the largest and the smallest model.
std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  for (uint8_t m = 0; m <= 4; ++m) {
    const model::ModelLimits& limits = model::LimitsOfModel(m) ? *model::LimitsOfModel(m) : model::kNuveloLimits;
    fixture::FileV73 f(m, limits, m == 3 ? 1 : 0);
    f.Text(f.At(fixture::Item::Modules, 7), "Hall panel", 50);
    f.I16(f.At(fixture::Item::Modules, 7) + 50, model::itype::Panel8);
    seeds.push_back(f.bytes);
  }
  for (int v : {10, 11, 24, 25, 26, 27, 28, 37, 38, 40, 60, 63, 64, 65, 66, 67, 68, 69, 70, 72})
    for (uint8_t m : {0, 3}) seeds.push_back(fixture::OldFile(v, m, *model::LimitsOfModel(m)).File());
  return seeds;
}

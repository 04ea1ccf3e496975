// Loading a clock file: one that is refused leaves the table, its name and state as they were;
// one whose lines were taken saves, loads again to the same lines and saves again to the same
// bytes.
#include "FuzzSupport.h"
#include "clock/ClkFile.h"

// The moment two-digit years are read near.
constexpr clk::Moment kNow{2026, 12, 16, 14, 35, 0};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  model::Env& env = fuzz::StartedEnv(0, model::Program::Clock);
  clk::ClockState state;
  state.ClkLines[3].RepeatUnit = 2;
  state.ClkLines[3].ClkFnc.Fnc = 1;
  state.ClkFileName = "Before.clk";
  state.ClkModified = true;
  const clk::ClockState before = state;
  const std::string path = fuzz::WriteInput("input.clk", data, size);
  const clk::ClkLoadResult r = clk::LoadClkFile(env, state, path, kNow);
  if (r != clk::ClkLoadResult::Loaded && r != clk::ClkLoadResult::Damaged) {
    FUZZ_CHECK(state.ClkLines == before.ClkLines && state.ClkFileName == before.ClkFileName && state.ClkModified);
    return 0;
  }
  FUZZ_CHECK(!state.ClkModified && state.ClkFileName == path);
  state.ClkFileName = fuzz::InWorkDir("first.clk");
  FUZZ_CHECK(clk::SaveClkFile(env, state) == clk::ClkSaveResult::Written);
  clk::ClockState again;
  FUZZ_CHECK(clk::LoadClkFile(env, again, state.ClkFileName, kNow) == clk::ClkLoadResult::Loaded);
  FUZZ_CHECK(again.ClkLines == state.ClkLines);
  again.ClkFileName = fuzz::InWorkDir("second.clk");
  FUZZ_CHECK(clk::SaveClkFile(env, again) == clk::ClkSaveResult::Written);
  FUZZ_CHECK(fuzz::ReadBack(state.ClkFileName) == fuzz::ReadBack(again.ClkFileName));
  return 0;
}

// An empty and a filled table in version 2, the same lines in version 1, and a file cut short.
std::vector<std::string> FuzzSeeds() {
  clk::ClkLineTable lines{};
  std::vector<std::string> seeds{clk::EncodeClkFile(lines, 3)};
  for (int i = 0; i < 100; i += 7) {
    clk::ClkLine& l = lines[size_t(i)];
    l.Table = uint8_t(i % 5);
    l.RepeatUnit = uint8_t(i % 8);
    l.RepeatCount = uint8_t(i);
    l.Hour = uint8_t(i % 24);
    l.Minute = uint8_t(i % 60);
    l.ClkFnc = {int16_t(1 + i % 12), int16_t(i), int16_t(i + 1), 255, int16_t(-i)};
  }
  seeds.push_back(clk::EncodeClkFile(lines, 0));
  std::string v1 = "QZB\x01\x01";
  for (const clk::ClkLine& l : lines) {
    std::string line(clk::kClkLineSizeV1, '\0');
    line[8] = char(l.ClkFnc.Fnc);
    line[9] = char(l.ClkFnc.Load);
    line[10] = char(l.ClkFnc.Lvl);
    v1 += line;
  }
  seeds.push_back(v1 + "QZB");
  seeds.push_back(seeds[1].substr(0, 5 + 20 * 10 + 3));
  return seeds;
}

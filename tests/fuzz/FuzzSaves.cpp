#include "FuzzSaves.h"

#include <memory>

namespace fuzz {

const projectfile::OpenOptions& InKeptRoom() {
  static const std::unique_ptr<projectfile::OpenRoom> room = std::make_unique<projectfile::OpenRoom>();
  static const projectfile::OpenOptions options{.room = room.get()};
  return options;
}

model::Env& CheckSaveRoundTrip(model::Env& env) {
  // In memory: what the save writes, opened from those bytes, saved again. The file system's
  // part of a save is the kill-during-save test's.
  const platform::ReadResult& first = SavedInMemory(env, 1);
  model::Env& again = StartedEnv(3, env.program);
  FUZZ_CHECK(projectfile::OpenProjectFile(again, InWorkDir("first.vuv"), first, InKeptRoom()));
  FUZZ_CHECK(*SavedInMemory(again, 2).data == *first.data);
  return again;
}

const platform::ReadResult& SavedInMemory(model::Env& env, int slot) {
  platform::ReadResult& read = KeptRead(slot);
  std::optional<std::string> saved = projectfile::SaveProjectBytes(env, {}, std::move(*read.data));
  FUZZ_CHECK(saved.has_value());
  read.data = std::move(saved);
  return read;
}

}  // namespace fuzz

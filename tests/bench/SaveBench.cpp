// What a save of the 6 MB project costs, beside a baseline measured in the same run: the save in
// place (what the file held kept as a copy and flushed, the file overwritten and flushed, the copy
// removed) and the save by a new file (the temporary flushed, renamed over the file, the folder
// flushed), each against a plain write of the same bytes over the file with one fsync. Rounds of
// the three in turn, in an order that turns from round to round. The disk is that of `folder`
// ($TMPDIR's unless named), which holds the copies too, as a home holds the user's state folder.
// Figures only; read them on a quiet machine. Usage: save_bench [rounds] [folder]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "Measure.h"
#include "platform/AtomicFile.h"
#include "support/TempDir.h"

namespace {

// The baseline: the bytes written over the file where it stands, its length set, one fsync.
bool PlainWrite(const std::string& path, const std::string& data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = pwrite(fd, data.data() + done, data.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool ok = done == data.size() && ftruncate(fd, off_t(data.size())) == 0 && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const testsupport::TempDir temp = argc > 2 ? testsupport::TempDir(argv[2]) : testsupport::TempDir();
  setenv("XDG_STATE_HOME", (temp / "state").c_str(), 1);
  const std::string path = temp / "large.vuv";
  if (!bench::WriteLargeProject(path, 100)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  // Two versions of its bytes, of the same length, written in turn: each write changes the file.
  const std::optional<std::string> read = platform::ReadWholeFile(path);
  if (!read) return 1;
  std::string versions[2] = {*read, *read};
  versions[1][versions[1].size() / 2] ^= 1;
  std::printf("project: %s, %.1f MB\n", path.c_str(), double(read->size()) / 1e6);

  std::vector<double> plain, inPlace, byNewFile;
  bool failed = false;
  auto save = [&](bool place, const std::string& data) {
    if (place) platform::faults::FailNextTemporary(EACCES);  // a folder that takes no new file
    const platform::WriteResult w = platform::WriteFileAtomic(path, data);
    if (!w.ok) {
      std::fprintf(stderr, "the save failed: %s\n", w.error.c_str());
      failed = true;
    }
  };
  for (int r = 0; r < rounds && !failed; ++r)
    for (int i = 0; i < 3; ++i) {
      const std::string& data = versions[(r * 3 + i) % 2];
      switch ((r + i) % 3) {
        case 0: plain.push_back(bench::Measure([&] { failed = failed || !PlainWrite(path, data); }).wallMs); break;
        case 1: inPlace.push_back(bench::Measure([&] { save(true, data); }).wallMs); break;
        case 2: byNewFile.push_back(bench::Measure([&] { save(false, data); }).wallMs); break;
      }
    }
  if (failed) return 1;
  std::printf("save of the project (min / median / max over %d rounds):\n", rounds);
  bench::PrintSpread("plain write over the file, one fsync", plain);
  bench::PrintSpread("save in place", inPlace);
  bench::PrintSpread("save by a new file", byNewFile);
  bench::PrintPairedRatio("save in place against the plain write", inPlace, plain);
  bench::PrintPairedRatio("save by a new file against the plain write", byNewFile, plain);
  return 0;
}

// Start-up of the configuration program against a bare Qt window of the same frame (menus,
// toolbar, status bar): each is started `runs` times, in turn, and timed from its spawn to the
// moment its main window has been painted with what the start shows, which the process writes
// on the descriptor it is given (TRAMELO_PAINTED_FD, app/StartProbe.h) before it ends
// (TRAMELO_EXIT_WHEN_PAINTED): with a project named on the command line, the window painted
// after the project has been read into it (its name in the title); without one, the window the
// start dialog then comes over. Its end, the freeing of a large project, is not counted. Once
// without a project, once with a large one on the command line. Prints min, median, max and the
// ratio of the medians; judges nothing.
//   startup_bench <Tramelo275> <bare_window> [runs]
// The display is the caller's (xvfb-run, or QT_QPA_PLATFORM=offscreen).
#include <fcntl.h>
#include <time.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchProject.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// The descriptor the started process writes its "painted <ns>" line on.
constexpr int kPaintedFd = 3;

double MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Milliseconds from the spawn to the painted window; negative when the run did not end well.
double RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kPaintedFd);  // the copy is kept across exec
  const double start = MonotonicNs();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return -1;
  }
  std::string said;
  char buf[128];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) != 0;) {
    if (n > 0) said.append(buf, size_t(n));
    else if (errno != EINTR) break;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long painted = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(said.c_str(), "painted %lld", &painted) != 1)
    return -1;
  return (double(painted) - start) / 1e6;
}

struct Series {
  std::vector<double> ms;
  int failed = 0;
  double Median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
  double Min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
  double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void Compare(const char* title, const std::vector<std::string>& program, const std::vector<std::string>& bare,
             int runs) {
  Series a, b;
  RunOnce(program);  // warm-up: the files in the page cache
  RunOnce(bare);
  for (int i = 0; i < runs; ++i) {
    double t = RunOnce(program);
    t < 0 ? void(++a.failed) : a.ms.push_back(t);
    t = RunOnce(bare);
    t < 0 ? void(++b.failed) : b.ms.push_back(t);
  }
  std::printf("%s (%d runs, ms from spawn to the window painted with what the start shows, min / median / max)\n",
              title, runs);
  std::printf("  program      %7.1f / %7.1f / %7.1f%s\n", a.Min(), a.Median(), a.Max(),
              a.failed ? "  (runs failed)" : "");
  std::printf("  bare window  %7.1f / %7.1f / %7.1f%s\n", b.Min(), b.Median(), b.Max(),
              b.failed ? "  (runs failed)" : "");
  std::printf("  ratio of the medians: %.2f\n", b.Median() > 0 ? a.Median() / b.Median() : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <Tramelo275> <bare_window> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  namespace fs = std::filesystem;
  // Settings of its own, with a language, so that no language choice is asked for.
  const testsupport::TempDir temp;
  const fs::path dir = temp.path();
  fs::create_directories(dir / "config");
  std::ofstream(dir / "config" / "Tramelo.ini") << "[Global]\r\nLanguage=0\r\n";
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("TRAMELO_EXIT_WHEN_PAINTED", "1", 1);
  setenv("TRAMELO_PAINTED_FD", std::to_string(kPaintedFd).c_str(), 1);
  const std::string project = (dir / "large.vuv").string();
  if (!bench::WriteLargeProject(project, 100)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  std::printf("project: %s, %.1f MB\n", project.c_str(), double(fs::file_size(project)) / 1e6);

  const std::string program = argv[1], bare = argv[2];
  Compare("without a project", {program}, {bare}, runs);
  Compare("with the project", {program, project}, {bare}, runs);
  return 0;
}

// Start-up of the configuration program against a bare Qt window: each is started `runs` times,
// in turn, and timed from the start of its process to its end, which comes once its main window
// has been painted (TRAMELO_EXIT_WHEN_PAINTED). Once without a project, once with a large one
// on the command line. Prints the medians and their ratio; judges nothing.
//   startup_bench <Tramelo275> <bare_window> [runs]
// The display is the caller's (xvfb-run, or QT_QPA_PLATFORM=offscreen).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchProject.h"

extern char** environ;

namespace {

// Wall milliseconds of one run; negative when it did not end well.
double RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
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
  std::printf("%s (%d runs, ms min / median / max)\n", title, runs);
  std::printf("  program      %7.1f / %7.1f / %7.1f%s\n", a.Min(), a.Median(), a.Max(), a.failed ? "  (runs failed)" : "");
  std::printf("  bare window  %7.1f / %7.1f / %7.1f%s\n", b.Min(), b.Median(), b.Max(), b.failed ? "  (runs failed)" : "");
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
  const fs::path dir = fs::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
  fs::create_directories(dir / "config");
  std::ofstream(dir / "config" / "Tramelo.ini") << "[Global]\r\nLanguage=0\r\n";
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("TRAMELO_EXIT_WHEN_PAINTED", "1", 1);
  const std::string project = (dir / "large.vuv").string();
  if (!bench::WriteLargeProject(project, 100)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  std::printf("project: %s, %.1f MB\n", project.c_str(), double(fs::file_size(project)) / 1e6);

  const std::string program = argv[1], bare = argv[2];
  Compare("without a project", {program}, {bare}, runs);
  Compare("with the project", {program, project}, {bare}, runs);
  fs::remove_all(dir);
  return 0;
}

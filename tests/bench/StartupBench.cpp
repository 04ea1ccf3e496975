// Start-up of both programs against a bare Qt window of the same frame (menus, toolbar, status
// bar; for the clock program, of its window's size with a dialog of its start chooser's size over
// it), in paired rounds: each round starts the program, then the bare window, and takes the
// ratio of the two, so that a machine whose speed drifts moves both sides alike. Each run is
// timed from its spawn to the moment its windows have been painted with what the start shows,
// which the process writes on the descriptor it is given (TRAMELO_PAINTED_FD,
// platform/qt/StartProbe.h) before it ends (TRAMELO_EXIT_WHEN_PAINTED); its processor time, peak
// memory and page faults are the system's account of the whole process. The configuration
// program without a project (the window the start dialog then comes over) and with a large one
// on the command line (the window painted after the project has been read into it); the clock
// program with that project in its settings, to its week with the start chooser over it. Prints
// the median of the per-pair ratios with their spread and each side's figures; judges nothing. A
// start that has not painted within the limit (10 s, or [limit-ms]: a window the window manager never
// maps) is ended and counts as failed, and the rounds go on; so does one that ends without
// saying it painted.
//   startup_bench <Tramelo275> <HoraLine275> <bare_window> [rounds] [limit-ms]
// The display is the caller's: a real X server (Xvfb with a window manager, as ./build.sh bench
// runs it), or QT_QPA_PLATFORM=offscreen.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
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
#include "bench/Measure.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// The descriptor the started process writes its "painted <ns>" line on.
constexpr int kPaintedFd = 3;
// The longest a start may take to paint, unless the command line says otherwise; a start takes
// well under a second.
int startLimitMs = 10000;
// The clock program's main window as it opens, which the bare window takes for its comparison.
constexpr const char* kClockWindowSize = "935x675";

double MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// One start: milliseconds from the spawn to the painted windows, and what the process cost.
struct Run {
  bool ok = false;
  bool pastLimit = false;  // ended by the benchmark
  double ms = 0, cpuMs = 0, peakMb = 0, faults = 0;
};

Run RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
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
    return {};
  }
  // What it says, until it ends (the pipe's end closes with it) or the limit has passed.
  std::string said;
  bool pastLimit = false;
  char buf[128];
  for (;;) {
    const double leftMs = startLimitMs - (MonotonicNs() - start) / 1e6;
    pollfd watch{pipeFds[0], POLLIN, 0};
    const int ready = leftMs > 0 ? poll(&watch, 1, int(leftMs) + 1) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      pastLimit = ready == 0;
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(pipeFds[0], buf, sizeof buf);
    if (n > 0) said.append(buf, size_t(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(pipeFds[0]);
  int status = 0;
  rusage ru{};
  while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
  }
  long long painted = 0;
  if (pastLimit || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(said.c_str(), "painted %lld", &painted) != 1)
    return {.pastLimit = pastLimit};
  Run r;
  r.ok = true;
  r.ms = (double(painted) - start) / 1e6;
  r.cpuMs = bench::CpuMs(ru);
  r.peakMb = double(ru.ru_maxrss) / 1024;
  r.faults = double(ru.ru_minflt + ru.ru_majflt);
  return r;
}

struct Series {
  std::vector<double> ms, cpuMs, peakMb, faults;
  void Add(const Run& r) {
    ms.push_back(r.ms);
    cpuMs.push_back(r.cpuMs);
    peakMb.push_back(r.peakMb);
    faults.push_back(r.faults);
  }
};

void Compare(const char* title, const std::vector<std::string>& program, const std::vector<std::string>& bare,
             int rounds) {
  Series a, b;
  int failed[2] = {0, 0}, late[2] = {0, 0};
  RunOnce(program);  // warm-up: the files in the page cache
  RunOnce(bare);
  for (int i = 0; i < rounds; ++i) {
    const Run runs[2] = {RunOnce(program), RunOnce(bare)};
    for (int k = 0; k < 2; ++k) {
      failed[k] += runs[k].ok ? 0 : 1;
      late[k] += runs[k].pastLimit ? 1 : 0;
    }
    if (!runs[0].ok || !runs[1].ok) continue;
    a.Add(runs[0]);
    b.Add(runs[1]);
  }
  std::printf("%s (%d rounds of the program and the bare window in turn)\n", title, rounds);
  const char* side[2] = {"program", "bare window"};
  for (int k = 0; k < 2; ++k)
    if (failed[k] > 0)
      std::printf("  %s: %d of %d starts failed and their rounds are left out (%d not painted within %d ms)\n", side[k],
                  failed[k], rounds, late[k], startLimitMs);
  if (a.ms.empty()) return;
  bench::PrintPairedRatio("spawn to painted, program / bare window", a.ms, b.ms);
  bench::PrintPairedRatio("processor time, program / bare window", a.cpuMs, b.cpuMs);
  std::printf("  %-52s %9s / %9s / %9s\n", "min / median / max", "", "", "");
  bench::PrintSpread("program: spawn to painted", a.ms);
  bench::PrintSpread("bare window: spawn to painted", b.ms);
  bench::PrintSpread("program: processor time", a.cpuMs);
  bench::PrintSpread("bare window: processor time", b.cpuMs);
  bench::PrintSpread("program: peak memory", a.peakMb, "MB");
  bench::PrintSpread("bare window: peak memory", b.peakMb, "MB");
  bench::PrintSpread("program: page faults", a.faults, "");
  bench::PrintSpread("bare window: page faults", b.faults, "");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <Tramelo275> <HoraLine275> <bare_window> [rounds] [limit-ms]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 21;
  if (argc > 5) startLimitMs = std::max(1, std::atoi(argv[5]));
  namespace fs = std::filesystem;
  const testsupport::TempDir temp;
  const fs::path dir = temp.path();
  const std::string project = (dir / "large.vuv").string();
  if (!bench::WriteLargeProject(project, 100)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  std::printf("project: %s, %.1f MB\n", project.c_str(), double(fs::file_size(project)) / 1e6);
  // Settings of their own, with a language, so that no language choice is asked for, and the
  // project the clock program reads.
  auto settings = [&](const char* folder, const std::string& vuv) {
    fs::create_directories(dir / folder);
    std::ofstream(dir / folder / "Tramelo.ini") << "[Global]\r\nLanguage=0\r\n[Clock]\r\nVUVFile=" << vuv << "\r\n";
    return "XDG_CONFIG_HOME=" + (dir / folder).string();
  };
  const std::string large = settings("config", project);
  // The same project without its touch screens, whose records make up the megabytes: what the
  // clock program's start spends on the size of the project.
  const std::string small = (dir / "small.vuv").string();
  if (!bench::WriteLargeProject(small, 0)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  const std::string smallSettings = settings("config-small", small);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("TRAMELO_EXIT_WHEN_PAINTED", "1", 1);
  setenv("TRAMELO_PAINTED_FD", std::to_string(kPaintedFd).c_str(), 1);

  const std::string tramelo = argv[1], horaline = argv[2], bare = argv[3];
  Compare("Tramelo275 without a project", {tramelo}, {bare}, rounds);
  Compare("Tramelo275 with the project", {tramelo, project}, {bare}, rounds);
  Compare("HoraLine275 to its start chooser over the week", {horaline}, {bare}, rounds);
  Compare("HoraLine275 to its start chooser over the week, against the bare window of its size with a dialog",
          {horaline}, {bare, "--size", kClockWindowSize, "--dialog"}, rounds);
  // The parts of that start: the project's size (each side started through env(1) with its own
  // settings), and the dialog in the yardstick itself.
  Compare("  its part: HoraLine275 with the project, against it with the project without touch screens",
          {"/usr/bin/env", large, horaline}, {"/usr/bin/env", smallSettings, horaline}, rounds);
  Compare("  its part: the bare window of its size with the dialog, against it without",
          {bare, "--size", kClockWindowSize, "--dialog"}, {bare, "--size", kClockWindowSize}, rounds);
  return 0;
}

// Both programs ended as a shutdown or a logout ends them (SIGTERM, SIGHUP), each started as a
// process of its own with a home of the test's, once it waits for the user: it ends as its close
// does, asking nothing, with what its close stores in the settings stored, and leaves nothing of
// its own behind (the lock file of the project it has open).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../model/Fixtures.h"
#include "model/Env.h"
#include "model/ProjectSetup.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "projectfile/ProjectFile.h"
#include "platform/KeptCopies.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long a start under the sanitizers, on a machine under load, may take to come to its window.
constexpr std::chrono::seconds kStartLimit{120};

// One of the programs, started in an environment of the test's own: its home, settings and cache
// in `home`, what it writes on its outputs in a file there. Killed with the test if it still runs.
class Program {
 public:
  Program(const std::string& program, const std::vector<std::string>& args, const std::string& home)
      : output_(home + "/output.txt") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view v = *e;
      if (!v.starts_with("HOME=") && !v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("XDG_CACHE_HOME=") &&
          !v.starts_with("XDG_STATE_HOME=") && !v.starts_with("ASAN_OPTIONS="))
        env.emplace_back(v);
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back("XDG_CACHE_HOME=" + home + "/.cache");
    env.push_back("XDG_STATE_HOME=" + home + "/.local/state");
    // What the program leaks at its end is no fault of its end: the test command's options.
    env.push_back(std::string("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1") + (asan ? ":" : "") + (asan ? asan : ""));
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argp.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  std::string Output() const { return testsupport::ReadFile(output_); }

  // Whether, before the start limit, it waits for the user: every thread of it asleep, and no
  // processor time taken for a second.
  bool WaitsForTheUser() {
    const auto until = Clock::now() + kStartLimit;
    std::optional<long long> before;
    while (Clock::now() < until && pid_ > 0 && !Ended()) {
      const std::optional<long long> now = Asleep() ? ProcessorTime() : std::nullopt;
      if (now && before && *now == *before) return true;
      before = now;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return false;
  }

  // Its wait status once it has ended, waited for up to the start limit; nullopt while it runs.
  std::optional<int> End() {
    const auto until = Clock::now() + kStartLimit;
    while (!Ended() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return status_;
  }

 private:
  bool Ended() {
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return bool(status_);
  }
  std::string Proc(const std::string& name) const {
    return testsupport::ReadFile("/proc/" + std::to_string(pid_) + "/" + name);
  }
  // Fields of a stat line after the program's name, which may hold blanks itself.
  static std::vector<std::string> StatFields(const std::string& stat) {
    std::vector<std::string> fields;
    std::istringstream rest(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
    for (std::string f; rest >> f;) fields.push_back(f);
    return fields;
  }
  bool Asleep() const {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    std::error_code ec;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, ec)) {
      const std::vector<std::string> f = StatFields(testsupport::ReadFile(task.path() / "stat"));
      if (f.empty() || f[0] != "S") return false;
    }
    return !ec;
  }
  std::optional<long long> ProcessorTime() const {
    const std::vector<std::string> f = StatFields(Proc("stat"));
    if (f.size() < 13) return std::nullopt;
    return std::stoll(f[11]) + std::stoll(f[12]);  // utime and stime of all its threads
  }

  std::string output_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::string Described(const std::optional<int>& status) {
  if (!status) return "still running";
  if (WIFSIGNALED(*status)) return std::string("ended by signal ") + strsignal(WTERMSIG(*status));
  return "ended with " + std::to_string(WEXITSTATUS(*status));
}

// A project of the user's, as the configuration program saved it.
std::string SavedProject(const std::string& path) {
  model::Env project;
  modeltest::PutNewPresets(project.prj);
  model::SetSystemModel(project, 1);
  return projectfile::SaveProjectFile(project, path) ? path : "";
}

struct Ending {
  int signal;
  const char* name;
} const kEndings[] = {{SIGTERM, "SIGTERM, a shutdown"}, {SIGHUP, "SIGHUP, a logout"}};

}  // namespace

// The configuration program with a project open, at its main window.
TEST(ProgramEnd, TheConfigurationProgramEndsAsItsCloseDoesAndLeavesNoLockFile) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    const testsupport::TempDir home;
    fs::create_directories(home / ".config");
    const std::string settings = home.Write(".config/Tramelo.ini", "[Global]\r\nLanguage=0\r\n");
    const std::string project = SavedProject(home / "p.vuv");
    ASSERT_FALSE(project.empty());
    Program program(TRAMELO_PROGRAM, {project}, home.path());
    ASSERT_TRUE(program.WaitsForTheUser()) << program.Output();
    ASSERT_TRUE(fs::exists(platform::LockPathOf(project))) << "the project is not open";
    ASSERT_EQ(kill(program.Pid(), e.signal), 0);
    const std::optional<int> status = program.End();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Described(status) << "\n"
                                                                           << program.Output();
    EXPECT_FALSE(fs::exists(platform::LockPathOf(project)));
    platform::IniFile ini(settings);
    ASSERT_TRUE(ini.Load());
    EXPECT_TRUE(ini.Find("Global", "Sortlists")) << "the settings the close stores are not stored";
    EXPECT_EQ(ini.GetString("Global", "Language", ""), "0");
  }
}

// The clock program at its start, its project read and its start chooser up.
TEST(ProgramEnd, TheClockProgramEndsAsItsCloseDoesFromItsStartChooser) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    const testsupport::TempDir home;
    fs::create_directories(home / ".config");
    const std::string project = SavedProject(home / "p.vuv");
    ASSERT_FALSE(project.empty());
    const std::string settings = home.Write(".config/Tramelo.ini",
                                            "[Global]\r\nLanguage=0\r\n[Clock]\r\nVUVFile=" + project + "\r\n");
    Program program(HORALINE_PROGRAM, {}, home.path());
    ASSERT_TRUE(program.WaitsForTheUser()) << program.Output();
    ASSERT_EQ(kill(program.Pid(), e.signal), 0);
    const std::optional<int> status = program.End();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Described(status) << "\n"
                                                                           << program.Output();
    platform::IniFile ini(settings);
    ASSERT_TRUE(ini.Load());
    EXPECT_TRUE(ini.Find("Clock", "TimeSet")) << "the settings the close stores are not stored";
    EXPECT_EQ(ini.GetString("Clock", "VUVFile", ""), project);
  }
}

// A start that names a save in place killed before, its box up when the end comes: the user has
// not read it, so the next start names it again, its copy where the box would have said.
TEST(ProgramEnd, ASaveNamedAtTheStartIsNamedAgainWhenTheEndComesWhileItsBoxIsUp) {
  const struct {
    const char* program;
    const char* name;
  } programs[] = {{TRAMELO_PROGRAM, "the configuration program"}, {HORALINE_PROGRAM, "the clock program"}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.name);
    const testsupport::TempDir home;
    fs::create_directories(home / ".config");
    home.Write(".config/Tramelo.ini", "[Global]\r\nLanguage=0\r\n");
    const testsupport::ScopedEnv state("XDG_STATE_HOME", home / ".local/state");
    const std::string old(4000, 'o');
    const std::string site = home.Write("site.vuv", old);
    ASSERT_FALSE(testsupport::KilledSave(site, old).empty());
    home.Write("site.vuv", "written since");
    Program program(p.program, {}, home.path());
    ASSERT_TRUE(program.WaitsForTheUser()) << program.Output();
    ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
    const std::optional<int> status = program.End();
    EXPECT_TRUE(status && WIFEXITED(*status)) << Described(status) << "\n" << program.Output();
    const std::vector<platform::InterruptedSave> found = platform::FindInterruptedSaves();
    ASSERT_EQ(found.size(), 1u) << "the save is named no more";
    EXPECT_EQ(found[0].file, site);
  }
}

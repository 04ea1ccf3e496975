// The main of every test program. Before any test runs it gives the process what the tests take
// of the machine, the same whether ctest starts the program or a maintainer does from any shell:
// the offscreen screen, the time zone with daylight saving, the C locale and the one font family
// of the run, none of them the desktop's, and a cache of its own in place of the user's. A run is
// named as ctest names its tests after the "@" (`<test>@urw-base35`, `<test>@laptop-dejavu`): by
// TRAMELO_TEST_RUN, which ctest sets, or by that name behind the test in the filter, so
// `./platform_qt_tests --gtest_filter='X@urw-base35'` (or GTEST_FILTER='X@urw-base35') is the run
// ctest calls that. Without one, the desktop's screen and the first font family of the build.
// The runs this build has are those tests/CMakeLists.txt found (support/TestRuns.h); a run is
// taken only where ctest runs this program in it, and only for the tests ctest runs there
// (`clockwin_tests --gtest_filter='*@large200-dejavu'` is refused, naming the program's runs), so
// that no run by hand holds what ctest's do not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestRuns.h"

// The sanitizers' options of the test command (build.sh), for a program started by hand too; the
// caller's ASAN_OPTIONS and UBSAN_OPTIONS still come over them.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

using testsupport::runs::Family;
using testsupport::runs::Screen;

struct Run {
  const Screen* screen = &testsupport::runs::kScreens[0];
  const Family* family = testsupport::runs::kFamilies.empty() ? nullptr : &testsupport::runs::kFamilies[0];
};

template <class Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}

// "", "<family>", "<screen>" or "<screen>-<family>".
std::optional<Run> RunNamed(std::string_view name) {
  Run run;
  if (name.empty()) return run;
  if (const Family* f = Find(testsupport::runs::kFamilies, name)) {
    run.family = f;
    return run;
  }
  if (const Screen* s = Find(testsupport::runs::kScreens, name)) {
    run.screen = s;
    return run;
  }
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  run.screen = Find(testsupport::runs::kScreens, name.substr(0, dash));
  run.family = Find(testsupport::runs::kFamilies, name.substr(dash + 1));
  if (!run.screen || !run.family) return std::nullopt;
  return run;
}

[[noreturn]] void NoSuchRun(const std::string& name, const char* from) {
  std::string screens, families;
  for (const Screen& s : testsupport::runs::kScreens) screens += std::string(screens.empty() ? "" : ", ") + s.name;
  for (const Family& f : testsupport::runs::kFamilies) families += std::string(families.empty() ? "" : ", ") + f.name;
  std::fprintf(stderr,
               "%s names the run \"%s\", which this build has not: a run is <family>, <screen> or "
               "<screen>-<family>, of the screens %s and the font families %s\n",
               from, name.c_str(), screens.c_str(), families.empty() ? "(none found)" : families.c_str());
  std::exit(2);
}

// Takes the run's name off every pattern of a filter that has one ("X@dejavu" becomes "X"), so
// that gtest finds the test; all that name one must name the same, `run` too where it is set.
void TakeRun(std::string& filter, std::optional<std::string>& run, const char* from) {
  std::string taken;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(filter.find(':', start), filter.size());
    std::string pattern = filter.substr(start, end - start);
    if (const size_t at = pattern.find('@'); at != std::string::npos) {
      const std::string named = pattern.substr(at + 1);
      if (run && *run != named) {
        std::fprintf(stderr, "%s names two runs, \"%s\" and \"%s\": one run at a time\n", from, run->c_str(),
                     named.c_str());
        std::exit(2);
      }
      run = named;
      pattern.resize(at);
    }
    taken += pattern;
    if (end == filter.size()) break;
    taken += ':';
    start = end + 1;
  }
  filter = taken;
}

// The run named in the filter: that of --gtest_filter, else, as gtest takes it, that of the
// variable GTEST_FILTER, which gtest then takes without it as the flag (it read the variable
// before main).
std::optional<std::string> RunOfFilter(std::vector<std::string>& args, const char** from) {
  static constexpr std::string_view kFilter = "--gtest_filter=";
  std::optional<std::string> run;
  bool given = false;
  for (std::string& arg : args) {
    if (arg.compare(0, kFilter.size(), kFilter) != 0) continue;
    given = true;
    std::string filter = arg.substr(kFilter.size());
    TakeRun(filter, run, *from = "--gtest_filter");
    arg = std::string(kFilter) + filter;
  }
  if (const char* variable = std::getenv("GTEST_FILTER"); variable && !given) {
    std::string filter = variable;
    TakeRun(filter, run, *from = "GTEST_FILTER");
    args.push_back(std::string(kFilter) + filter);
  }
  return run;
}

// gtest's filter: patterns of '*' and '?' separated by ':', those behind a '-' left out, an empty
// positive part taking every test.
bool Glob(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') return Glob(pattern.substr(1), name) || (!name.empty() && Glob(pattern, name.substr(1)));
  return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) && Glob(pattern.substr(1), name.substr(1));
}
bool AnyPattern(std::string_view patterns, std::string_view name) {
  for (size_t start = 0;;) {
    const size_t end = std::min(patterns.find(':', start), patterns.size());
    if (Glob(patterns.substr(start, end - start), name)) return true;
    if (end == patterns.size()) return false;
    start = end + 1;
  }
}
bool Selects(std::string_view filter, std::string_view name) {
  const size_t dash = filter.find('-');
  const std::string_view positive = filter.substr(0, dash);
  return (positive.empty() || AnyPattern(positive, name)) &&
         (dash == std::string_view::npos || !AnyPattern(filter.substr(dash + 1), name));
}

// A run ctest runs this program in, with the tests it runs there: a run it never runs the
// program in (the run without a name too, where it has none), or a test of the filter that it
// does not run there, stops the program, naming its runs.
void RequireCtestsRun(const std::string& program, const std::string& name, const char* from) {
  using testsupport::runs::kProgramRuns;
  std::string runs;
  for (const auto& r : kProgramRuns)
    runs += std::string(runs.empty() ? "" : "; ") + (*r.name ? r.name : "the run without a name") + " (" + r.filter +
            ")";
  const auto run = std::find_if(kProgramRuns.begin(), kProgramRuns.end(),
                                [&](const auto& r) { return name == r.name; });
  std::string refused;
  if (run == kProgramRuns.end()) {
    refused = name.empty()
                  ? "ctest runs " + program + " in named runs only"
                  : std::string(from) + " names the run \"" + name + "\", which ctest never runs " + program + " in";
  } else if (!name.empty()) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    const std::string filter = GTEST_FLAG_GET(filter);
    int outside = 0;
    std::string first;
    for (int i = 0; i < all.total_test_suite_count(); ++i)
      for (int j = 0; j < all.GetTestSuite(i)->total_test_count(); ++j) {
        const std::string test = std::string(all.GetTestSuite(i)->name()) + "." +
                                 all.GetTestSuite(i)->GetTestInfo(j)->name();
        if (Selects(filter, test) && !Selects(run->filter, test) && outside++ == 0) first = test;
      }
    if (outside)
      refused = std::to_string(outside) + " test" + (outside == 1 ? "" : "s") + " of the filter, " + first +
                (outside == 1 ? "" : " first") + ", ctest never runs in the run \"" + name + "\"";
  }
  if (refused.empty()) return;
  std::fprintf(stderr,
               "%s: %s; its runs, each with the tests ctest runs in it: %s. A run is named behind the test, as ctest "
               "names it: %s --gtest_filter='<test>@<run>'\n",
               program.c_str(), refused.c_str(), runs.c_str(), program.c_str());
  std::exit(2);
}

void Set(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

// A cache and a state folder of the process's own, for what the tests would keep in the user's
// (the settings' locks, the copies of saves in place): removed at the end by the process that
// made them, not by a child forked from it. A death test's child that gtest starts anew keeps its
// parent's, since it dies without an end of its own.
class OwnCache {
 public:
  explicit OwnCache(const std::vector<std::string>& args) {
    const bool deathTestChild = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
      return arg.rfind("--gtest_internal_run_death_test", 0) == 0;
    });
    if (deathTestChild && std::getenv("XDG_CACHE_HOME")) return;
    std::string folder = (std::filesystem::temp_directory_path() / "tramelo-cache-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      std::fprintf(stderr, "no cache of the tests' own in %s: %s\n", folder.c_str(), std::strerror(errno));
      std::exit(2);
    }
    folder_ = folder;
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
    setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
  }
  ~OwnCache() {
    std::error_code error;
    if (!folder_.empty() && getpid() == maker_) std::filesystem::remove_all(folder_, error);
  }
  OwnCache(const OwnCache&) = delete;
  OwnCache& operator=(const OwnCache&) = delete;

 private:
  pid_t maker_ = getpid();
  std::string folder_;
};

void SetUp(const Run& run) {
  Set("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + run.screen->file).c_str());
  Set("QT_SCALE_FACTOR", std::string_view(run.screen->scale) == "1" ? nullptr : run.screen->scale);
  // What a desktop session sets that would change what the windows show.
  for (const char* desktops :
       {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI",
        "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "LANGUAGE"})
    Set(desktops, nullptr);
  // A machine without tzdata reads the zone as UTC, which the tests take as well.
  Set("TZ", "Europe/Amsterdam");
  tzset();
  Set("LC_ALL", "C.UTF-8");
  // The family's fontconfig file, and the faces its sans-serif, serif and monospace must be
  // (TestEnvironmentTest checks them). A build that found no family leaves the machine's fonts.
  Set("TRAMELO_TEST_FONTS", run.family ? run.family->faces : nullptr);
  // The file names the folders and rules of this machine as they are, under no other root.
  if (run.family) {
    Set("FONTCONFIG_FILE", run.family->fontsConf);
    Set("FONTCONFIG_SYSROOT", nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  const char* filterFrom = "";
  const std::optional<std::string> fromFilter = RunOfFilter(args, &filterFrom);
  const char* fromEnvironment = std::getenv("TRAMELO_TEST_RUN");
  const std::string name = fromFilter ? *fromFilter : fromEnvironment ? fromEnvironment : "";
  const std::optional<Run> run = RunNamed(name);
  if (!run) NoSuchRun(name, fromFilter ? filterFrom : "TRAMELO_TEST_RUN");
  SetUp(*run);
  Set("TRAMELO_TEST_RUN", name.c_str());
  static const OwnCache cache(args);

  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  int count = int(args.size());
  testing::InitGoogleTest(&count, pointers.data());
  // Not into a listing, which ctest reads for the tests' names.
  if (!GTEST_FLAG_GET(list_tests))
    RequireCtestsRun(std::filesystem::path(args[0]).filename().string(), name,
                     fromFilter ? filterFrom : "TRAMELO_TEST_RUN");
  if (!GTEST_FLAG_GET(list_tests))
    std::printf("Test run: screen %s, font family %s\n", run->screen->name,
                run->family ? run->family->name : "none found (the machine's fonts)");
  return RUN_ALL_TESTS();
}

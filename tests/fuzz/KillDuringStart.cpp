// Kills a program's start at random moments while it puts back what killed saves in place left
// and hands kept copies to the user, and checks what the next start then finds: the user's file
// as the first start found it or put back, what it held before kept exactly once (in the file or
// in a kept file of that content alone), the user told of each save once (not again once the copy
// was handed over, again where the start died before its box closed), no other file of the user's
// touched.
//
//   kill_during_start [kills] [seed] [folder]
//
// Each round leaves a killed save in place of a few megabytes, then one of: the file torn by it
// (put back), written since by another, gone, or torn with the copy an earlier version keeps
// (handed over as a file of its own). A child runs what a start runs (the put-back, then the boxes
// and the hand-over, its boxes held up by the parent); the parent kills it during the put-back,
// while a box is up, a random moment after a box closed, or not at all, then runs a whole start
// itself and checks; or two starts run at once (both programs started together), one of them
// with its box up while the other goes through the copies. The folder is a new one in $TMPDIR
// unless given; the copies are kept in a cache inside it.
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/KeptCopies.h"
#include "support/KilledSave.h"
#include "ui/HeldFile.h"

namespace {

namespace fs = std::filesystem;
using Found = platform::InterruptedSave::Found;

enum Scenario { Torn, Changed, Gone, Earlier };
constexpr int kScenarios = 4;
const char* const kScenarioNames[kScenarios] = {"torn", "written since", "gone", "earlier version's copy"};
enum Kill { InPutBack, BoxUp, AfterBox, None, Twice };
constexpr int kKillKinds = 5;

// What the child tells the parent, in memory both share.
struct Shared {
  std::atomic<int> boxesClosed{0};
};

// A user who sees each box until the parent closes it: the child says on `up` that a box is up
// and waits for a byte on `close`; the box counts as seen once that byte came.
class HeldUpUi : public platform::Ui {
 public:
  HeldUpUi(int up, int close, Shared* shared) : up_(up), close_(close), shared_(shared) {}
  platform::Answer MsgBox(const platform::Box&) override {
    char c = 'b';
    if (write(up_, &c, 1) != 1 || read(close_, &c, 1) != 1) _exit(3);
    shared_->boxesClosed.fetch_add(1);
    return platform::Answer::OK;
  }
  std::optional<std::string> PromptPassword(const std::string&, const std::string&) override { return std::nullopt; }
  void Beep() override {}
  void SetBusy(bool) override {}

 private:
  int up_, close_;
  Shared* shared_;
};

std::string Bytes(std::mt19937& random, size_t n, char mark) {
  std::string s(n, mark);
  std::uniform_int_distribution<int> byte(0, 255);
  for (size_t i = 0; i < n; i += 7) s[i] = char(byte(random));
  return s;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Named(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) names.push_back(e.path());
  return names;
}

struct Tally {
  int rounds = 0, killed = 0, toldOnce = 0, toldAgain = 0, putBackUntold = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Kills run = fuzz::KillsArgs(argc, argv, 400);
  if (run.folder.empty()) return 2;
  const int kills = run.kills;
  const std::string& folder = run.folder;
  setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
  const std::string path = folder + "/site.vuv", other = folder + "/other.vuv";
  const std::string copies = platform::KeptCopiesFolder();
  std::mt19937 random(run.seed);
  const std::string old = Bytes(random, 3 << 20, 'o'), fresh = Bytes(random, 2 << 20, 'n'),
                    third = Bytes(random, 1 << 20, 't'), mine = Bytes(random, 4096, 'm');
  const std::string torn = fresh.substr(0, 1 << 20) + old.substr(1 << 20);

  // The state a killed save leaves, then what came after it.
  auto setUp = [&](Scenario s) {
    fs::remove_all(copies);
    WriteBytes(path, old);
    WriteBytes(other, mine);
    if (s == Earlier) {
      fs::create_directories(copies);
      fs::permissions(copies, fs::perms::owner_all);
      WriteBytes(copies + "/in-place-save-Ab12Cd", testsupport::EarlierCopy(path, old, fresh));
      fs::permissions(copies + "/in-place-save-Ab12Cd", fs::perms::owner_read | fs::perms::owner_write);
    } else if (testsupport::KilledSave(path, old, fresh).empty()) {
      return false;
    }
    if (s == Gone) fs::remove(path);
    else WriteBytes(path, s == Changed ? third : torn);
    return true;
  };
  auto start = [&](model::Env& env) {
    const std::vector<platform::InterruptedSave> found = platform::PutBackInterruptedSaves();
    ui::TellInterruptedSaves(env, found);
    return found;
  };

  // How long the put-back and the boxes' hand-over take, for each scenario.
  std::chrono::microseconds putBack[kScenarios], handOver[kScenarios];
  model::Env& env = fuzz::StartedEnv(0);
  fuzz::AgreeingUi agreeing;
  for (int s = 0; s < kScenarios; ++s) {
    if (!setUp(Scenario(s))) return 2;
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<platform::InterruptedSave> found = platform::PutBackInterruptedSaves();
    const auto t1 = std::chrono::steady_clock::now();
    env.ui = &agreeing;
    ui::TellInterruptedSaves(env, found);
    const auto t2 = std::chrono::steady_clock::now();
    putBack[s] = std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0);
    handOver[s] = std::chrono::duration_cast<std::chrono::microseconds>(t2 - t1);
  }

  auto* shared = static_cast<Shared*>(
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (shared == MAP_FAILED) return 2;
  Tally tally[kScenarios];
  int failures = 0;
  auto fail = [&](int k, Scenario s, const char* what) {
    std::fprintf(stderr, "round %d (%s): %s\n", k, kScenarioNames[s], what);
    ++failures;
  };
  for (int k = 0; k < kills; ++k) {
    const Scenario s = Scenario(k % kScenarios);
    const Kill how = Kill(std::uniform_int_distribution<int>(0, kKillKinds - 1)(random));
    Tally& t = tally[s];
    ++t.rounds;
    if (!setUp(s)) return 2;
    const std::optional<std::string> before = s == Gone ? std::nullopt : std::optional(fuzz::ReadBack(path));
    new (shared) Shared();
    // A start of the program, its boxes held up by the parent.
    struct Child {
      pid_t pid = -1;
      int up = -1, close = -1;
    };
    auto launch = [&]() -> std::optional<Child> {
      int up[2], close[2];
      if (pipe(up) != 0 || pipe(close) != 0) return std::nullopt;
      const pid_t pid = fork();
      if (pid < 0) return std::nullopt;
      if (pid == 0) {
        ::close(up[0]);
        ::close(close[1]);
        HeldUpUi ui(up[1], close[0], shared);
        env.ui = &ui;
        start(env);
        _exit(0);
      }
      ::close(up[1]);
      ::close(close[0]);
      return Child{pid, up[0], close[1]};
    };
    auto closeBox = [](const Child& child) {
      const char c = 'c';
      return write(child.close, &c, 1) == 1;
    };
    auto end = [&](const Child& child) {
      ::close(child.close);  // a box still up is closed by the end of the child
      int status = 0;
      waitpid(child.pid, &status, 0);
      ::close(child.up);
      if (WIFSIGNALED(status)) ++t.killed;
      else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(k, s, "the start ended with an error");
    };
    const std::optional<Child> first = launch();
    if (!first) return 2;
    char c = 0;
    if (how == Twice) {
      // Both programs started together: the one that shows the box holds it up until the other
      // has ended; the other shows none, and the user is told once.
      const std::optional<Child> second = launch();
      if (!second) return 2;
      pollfd ups[2] = {{first->up, POLLIN, 0}, {second->up, POLLIN, 0}};
      if (poll(ups, 2, 20000) <= 0) return 2;
      const Child& showing = ups[0].revents ? *first : *second;
      const Child& other = ups[0].revents ? *second : *first;
      if (read(showing.up, &c, 1) != 1) {
        fail(k, s, "a start ended without its box");
      } else {
        pollfd more{other.up, POLLIN, 0};
        if (poll(&more, 1, 20000) != 1) return 2;
        if (read(other.up, &c, 1) == 1) fail(k, s, "the other start shows a box while the first's is up");
        if (!closeBox(showing)) return 2;
      }
      end(*first);
      end(*second);
      if (shared->boxesClosed.load() != 1) fail(k, s, "two starts at once do not tell the user once");
    } else {
      if (how == InPutBack) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, long(putBack[s].count()))(random)));
      } else if (read(first->up, &c, 1) == 1 && how != BoxUp) {
        if (!closeBox(*first)) return 2;
        if (how == AfterBox)
          std::this_thread::sleep_for(std::chrono::microseconds(
              std::uniform_int_distribution<long>(0, long(handOver[s].count()) * 5 / 4)(random)));
      }
      if (how != None) kill(first->pid, SIGKILL);
      end(*first);
    }
    const bool told = shared->boxesClosed.load() > 0;
    // Killed once its box was closed but before the hand-over took the copy's own name: nothing
    // on the disk tells that the user has seen it, and the next start names it again.
    const bool handedOver = Named(copies, "in-place-save-").empty();

    // The next start, whole.
    env.ui = &agreeing;
    const std::vector<platform::InterruptedSave> found = start(env);
    const auto names = std::count_if(found.begin(), found.end(), [&](const platform::InterruptedSave& f) {
      return f.file == path || f.file.rfind(copies, 0) == 0;
    });
    if (names > 1) fail(k, s, "the next start names the save more than once");
    if (told && names) {
      if (handedOver) fail(k, s, "the user is told again after the copy was handed over");
      ++t.toldAgain;
    }
    if (!told && !names && s != Torn) fail(k, s, "the start died before its box and the next start says nothing");
    if (!told && !names && s == Torn) ++t.putBackUntold;
    if (told || names) ++t.toldOnce;
    for (const platform::InterruptedSave& f : found)
      if (f.found == Found::NotPutBack || f.found == Found::NotOurs || f.found == Found::Unreadable || !f.error.empty())
        fail(k, s, ("the next start found " + f.file + ": " + f.error).c_str());
    if (!platform::PutBackInterruptedSaves().empty()) fail(k, s, "a third start still finds something");

    // The user's files, and where what the file held is kept.
    const std::optional<std::string> now = fs::exists(path) ? std::optional(fuzz::ReadBack(path)) : std::nullopt;
    if (s == Torn ? now != old : now != before) fail(k, s, "the user's file is not as it should be");
    if (fuzz::ReadBack(other) != mine) fail(k, s, "another file of the user's changed");
    if (!Named(copies, "in-place-save-").empty()) fail(k, s, "a copy is left under its own name");
    const std::vector<std::string> kept = Named(copies, "kept-");
    if (kept.size() != (s == Torn ? 0u : 1u)) fail(k, s, "not exactly one kept file");
    for (const std::string& f : kept)
      if (fuzz::ReadBack(f) != old) fail(k, s, ("a kept file does not hold what the file held alone: " + f).c_str());
  }
  for (int s = 0; s < kScenarios; ++s) {
    const Tally& t = tally[s];
    std::printf(
        "%s (put-back %ld us, hand-over %ld us): %d rounds, %d starts killed, %d told once, %d told again (killed between "
        "its box and the hand-over), %d put back and killed before the box closed\n",
        kScenarioNames[s], long(putBack[s].count()), long(handOver[s].count()), t.rounds, t.killed, t.toldOnce,
        t.toldAgain, t.putBackUntold);
  }
  std::printf("%d failures\n", failures);
  return failures ? 1 : 0;
}

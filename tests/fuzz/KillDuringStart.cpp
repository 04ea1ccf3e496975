// Kills a program's start at random moments while it names the saves in place that did not end
// and does what the user answers, and checks what the next start then finds: no start writes the
// user's file unasked; what the file held before the killed save and what it holds now are each
// kept, in the file or in a copy, but for the one the user let go; every copy left is named
// again; no other file of the user's is touched.
//
//   kill_during_start [kills] [seed] [folder]
//
// Each round leaves a killed save in place of a few megabytes, then one of: the file torn by it,
// written since by another, or gone. A child runs what a start runs (the search, then the boxes
// and what each answer does, its boxes held up and answered by the parent: put back, keep the
// file, or later); the parent kills it before its box, while a box is up, a random moment after
// an answer, or not at all, then checks; or two starts run at once (both programs started
// together), each answered as its boxes come, which may show one again where the other changed
// what it showed. The parent tells a box from a start that ended by what it reads, a byte or the
// end of the pipe, and waits for each without a limit of its own. The folder is a new one in
// $TMPDIR unless given; the copies are kept in a state folder inside it.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/KeptCopies.h"
#include "support/KilledSave.h"
#include "ui/InterruptedSaves.h"

namespace {

namespace fs = std::filesystem;

enum Scenario { Torn, Changed, Gone };
constexpr int kScenarios = 3;
const char* const kScenarioNames[kScenarios] = {"torn", "written since", "gone"};
enum Kill { BeforeBox, BoxUp, AfterAnswer, None, Twice };
constexpr int kKillKinds = 5;
const platform::Answer kAnswers[3] = {platform::Answer::Yes, platform::Answer::No, platform::Answer::Cancel};

// A user who sees each box until the parent answers it: the child says on `up` that a box is up
// and waits for the answer's byte on `answer`.
class HeldUpUi : public platform::Ui {
 public:
  HeldUpUi(int up, int answer) : up_(up), answer_(answer) {}
  platform::Answer MsgBox(const platform::Box&) override {
    char c = 'b';
    if (write(up_, &c, 1) != 1 || read(answer_, &c, 1) != 1) _exit(3);
    return kAnswers[c % 3];
  }
  std::optional<std::string> PromptPassword(const std::string&, const std::string&) override { return std::nullopt; }
  void Beep() override {}
  void SetBusy(bool) override {}

 private:
  int up_, answer_;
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

// What every copy below the copies' folder holds, the copies cut short as they were made left out.
std::vector<std::string> CopiesHold() {
  std::vector<std::string> held;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(platform::KeptCopiesFolder(), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().rfind("kept-", 0) == 0)
      held.push_back(fuzz::ReadBack(it->path()));
  return held;
}

// A start of the program, its boxes held up by the parent.
struct Child {
  pid_t pid = -1;
  int up = -1, answer = -1;
  bool ended = false;  // its end of `up` is closed: it ended, or was killed
};

struct Tally {
  int rounds = 0, killed = 0, answered[3] = {}, namedAgain = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Kills run = fuzz::KillsArgs(argc, argv, 400);
  if (run.folder.empty()) return 2;
  const int kills = run.kills;
  const std::string& folder = run.folder;
  setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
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
    if (testsupport::KilledSave(path, old).empty()) return false;
    if (s == Gone) fs::remove(path);
    else WriteBytes(path, s == Changed ? third : torn);
    return true;
  };
  auto start = [&](model::Env& env) { ui::TellInterruptedSaves(env, platform::FindInterruptedSaves()); };

  // How long an answer takes to be done, for each scenario: the kills after one land within it.
  std::chrono::microseconds answerTakes[kScenarios];
  model::Env& env = fuzz::StartedEnv(0);
  for (int s = 0; s < kScenarios; ++s) {
    if (!setUp(Scenario(s))) return 2;
    const std::vector<platform::InterruptedSave> found = platform::FindInterruptedSaves();
    const auto t0 = std::chrono::steady_clock::now();
    if (found.size() != 1 || !platform::PutBackKeptCopy(found[0]).ok) return 2;
    answerTakes[s] = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  }

  Tally tally[kScenarios];
  int failures = 0;
  for (int k = 0; k < kills; ++k) {
    const Scenario s = Scenario(k % kScenarios);
    const Kill how = Kill(std::uniform_int_distribution<int>(0, kKillKinds - 1)(random));
    Tally& t = tally[s];
    ++t.rounds;
    if (!setUp(s)) return 2;
    const std::optional<std::string> before = s == Gone ? std::nullopt : std::optional(fuzz::ReadBack(path));
    auto fail = [&](const std::string& what) {
      std::fprintf(stderr, "round %d (%s, kill %d): %s\n", k, kScenarioNames[s], int(how), what.c_str());
      ++failures;
    };
    auto launch = [&]() -> std::optional<Child> {
      int up[2], answer[2];
      if (pipe(up) != 0 || pipe(answer) != 0) return std::nullopt;
      const pid_t pid = fork();
      if (pid < 0) return std::nullopt;
      if (pid == 0) {
        ::close(up[0]);
        ::close(answer[1]);
        HeldUpUi ui(up[1], answer[0]);
        env.ui = &ui;
        start(env);
        _exit(0);
      }
      ::close(up[1]);
      ::close(answer[0]);
      return Child{pid, up[0], answer[1]};
    };
    // Waits for the child's next box: true once one is up, false once it has ended.
    auto nextBox = [&](Child& child) {
      char c = 0;
      ssize_t n;
      while ((n = read(child.up, &c, 1)) < 0 && errno == EINTR) {
      }
      child.ended = n != 1;
      return !child.ended;
    };
    bool putBack = false, keptAsItIs = false;  // what was answered, and may have been done
    auto answerBox = [&](const Child& child, platform::Answer a) {
      const char c = char(a == platform::Answer::Yes ? 0 : a == platform::Answer::No ? 1 : 2);
      putBack = putBack || a == platform::Answer::Yes;
      keptAsItIs = keptAsItIs || a == platform::Answer::No;
      return write(child.answer, &c, 1) == 1;
    };
    auto randomAnswer = [&] { return kAnswers[std::uniform_int_distribution<int>(0, 2)(random)]; };
    auto end = [&](Child& child) {
      ::close(child.answer);  // a box still up is closed by the end of the child
      int status = 0;
      waitpid(child.pid, &status, 0);
      ::close(child.up);
      if (WIFSIGNALED(status)) ++t.killed;
      else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the start ended with an error");
    };

    std::optional<Child> first = launch();
    if (!first) return 2;
    if (how == Twice) {
      // Both programs started together: each box answered as it comes, until both have ended.
      std::optional<Child> second = launch();
      if (!second) return 2;
      Child* both[2] = {&*first, &*second};
      for (;;) {
        pollfd ups[2] = {{both[0]->up, POLLIN, 0}, {both[1]->up, POLLIN, 0}};
        for (int i = 0; i < 2; ++i)
          if (both[i]->ended) ups[i].fd = -1;
        if (ups[0].fd < 0 && ups[1].fd < 0) break;
        if (poll(ups, 2, -1) < 0 && errno != EINTR) return 2;
        for (int i = 0; i < 2; ++i)
          if (ups[i].revents && nextBox(*both[i])) {
            const platform::Answer a = randomAnswer();
            ++t.answered[a == platform::Answer::Yes ? 0 : a == platform::Answer::No ? 1 : 2];
            if (!answerBox(*both[i], a)) return 2;
          }
      }
      end(*first);
      end(*second);
    } else {
      if (how == BeforeBox) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2000)(random)));
      } else if (nextBox(*first) && how != BoxUp) {
        const platform::Answer a = randomAnswer();
        ++t.answered[a == platform::Answer::Yes ? 0 : a == platform::Answer::No ? 1 : 2];
        if (!answerBox(*first, a)) return 2;
        if (how == AfterAnswer)
          std::this_thread::sleep_for(std::chrono::microseconds(
              std::uniform_int_distribution<long>(0, long(answerTakes[s].count()) * 5 / 4)(random)));
        // A box of what the answer found (a failed put-back), or one shown again: answered later.
        if (how == None)
          while (nextBox(*first))
            if (!answerBox(*first, platform::Answer::Cancel)) return 2;
      }
      if (how != None) kill(first->pid, SIGKILL);
      end(*first);
    }

    // What stands now: the file, and what the copies hold.
    const std::optional<std::string> now = fs::exists(path) ? std::optional(fuzz::ReadBack(path)) : std::nullopt;
    const std::vector<std::string> held = CopiesHold();
    auto kept = [&](const std::string& bytes) {
      return now == bytes || std::find(held.begin(), held.end(), bytes) != held.end();
    };
    if (!putBack && now != before) fail("the file was written without the user's word");
    if (!kept(old) && !(keptAsItIs && now == before)) fail("what the file held before the killed save is lost");
    if (before && !kept(*before) && !(putBack && now == old)) fail("what the file held at the start is lost");
    for (const std::string& h : held)
      if (h != old && h != before) fail("a copy holds neither what the file held nor what it holds");
    if (fuzz::ReadBack(other) != mine) fail("another file of the user's changed");
    // Every copy left is named at the next start, and no other.
    const std::vector<platform::InterruptedSave> found = platform::FindInterruptedSaves();
    if (found.size() != held.size())
      fail("the next start names " + std::to_string(found.size()) + " of " + std::to_string(held.size()) + " copies");
    for (const platform::InterruptedSave& f : found)
      if (f.notOurs || f.file != platform::KeptName(path)) fail("the next start names " + f.copy);
    if (!held.empty()) ++t.namedAgain;
  }
  for (int s = 0; s < kScenarios; ++s) {
    const Tally& t = tally[s];
    std::printf(
        "%s (an answer done in %ld us): %d rounds, %d starts killed, answered %d put back, %d kept as it is, %d later; "
        "%d named again at the next start\n",
        kScenarioNames[s], long(answerTakes[s].count()), t.rounds, t.killed, t.answered[0], t.answered[1],
        t.answered[2], t.namedAgain);
  }
  std::printf("%d failures\n", failures);
  return failures ? 1 : 0;
}

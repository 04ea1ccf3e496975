#pragma once
// Part of a test that runs in a child process: one that must run as an unprivileged user, where
// the rights a file gives decide, or one that changes what the process is (its limits, its
// signals). As an unprivileged user, the child, when the test runs as root, becomes that user
// (uid and gid 65534 and the supplementary groups asked for), and otherwise runs as the test's
// own user. The child reports what failed as text; the parent gets it.
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr uid_t kUnprivileged = 65534;

inline bool RunsAsRoot() { return geteuid() == 0; }

// What `body` reports (empty when everything held), run in a child process; a child that did not
// return from it says how it ended.
inline std::string InChildProcess(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(report[0]);
    const std::string text = body();
    for (size_t done = 0; done < text.size();) {
      ssize_t n = write(report[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    _exit(0);
  }
  close(report[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) text += " (the child process ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return text;
}

// What `body` reports, run as that user in a child process.
inline std::string AsUnprivileged(const std::function<std::string()>& body, const std::vector<gid_t>& groups = {}) {
  return InChildProcess([&] {
    if (RunsAsRoot() &&
        (setgroups(groups.size(), groups.data()) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0))
      return std::string("could not become the unprivileged user");
    return body();
  });
}

}  // namespace testsupport

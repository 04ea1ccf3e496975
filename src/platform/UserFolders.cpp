/*
 * Finds the user's home and XDG folders as absolute paths. An environment value counts only when
 * it starts with "/"; otherwise a fallback under the home is used, and the home itself falls back
 * to the password database and then to the working folder.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/WorkingDir.h"

namespace platform {
namespace {

bool Absolute(const char* path) { return path && *path == '/'; }

// A folder the environment names, when it is an absolute path; else `fallback` in the home.
std::string FromEnvironment(const char* variable, const char* fallback) {
  const char* named = std::getenv(variable);
  if (Absolute(named)) return named;
  return UserHome() + "/" + fallback;
}

}  // namespace

std::string UserHome() {
  const char* home = std::getenv("HOME");
  if (Absolute(home)) return home;
  // getpwuid_r writes the entry's strings into this buffer; a lookup that fails or finds nothing
  // falls through.
  std::vector<char> buf(16384);
  passwd entry{}, *found = nullptr;
  if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && Absolute(found->pw_dir))
    return found->pw_dir;
  return ProcessWorkingDir().Get();
}

std::string ConfigDirectory() { return FromEnvironment("XDG_CONFIG_HOME", ".config"); }

std::string CacheDirectory() { return FromEnvironment("XDG_CACHE_HOME", ".cache"); }

std::string StateDirectory() { return FromEnvironment("XDG_STATE_HOME", ".local/state"); }

}  // namespace platform

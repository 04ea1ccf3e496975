#pragma once
// The folders of this user that the programs keep their own files in, each an absolute path
// whatever the environment holds: a relative one would move with the working folder.
#include <string>

namespace platform {

// The user's home: $HOME when it is an absolute path, else the one the password database gives
// the user, else the folder the call is made in.
std::string UserHome();

// Folder of the settings shared by both programs: $XDG_CONFIG_HOME, else the home's ".config".
std::string ConfigDirectory();

// The user's cache: $XDG_CACHE_HOME, else the home's ".cache".
std::string CacheDirectory();

// What the programs keep of the user's work between runs (the copies of saves in place), where
// cleaners and backups treat it as the user's own: $XDG_STATE_HOME, else the home's ".local/state".
std::string StateDirectory();

}  // namespace platform

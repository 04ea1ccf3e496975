#pragma once
// What the input-module editor hands to the touch-screen editor: the handler of its button
// `CmdPalven`, and the word that an editing session has ended. A window opens the touch-screen
// editor itself unless hooks are set for the program (tests watch the session this way); with
// hooks whose `open` is unset the button stays hidden.
#include <functional>

namespace modules {

struct TouchScreenHooks {
  std::function<void(int curAddress, int newLd)> open;                    // CmdPalven's handler
  std::function<void(bool ok, int storedType, int storedAddress)> ended;  // the editor session ends (OK/Cancel/close)
};

}  // namespace modules

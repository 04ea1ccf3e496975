#pragma once
// What the user chose with the mouse and the keys, heeded alike by every control of the programs.
// - The wheel turns a value box (a combo box, a spin box, a date and time box, a tab strip, or a
//   box of our own that carries kTurnsWithTheWheel) only once the user chose that box: a click in
//   it, Tab or a shortcut into it, or a key pressed in it (a modifier or a lock alone is none). The
//   focus a window opens with, or that the program gives, does not count; the user's choice of
//   another control of the window ends the box's, so only the box chosen last turns. The wheel
//   over a box not chosen goes on to what holds the box (the area that scrolls the window
//   scrolls), and it gives no box the focus.
// - The first key pressed in a window shows where the keys are, with the style's mark of the
//   focus, as Tab shows it: on the combo, option or check box the window opened on too.
// ShowModal and ShowWindow turn it on as they show a window; from then it holds for every window.
namespace platform {

void FollowUsersChoices();

// A property that makes a widget of our own a value box, which the wheel turns once chosen.
inline constexpr const char* kTurnsWithTheWheel = "turnsWithTheWheel";

}  // namespace platform

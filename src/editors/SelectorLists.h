#pragma once
// What the lists of a function row offer: the function kinds its owner may reference, the fade
// times and options of the chosen function, and the levels the central unit accepts for it.
// Every entry carries its code as item data; the fillers select nothing unless stated.
#include <cstdint>

#include "model/Env.h"
#include "platform/ListControl.h"

namespace editors {

// The part of a row's state that decides what its lists hold.
struct RowState {
  int16_t Kind = 0;       // function code of the record that owns the row
  int16_t Sub = 0;        // index of the row within its owner
  int16_t TargetOpt = 0;  // owner option; a local mood's repeat flag
  int16_t Fnc = -1;
  int16_t Load = -1;
  int16_t Opt = -1;
  int16_t Lvl = -1;
};

// The function kinds an owner's row offers, in their order; empty for an owner that fills the
// list itself (the keys of an input module).
void FillFncList(const model::Env& env, const RowState& row, platform::ListControl& fncList);
// The sixteen fade codes, in the same order in both lists.
void FillFadeLists(const model::Env& env, platform::ListControl& fadeIn, platform::ListControl& fadeOut);
// Audio commands or sensor presets; for dimming the fade lists instead, the option list empty.
void FillOptList(const model::Env& env, const RowState& row, platform::ListControl& optList,
                 platform::ListControl& fadeIn, platform::ListControl& fadeOut);

struct LevelListLook {
  bool enabled = false;
  bool windowColour = false;  // false: the grey of a control that takes no input
};
// The levels of the row's function. A row whose level is fixed gets its single entry selected.
LevelListLook FillLvlList(const model::Env& env, const RowState& row, platform::ListControl& lvlList);

}  // namespace editors

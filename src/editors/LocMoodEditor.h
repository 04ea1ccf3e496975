#pragma once
// The local mood editor (codes 8 and 9) without its window: what loading puts into the
// controls, the handlers of the Toggle box, the delays and the room box, and what OK stores.
// The window implements LocalMoodView over its widgets.
#include <cstdint>
#include <string>

#include "editors/FncSelector.h"
#include "model/Env.h"
#include "platform/ListControl.h"

namespace editors {

inline constexpr int kLocalMoodRows = 10;

class LocalMoodView {
 public:
  virtual ~LocalMoodView() = default;
  virtual platform::ListControl& Rooms() = 0;  // CmbRoom
  virtual platform::ListControl& Icons() = 0;  // CmbIcon
  // TxtName, in code-page bytes.
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
  // chkToggle. A change from code runs the box's click handler, as the user's click does.
  virtual bool Toggle() const = 0;
  virtual void SetToggle(bool on) = 0;
  virtual FncSelector& Row(int row) = 0;                        // rows 0..9
  virtual void SetTotal(int row, const std::string& text) = 0;  // LblTotal_<row>
  virtual void SetRoomEditEnabled(bool enabled) = 0;            // CmdRoomEdit
};

// The record the window edits.
struct LocalMoodEdit {
  int16_t kind = 0;  // 8 local mood, 9 timed local mood
  int index = 0;
  // An item stored before this edit: a room or icon of it that the boxes no longer offer is
  // kept. A new item has none of its own yet.
  bool existing = false;
  uint8_t room = 0, icon = 0;  // as stored
};

// Fills the boxes and rows from the record; the rows are bound to the mood as their owner.
void LoadLocalMood(const model::Env& env, LocalMoodView& view, LocalMoodEdit& edit);
// The Toggle box passes its value to every row's level list.
void LocalMoodToggleClick(LocalMoodView& view);
// Beside each row of a timed local mood: the delays up to and including that row ("15 s"), with
// the language's mark of seconds.
void UpdateTotalDelay(const model::Env& env, LocalMoodView& view);
void LocalMoodRoomChanged(LocalMoodView& view);
// OK's first check: a mood without a room is refused ("Enter Room"); a room the mood had that is
// no longer listed counts as chosen. The name is checked after it.
bool LocalMoodRoomGiven(model::Env& env, LocalMoodView& view, const LocalMoodEdit& edit);
// OK: the whole record anew, its rows packed.
void StoreLocalMood(model::Env& env, LocalMoodView& view, const LocalMoodEdit& edit);

}  // namespace editors

#pragma once
// The display message editor without its window: a message's name, its two display lines, the
// panel that shows it (or an alarm on every LCD interface) and its number of beeps. The window
// implements DispmsgView over its widgets; controls go by their names.
#include <cstdint>
#include <string>

#include "model/Env.h"
#include "platform/ListControl.h"
#include "platform/ValueField.h"

namespace editors {

class DispmsgView {
 public:
  virtual ~DispmsgView() = default;
  // CmbTp: the interface modules that can show a message.
  virtual platform::ListControl& Panels() = 0;
  // TxtBeeps: the number of beeps in its tag.
  virtual platform::ValueField& Beeps() = 0;
  // txtFunction, Txt1, Txt2 (code-page bytes).
  virtual std::string Text(const std::string& name) const = 0;
  virtual void SetText(const std::string& name, const std::string& text) = 0;
  // OptAlarm_0 (alarm on every LCD interface), OptAlarm_1 (one interface).
  virtual bool Checked(const std::string& name) const = 0;
  virtual void SetChecked(const std::string& name, bool checked) = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
};

// What the window keeps while it is open: the stored values that stay unless the user changes
// them (a panel whose module is gone, a number of beeps above the box's range).
struct DispmsgState {
  uint8_t storedPanel = 0;
  std::string shownBeeps;  // the beeps box's text as last shown: unedited, the stored number stays
};

inline constexpr int kBeepsMax = 100;

void LoadDispmsg(const model::Env& env, DispmsgView& view, DispmsgState& state, int index);
// Either option button: the panel list takes input only for a message on one interface.
void OptAlarmClick(DispmsgView& view);
// The beeps box: what was typed, bounded to 0..100; a text left as shown changes nothing.
void BeepsLostFocus(const model::Env& env, DispmsgView& view, DispmsgState& state);
void BeepsSpin(const model::Env& env, DispmsgView& view, DispmsgState& state, bool up);
// OK, once the name was found given.
void WriteDispmsg(model::Env& env, DispmsgView& view, const DispmsgState& state, int index);

}  // namespace editors

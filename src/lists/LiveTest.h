#pragma once
// The list window's live test: the selected output or function is watched on the running
// central unit, its reported state shown, and it can be switched to a chosen level.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Env.h"
#include "platform/ValueField.h"

namespace lists {

// What the panel asks of the live link.
class LiveCalls {
 public:
  virtual ~LiveCalls() = default;
  virtual void FunctionLog(int16_t fnc, int16_t state) = 0;
  virtual void FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) = 0;
  virtual void FunctionGet(int16_t fnc, int16_t item) = 0;
};

// Function codes that can be tried on the unit.
bool IsTestable(int fnc);

// What the panel's controls show.
struct LivePanelView {
  bool frameVisible = false;
  bool waiting = true;  // "No Connection" shown, the level and the button hidden
  bool buttonEnabled = false;
  bool levelEnabled = false;  // the level field and its spinner
  std::string state;          // the reported state, code-page bytes
};

class LiveTest {
 public:
  LiveTest(const model::Env& env, LiveCalls* link, platform::ValueField& level)
      : env_(env), link_(link), level_(level) {}

  // Points the panel at a function (0: none). The unit is told to stop reporting the previous
  // function code and to start reporting the new one only when the code changes.
  void SetNewOCXFnc(int fnc, int opt, int item);
  void Report(int fnc, int item, int state);
  // "Switch ON": false when there is nothing to switch (the caller beeps).
  bool SwitchOn();
  void StepLevel(bool up);
  void LevelChanged();

  const LivePanelView& View() const { return view_; }
  int Fnc() const { return fnc_; }

 private:
  struct Target {
    int fnc, opt, item;
  };
  // Runs sends; a selection that came in under them is taken after them.
  void Sends(const std::function<void()>& run);
  void Point(int fnc, int opt, int item);

  const model::Env& env_;
  LiveCalls* link_;
  platform::ValueField& level_;
  LivePanelView view_;
  int fnc_ = 0, item_ = 0, opt_ = 0;
  bool sending_ = false;
  std::optional<Target> pending_;
};

}  // namespace lists

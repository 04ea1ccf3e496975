#pragma once
// The list window's live test: the selected output or function is watched on the running
// central unit, its reported state shown, and it can be switched to a chosen level.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Env.h"
#include "platform/ValueField.h"

namespace comm {
class Vantorix;
}

namespace lists {

// What the panel asks of the live link. Each send gives the link's result (comm::live): PortFailed
// when the port is closed or gone.
class LiveCalls {
 public:
  virtual ~LiveCalls() = default;
  virtual int16_t FunctionLog(int16_t fnc, int16_t state) = 0;
  virtual int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) = 0;
  virtual int16_t FunctionGet(int16_t fnc, int16_t item) = 0;
  // Closes the port and opens it again: false when it does not open.
  virtual bool Reopen() = 0;
};

// The calls on a live link, whose port is the settings' port at the project's speed.
class VantorixCalls : public LiveCalls {
 public:
  VantorixCalls(comm::Vantorix& v, const model::Env& env) : v_(v), env_(env) {}
  int16_t FunctionLog(int16_t fnc, int16_t state) override;
  int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override;
  int16_t FunctionGet(int16_t fnc, int16_t item) override;
  bool Reopen() override;

 private:
  comm::Vantorix& v_;
  const model::Env& env_;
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
  bool portLost = false;      // waiting: the port went and did not open again, and the panel says so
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
  // One command's sends. After a port fault the dead port is opened again and the sends run once
  // more (`again`); a port that does not open leaves the panel saying it was lost.
  void Command(const std::function<void(bool again)>& sends);
  // One send of a command; none after the port failed in it.
  void Call(const std::function<int16_t()>& send);
  void Log(int fnc, int16_t on);

  const model::Env& env_;
  LiveCalls* link_;
  platform::ValueField& level_;
  LivePanelView view_;
  int fnc_ = 0, item_ = 0, opt_ = 0;
  bool sending_ = false;
  bool portFailed_ = false;   // in the command that runs
  bool portWasOpen_ = false;  // a send got through to the port once
  std::optional<Target> pending_;
};

}  // namespace lists

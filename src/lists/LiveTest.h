#pragma once
// The list window's live test: the selected output or function is watched on the running
// central unit, its reported state shown, and it can be switched to a chosen level.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Env.h"
#include "platform/SerialPort.h"
#include "platform/SerialPorts.h"
#include "platform/ValueField.h"

namespace comm {
class Vantorix;
}

namespace lists {

// What opening the port again came to: opened, or not, with the port's own error where it gave one
// and the reason to show (UTF-8; empty when none is known).
struct Reopened {
  bool opened = false;
  std::optional<platform::PortError> error;
  std::string why;
};

// What the panel asks of the live link. Each send gives the link's result (comm::live): PortFailed
// when the port is closed or gone, NoAck when the unit did not answer.
class LiveCalls {
 public:
  virtual ~LiveCalls() = default;
  virtual int16_t FunctionLog(int16_t fnc, int16_t state) = 0;
  virtual int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) = 0;
  virtual int16_t FunctionGet(int16_t fnc, int16_t item) = 0;
  // Closes the port and opens it again.
  virtual Reopened Reopen() = 0;
  // The port the link uses and its device, "COM1 (/dev/ttyUSB0)", UTF-8.
  virtual std::string Place() = 0;
};

// The calls on a live link, whose port is the settings' port at the project's speed. While the
// settings name no port of the user's choice, `ports` gives the ports present as each open looks
// for the first one with a device (ui::FollowPresentPort).
class VantorixCalls : public LiveCalls {
 public:
  VantorixCalls(comm::Vantorix& v, model::Env& env, std::function<platform::ComPortMap()> ports = {})
      : v_(v), env_(env), ports_(std::move(ports)) {}
  int16_t FunctionLog(int16_t fnc, int16_t state) override;
  int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override;
  int16_t FunctionGet(int16_t fnc, int16_t item) override;
  Reopened Reopen() override;
  std::string Place() override;

 private:
  comm::Vantorix& v_;
  model::Env& env_;
  std::function<platform::ComPortMap()> ports_;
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
  // Waiting: why the port does not open, where it is not lost, or that the unit on it did not
  // answer and what to check (UTF-8).
  std::string portProblem;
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
  // The live link found its port failed between commands: the state shown goes, and the panel
  // says the port was lost.
  void PortLost();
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
  // more (`again`); a port that does not open leaves the panel waiting, saying it was lost or why
  // it does not open.
  void Command(const std::function<void(bool again)>& sends);
  void PortDown();
  // One send of a command; none after the port failed in it.
  void Call(const std::function<int16_t()>& send);
  // Whatever the panel showed of the unit goes, and it says the unit does not answer.
  void UnitSilent();
  void Log(int fnc, int16_t on);

  const model::Env& env_;
  LiveCalls* link_;
  platform::ValueField& level_;
  LivePanelView view_;
  int fnc_ = 0, item_ = 0, opt_ = 0;
  bool sending_ = false;
  bool portFailed_ = false;   // in the command that runs
  bool unanswered_ = false;   // the last send of the command that runs got no answer
  bool portWasOpen_ = false;  // a send got through to the port once
  std::optional<Target> pending_;
};

}  // namespace lists

#pragma once
// The live-link control: sets, gets and logs single functions of a running central unit, one
// short frame at a time, over a port of its own. A frame is STX, LEN (data bytes + 2), the data
// (command byte first) and a checksum over all before it; the unit acknowledges each frame with
// one CR or LF outside a frame and sends state reports as frames of command 8.
//
// Everything runs on the event loop's thread: received bytes arrive through the port's receive
// notification, and a send waits on the loop (its handlers, including the host's Report
// handler, run meanwhile). No wait spins: each blocks until a byte, a timer or a deadline.
// The port is the control's alone while it lives, and must outlive it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/LiveValues.h"
#include "model/Env.h"
#include "platform/EventLoop.h"
#include "platform/SerialPort.h"

namespace comm {

// Results of the live-link operations.
namespace live {
inline constexpr int16_t Ok = 0;
inline constexpr int16_t PortFailed = -1;  // InitComm: the port did not open; a send: port closed, byte out of range
inline constexpr int16_t NoAck = -2;       // a send: no acknowledgement after the second attempt
inline constexpr int16_t BadPort = -2;     // InitComm: port number outside COM1..COM16
inline constexpr int16_t BadOutp = -2;     // FunctionSet(Old): item number outside 0..255
inline constexpr int16_t BadSpeed = -3;    // InitComm: a speed the port does not accept
inline constexpr int16_t BadState = -3;    // FunctionSet(Old): state outside 0..255
inline constexpr int16_t Busy = -4;        // a send started while another one waits
}  // namespace live

class Vantorix {
 public:
  Vantorix(platform::EventLoop& loop, platform::SerialPort& port,
           model::Program program = model::Program::Configuration);
  ~Vantorix();
  Vantorix(const Vantorix&) = delete;
  Vantorix& operator=(const Vantorix&) = delete;

  // Feeds one received byte to the receiver.
  void CharRcv(uint8_t ch);
  // "Tramelo275 version <major>.<minor>.<revision>" (HoraLine275 in the clock program).
  std::string GetVersion() const;
  int16_t InitComm(int16_t port, int32_t baudrate);
  // Why the last InitComm did not open the port, when the port said; none after it opened.
  const std::optional<platform::SerialPortError>& OpenError() const { return openError_; }
  std::string DeviceName() const { return port_.DeviceName(); }
  int16_t EndComm();
  int16_t FunctionLog(int16_t fnc, int16_t state);
  int16_t FunctionSetOld(int16_t fnc, int16_t outp, int16_t state);
  int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t outp, int16_t state);
  int16_t FunctionGet(int16_t fnc, int16_t outp);

  static double ConvDimValToPerc(int16_t value) { return comm::ConvDimValToPerc(value); }
  static int16_t ConvPercToDimVal(int16_t value) { return comm::ConvPercToDimVal(value); }
  static double ConvSensValToTemp(int16_t value) { return comm::ConvSensValToTemp(value); }
  static int16_t ConvTempToSensVal(double value) { return comm::ConvTempToSensVal(value); }
  static double ConvSensValToHum(int16_t value) { return comm::ConvSensValToHum(value); }
  static int16_t ConvHumToSensVal(double value) { return comm::ConvHumToSensVal(value); }
  static double ConvSensValToLux(int16_t value) { return comm::ConvSensValToLux(value); }
  static int16_t ConvLuxToSensVal(double value) { return comm::ConvLuxToSensVal(value); }

  // Waits `waitTime` ms, or until an acknowledgement is seen; received bytes are handled meanwhile.
  int16_t WaitAck(int32_t waitTime);
  // Waits `waitTime` ms; received bytes are handled meanwhile.
  int16_t Wait(int32_t waitTime);

  // A received frame is bad: 255 "Communication problem" (checksum, or a report too short to
  // hold its values), or the command byte with "Invalid Command".
  std::function<void(int16_t err, const std::string& msg)> ErrMsg;
  // A state report: function code, item number, state.
  std::function<void(int16_t fnc, int16_t nbr, int16_t state)> Report;
  // The open port failed (an adapter unplugged) while no send ran; once until it is opened again.
  std::function<void()> PortLost;

  static constexpr long kQzbIntervalMs = 1000;

 private:
  int16_t SendFrame(int count);
  // Reads every waiting byte into the receiver.
  void FeedWaiting();
  void OnPortReceive();
  void OnQzbTick();
  bool WaitOn(int32_t waitTime, bool endOnAck);
  void WaitForOutputDrained();
  void LostWhileIdle();

  platform::EventLoop& loop_;
  platform::SerialPort& port_;
  model::Program program_;
  platform::Timer qzbTimer_;  // send time-out and receive watchdog, every second while open
  platform::Timer comTimer_;  // the interval of WaitAck and Wait

  std::array<int16_t, 6> cmdBuf_{};      // elements 1..5: data bytes of the frame to send
  std::array<uint8_t, 258> frameBuf_{};  // elements 1..256: the frame being received
  bool frameActive_ = false;
  int frameCount_ = 0;
  int lastChar_ = 0;
  bool ackSeen_ = false;
  bool sending_ = false;
  bool lostSaid_ = false;  // PortLost was raised for the port as it is open now
  std::optional<platform::SerialPortError> openError_;
};

}  // namespace comm

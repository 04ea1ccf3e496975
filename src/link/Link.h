#pragma once
// What the table link works on: the serial port, the two time-out timers, the progress display
// and the stop flag, all owned by the transfer dialog. The waits block on the event loop (the
// port's receive notification, a timer, or the next carrier or drain check) and end on their
// condition, their timer or a stop request; they never spin.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "platform/EventLoop.h"
#include "platform/SerialPort.h"

namespace comm {

// Results of the link operations: 0 or the number of the message that names the failure.
namespace result {
inline constexpr uint16_t Ok = 0;
inline constexpr uint16_t CommunicationProblem = msg::NumberOf(msg::CommunicationProblem);
inline constexpr uint16_t TooLong = msg::NumberOf(msg::TooLong);
inline constexpr uint16_t NoOrOldCentral = msg::NumberOf(msg::NoOrOldCentral);
inline constexpr uint16_t WrongInit = msg::NumberOf(msg::WrongInit);
inline constexpr uint16_t NoTable = msg::NumberOf(msg::NoTable);
inline constexpr uint16_t WrongTable = msg::NumberOf(msg::WrongTable);
inline constexpr uint16_t NoAck = msg::NumberOf(msg::NoAck);
inline constexpr uint16_t WrongAck = msg::NumberOf(msg::WrongAck);
inline constexpr uint16_t NoMessage = msg::NumberOf(msg::NoMessage);
inline constexpr uint16_t WrongMessage = msg::NumberOf(msg::WrongMessage);
inline constexpr uint16_t NoEnding = msg::NumberOf(msg::NoEnding);
inline constexpr uint16_t WrongEnding = msg::NumberOf(msg::WrongEnding);
inline constexpr uint16_t NoAnswer = msg::NumberOf(msg::LinkNoAnswer);
inline constexpr uint16_t Stopped = msg::NumberOf(msg::StoppedByUser);
inline constexpr uint16_t WrongCentral = msg::NumberOf(msg::WrongCentral);
inline constexpr uint16_t SoftwareIncompatible = msg::NumberOf(msg::SoftwareIncompatible);
inline constexpr uint16_t NoCarrier = msg::NumberOf(msg::NoCarrier);
inline constexpr uint16_t ModemSilent = msg::NumberOf(msg::ModemConnected);
inline constexpr uint16_t Busy = msg::NumberOf(msg::ModemBusy);
inline constexpr uint16_t NoDialTone = msg::NumberOf(msg::ModemNoDialTone);
inline constexpr uint16_t ModemRefused = msg::NumberOf(msg::ModemRefusedTheCommand);
inline constexpr uint16_t LineLost = msg::NumberOf(msg::ModemLineLost);
inline constexpr uint16_t NoCallBack = msg::NumberOf(msg::TheCentralUnitDidNotCallBack);
}  // namespace result

// A telephone call of the PC's modem, as far as the link has it: none; placed (dialled, or ringing
// as the unit calls back: the modem is in command mode, or takes the next byte as the end of the
// dial); connected (the modem carries a call in data mode, such as the one the call-back password
// goes on); or up and carrying the link (its carrier must stay: a carrier that goes is the line
// lost). A hang-up is owed for all but None.
enum class ModemCall { None, Placed, Connected, Up };

// The progress bar and label of the dialog, and its mouse pointer.
class LinkView {
 public:
  virtual ~LinkView() = default;
  virtual void SetBar(int value) = 0;
  // The whole label: "Progress" and the step's suffix, in code-page bytes.
  virtual void SetLabel(const std::string& text) = 0;
  virtual void NormalPointer() = 0;
};

enum class TraceDir { Sent, Received };

class Link {
 public:
  Link(model::Env& env, platform::EventLoop& loop, platform::SerialPort& port);
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  model::Env& env;
  platform::EventLoop& loop;
  platform::SerialPort& port;
  platform::Timer comtimer1;  // interval of Wait, WaitTillReceive, WaitTillCD and WaitTillCDOrReceive
  platform::Timer comtimer2;  // transfer time-out, tested by WaitTillSend
  bool StopComm = false;
  ModemCall call = ModemCall::None;
  // The command goes through a modem: its failures say what to check at the unit's end.
  bool viaModem = false;
  LinkView* view = nullptr;
  // Bytes on the line, for diagnostics. Secrets are never passed to it.
  std::function<void(TraceDir, std::string_view)> trace;

  uint16_t Wait(long ms);
  // Ok when a byte is waiting, NoAnswer after `ms`; LineLost when the call that is up was lost
  // (CallLost): at once where its carrier line fell, after `ms` without a byte where the modem said
  // so, as the bytes that follow its words are the protocol's to judge.
  uint16_t WaitTillReceive(long ms);
  uint16_t WaitTillCD(long ms);
  // Ok once the carrier is up or a byte is waiting (the modem's result codes), NoCarrier after `ms`.
  uint16_t WaitTillCDOrReceive(long ms);
  // Ok once the carrier is down or a byte is waiting, NoCarrier after `ms`.
  uint16_t WaitTillNoCDOrReceive(long ms);

  // No call has connected yet: what a command begins with.
  void ForgetConnection();
  // The modem's call has connected, the carrier line having been up before it (`lineBefore`) or
  // not: the call is Connected, and what the line and the modem's words tell of it starts anew.
  void CallConnected(bool lineBefore);
  // Whether the port's carrier-detect line follows the call connected last: it was down before the
  // call and has been seen up since. A cable without that line, or a modem that holds it up (&C0),
  // tells nothing by it; the modem's words alone do then.
  bool CarrierLineFollows();
  // The call connected last is gone: the modem said NO CARRIER since (read by anyone, the table
  // protocol too), or the carrier line that followed the call fell.
  bool CallLost();
  // What was read so far came from the unit (a packet whose checksum held): a NO CARRIER among it
  // was a table's bytes, not the modem's words.
  void HeardTheUnit();
  // Empties the port's input, hearing what it throws away as CallLost does.
  void ClearInput();
  // The call connected last came up while the port has never seen its carrier: the modem's cable
  // may lack the line.
  bool ConnectedWithoutCarrier();
  uint16_t WaitTillSend();
  void RestartTransferTimeout() { comtimer2.Start(kTransferTimeoutMs); }

  // The port failed under a step (an adapter unplugged): noted for the box that ends the
  // command, which gives the port's own words. Returns result::CommunicationProblem.
  uint16_t PortFailed(const platform::SerialPortError& e);
  // The failure PortFailed noted last; a command clears it as it begins.
  std::optional<platform::SerialPortError> portFault;

  // One received byte; a blank when nothing is waiting, as the serial control gave.
  uint8_t Read();
  void Send(uint8_t b);
  void Send(std::string_view bytes);
  // Sends bytes that must stay out of every trace and log (the modem password).
  void SendSecret(std::string_view bytes);

  void SetBar(int value);
  int Bar() const { return bar_; }
  // The label: message "Progress" followed by `suffix`.
  void SetLabel(std::string_view suffix);
  // Bar and the suffix ": <bar>%".
  void ShowPercent(int value);

  static constexpr long kTransferTimeoutMs = 65535;

 private:
  void ArmInterval(long ms);
  uint16_t AwaitLine(long ms, bool carrier, bool orReceive);
  bool CarrierLineFell();
  // Keeps the end of what was received, to hear the modem's NO CARRIER in it.
  void Heard(uint8_t b);
  // How long to sleep before looking at the output count again.
  platform::Millis DrainPoll();
  int bar_ = 0;
  bool connected_ = false;
  bool lineBefore_ = false;
  bool carrierLine_ = false;
  std::string heard_;
  bool noCarrier_ = false;
};

// "Communication problem:", a line feed and the text of the failure `result`.
std::string CommunicationProblemText(const model::Env& env, uint16_t result);
// The same for a command on `link`; a port that failed under it is said in the port's own words
// ("COM1 (/dev/ttyUSB0): the device is gone"). In UTF-8.
std::string CommunicationProblemText(const Link& link, uint16_t result);

// Rounds halves to the even integer, as the progress arithmetic wants.
int RoundEven(double v);

}  // namespace comm

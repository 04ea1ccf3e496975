#include "link/Link.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "link/PortOpen.h"
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace comm {
namespace {

// Carrier changes raise no event on a termios port, so a carrier wait looks this often. Each
// look wakes the process, and a wake-up costs far more than the look: a modem takes seconds to
// connect, so a fifth of a second later is soon enough.
constexpr platform::Millis kCarrierPoll(200);

// The modem's word for a call that went, on a line of its own: the line ends around it are kept too.
constexpr std::string_view kNoCarrierWord = "NO CARRIER";
constexpr size_t kHeardLength = kNoCarrierWord.size() + 2;

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

long Interval(long ms) {
  // A timer with interval 0 never ticks; a wait must always end.
  return std::clamp(ms, 1L, 65535L);
}

}  // namespace

std::string CommunicationProblemText(const model::Env& env, uint16_t r) {
  return model::GetMsgWith(env, msg::CommunicationProblem, ":\n") + model::GetMsg(env, msg::FromNumber(r));
}

std::string CommunicationProblemText(const Link& link, uint16_t r) {
  const model::Env& env = link.env;
  if (r != result::CommunicationProblem || !link.portFault) return model::InUtf8(env, CommunicationProblemText(env, r));
  return model::InUtf8(env, model::GetMsgWith(env, msg::CommunicationProblem, ":\n")) +
         PortFaultText(env, link.port.PortNumber(), *link.portFault);
}

uint16_t Link::PortFailed(const platform::SerialPortError& e) {
  portFault = e;
  return result::CommunicationProblem;
}

int RoundEven(double v) { return int(std::nearbyint(v)); }

Link::Link(model::Env& e, platform::EventLoop& l, platform::SerialPort& p)
    : env(e), loop(l), port(p), comtimer1(l), comtimer2(l) {}

void Link::ArmInterval(long ms) {
  comtimer1.Stop();
  comtimer1.Start(Interval(ms));
}

uint16_t Link::Wait(long ms) {
  ArmInterval(ms);
  for (;;) {
    loop.DoEvents();
    if (StopComm) return result::Stopped;
    if (comtimer1.Fired()) break;
    loop.WaitForEvents(platform::TimePoint::max());
  }
  comtimer1.Stop();
  return result::Ok;
}

uint16_t Link::WaitTillReceive(long ms) {
  ArmInterval(ms);
  for (;;) {
    if (port.InCount() >= 1 || comtimer1.Fired()) break;
    loop.DoEvents();
    if (StopComm) return result::Stopped;
    if (port.InCount() >= 1 || comtimer1.Fired()) continue;
    loop.WaitForEvents(platform::TimePoint::max());
  }
  comtimer1.Stop();
  // A modem whose carrier went says so in text, which must not pass for the unit's answer. Bytes
  // that follow its words are read all the same: a table may hold those letters (HeardTheUnit).
  if (call == ModemCall::Up && (CarrierLineFell() || (noCarrier_ && comtimer1.Fired()))) return result::LineLost;
  return comtimer1.Fired() ? result::NoAnswer : result::Ok;
}

uint16_t Link::WaitTillCD(long ms) { return AwaitLine(ms, true, false); }

uint16_t Link::WaitTillCDOrReceive(long ms) { return AwaitLine(ms, true, true); }

uint16_t Link::WaitTillNoCDOrReceive(long ms) { return AwaitLine(ms, false, true); }

void Link::CallConnected(bool lineBefore) {
  call = ModemCall::Connected;
  connected_ = true;
  lineBefore_ = lineBefore;
  carrierLine_ = false;
  noCarrier_ = false;
  heard_.clear();
  CarrierLineFollows();
}

void Link::ForgetConnection() {
  connected_ = lineBefore_ = carrierLine_ = noCarrier_ = false;
  heard_.clear();
}

bool Link::CarrierLineFollows() {
  // The line may come up a moment after the modem's CONNECT.
  if (connected_ && !lineBefore_ && !carrierLine_) carrierLine_ = port.CarrierDetect();
  return carrierLine_;
}

bool Link::CarrierLineFell() { return CarrierLineFollows() && !port.CarrierDetect(); }

bool Link::CallLost() { return CarrierLineFell() || noCarrier_; }

bool Link::ConnectedWithoutCarrier() { return connected_ && !lineBefore_ && !CarrierLineFollows(); }

void Link::HeardTheUnit() { noCarrier_ = false; }

void Link::ClearInput() {
  // The modem's NO CARRIER may be among what is thrown away.
  while (port.InCount() > 0)
    if (std::optional<uint8_t> b = port.ReadByte()) Heard(*b);
  port.ClearInput();
}

void Link::Heard(uint8_t b) {
  heard_ += char(b);
  if (heard_.size() > kHeardLength) heard_.erase(0, heard_.size() - kHeardLength);
  if (heard_.size() == kHeardLength && LineEnd(heard_.front()) && LineEnd(heard_.back()) &&
      std::string_view(heard_).substr(1, kNoCarrierWord.size()) == kNoCarrierWord)
    noCarrier_ = true;
}

uint16_t Link::AwaitLine(long ms, bool carrier, bool orReceive) {
  ArmInterval(ms);
  for (;;) {
    loop.DoEvents();
    if (StopComm) return result::Stopped;
    if (port.CarrierDetect() == carrier || (orReceive && port.InCount() >= 1) || comtimer1.Fired()) break;
    // Received bytes wake the loop themselves; carrier changes do not.
    loop.WaitForEvents(loop.Now() + kCarrierPoll);
  }
  comtimer1.Stop();
  return comtimer1.Fired() ? result::NoCarrier : result::Ok;
}

platform::Millis Link::DrainPoll() {
  // Roughly the time the queued bytes take on the wire (10 bits a byte), within 1..50 ms.
  long baud = std::max(port.Line().baud, 1L);
  long ms = long(port.OutCount()) * 10 * 1000 / baud;
  return platform::Millis(std::clamp(ms, 1L, 50L));
}

uint16_t Link::WaitTillSend() {
  for (;;) {
    if (port.OutCount() < 1) return result::Ok;
    loop.DoEvents();
    if (comtimer2.Fired()) return result::TooLong;
    if (StopComm) return result::Stopped;
    if (port.OutCount() < 1) return result::Ok;
    loop.WaitForEvents(loop.Now() + DrainPoll());
  }
}

uint8_t Link::Read() {
  auto b = port.ReadByte();
  uint8_t v = b ? *b : uint8_t(' ');
  if (b) Heard(v);
  if (b && trace) {
    char c = char(v);
    trace(TraceDir::Received, std::string_view(&c, 1));
  }
  return v;
}

void Link::Send(uint8_t b) {
  char c = char(b);
  Send(std::string_view(&c, 1));
}

void Link::Send(std::string_view bytes) {
  port.Write(bytes);
  if (trace) trace(TraceDir::Sent, bytes);
}

void Link::SendSecret(std::string_view bytes) {
  port.Write(bytes);
  if (trace) trace(TraceDir::Sent, std::string(bytes.size(), '*'));
}

void Link::SetBar(int value) {
  bar_ = std::clamp(value, 0, 100);
  if (view) view->SetBar(value);
}

void Link::SetLabel(std::string_view suffix) {
  if (view) view->SetLabel(model::GetMsgWith(env, msg::Progress, suffix));
}

void Link::ShowPercent(int value) {
  SetBar(value);
  SetLabel(": " + std::to_string(bar_) + "%");
}

}  // namespace comm

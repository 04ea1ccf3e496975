/*
 * Simulates a modem on a ByteChannel as a state machine of command, dialling, password and data
 * modes. Bytes from the program go through OnBytes to the command parser or the data path, and
 * RemoteEnd sends bytes from the far end back only while in data mode with carrier. Dials,
 * answers, rings and escapes run on later_ timers. Each timer checks a call or attempt number, so
 * one superseded by a newer call or byte does nothing. The carrier seen by the program goes out
 * through carrierLine_. The MemoryLine constructor also wires it to the line's carrier and its DTR
 * drop.
 */
#include "peers/SimulatedModem.h"

#include <cctype>
#include <utility>

namespace peers {
namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

SimulatedModem::SimulatedModem(platform::EventLoop& loop, ByteChannel& line, std::function<void(bool)> carrierLine)
    : loop_(loop), line_(line), carrierLine_(std::move(carrierLine)), later_(loop), remote_(*this) {
  line_.onBytes = [this](std::string_view bytes) { OnBytes(bytes); };
}

SimulatedModem::SimulatedModem(platform::EventLoop& loop, MemoryLine& line)
    : SimulatedModem(loop, line.Peer(), [&line](bool on) { line.SetCarrier(on); }) {
  memory_ = &line;
  // The destructor clears this hook again, so the line does not call into a modem that is gone.
  line.onDtrDrop = [this] { DtrDropped(); };
}

SimulatedModem::~SimulatedModem() {
  if (memory_) memory_->onDtrDrop = nullptr;
}

void SimulatedModem::RemoteEnd::Send(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (m_.mode_ != Mode::Data || !m_.carrier_) break;
    // After dropAfterRemoteBytes bytes since the connect, the modem passes on what it has gathered
    // and then drops carrier. With 5, a send of 8 bytes delivers 5 followed by NO CARRIER.
    if (m_.dropAfterRemoteBytes >= 0 && m_.fromRemote_ >= m_.dropAfterRemoteBytes) {
      if (!out.empty()) m_.line_.Send(out);
      out.clear();
      m_.DropCarrier();
      break;
    }
    ++m_.fromRemote_;
    out += c;
  }
  if (!out.empty()) m_.line_.Send(out);
}

void SimulatedModem::SetCarrier(bool on) {
  carrier_ = on;
  ShowLine();
}

void SimulatedModem::ShowLine() {
  // DCD shows only while wired, and then it shows when there is carrier or when DCD is forced on.
  if (carrierLine_) carrierLine_(dcdWired_ && (carrier_ || dcdOn_));
}

void SimulatedModem::KeepDcdOn() {
  // The stored profile is set as well, so a later Z keeps DCD on.
  profileDcdOn_ = dcdOn_ = true;
  ShowLine();
}

void SimulatedModem::UnwireDcd() {
  dcdWired_ = false;
  ShowLine();
}

void SimulatedModem::DtrDropped() {
  ++dtrDrops;
  // A DTR drop with no call and no dial under way is only counted.
  if (!carrier_ && mode_ != Mode::Dialling) return;
  ++dialCall_;  // a dial or answer under way ends too
  mode_ = Mode::Command;
  plusHeld_.clear();
  ringing_ = false;
  ++dtrHangUps;
  SetCarrier(false);
}

void SimulatedModem::DropCarrier() {
  if (!carrier_) return;
  mode_ = Mode::Command;
  plusHeld_.clear();
  // With no lead, the carrier line falls together with the text. Otherwise carrier_ falls at once
  // and the line follows noCarrierLeadMs later, unless a new connect has raised carrier in the
  // meantime.
  if (noCarrierLeadMs <= 0) {
    SetCarrier(false);
    line_.Send("\r\nNO CARRIER\r\n");
    return;
  }
  carrier_ = false;
  line_.Send("\r\nNO CARRIER\r\n");
  later_.After(noCarrierLeadMs, [this] {
    if (!carrier_) ShowLine();
  });
}

void SimulatedModem::Reply(const std::string& code) {
  std::string text = "\r\n" + code + "\r\n";
  if (replyMs <= 0) line_.Send(text);
  else later_.After(replyMs, [this, text] { line_.Send(text); });
}

void SimulatedModem::Connected(Mode mode) {
  SetCarrier(true);
  mode_ = mode;
  // The guard time for the escape counts from the connect.
  lastData_ = loop_.Now();
  fromRemote_ = 0;
  plusHeld_.clear();
  line_.Send("\r\nCONNECT\r\n");
}

void SimulatedModem::OnBytes(std::string_view bytes) {
  transcript.append(bytes);
  if (switchedOff) return;
  for (char c : bytes) {
    switch (mode_) {
      case Mode::Command: OnCommandByte(c); break;
      case Mode::Dialling:
        // A byte ends the dial or the answer; it is not taken as a command.
        ++dialCall_;
        mode_ = Mode::Command;
        line_.Send("\r\nNO CARRIER\r\n");
        break;
      case Mode::AwaitPassword:
      // Password mode shares the data path, so "+++" escapes from it too.
      case Mode::Data: OnDataByte(c); break;
    }
  }
}

void SimulatedModem::OnCommandByte(char c) {
  if (echo) line_.Send(std::string_view(&c, 1));
  // A command ends at CR; the LF before it is noise to the modem.
  if (c == '\r') {
    std::string line;
    line.swap(buffer_);
    if (!line.empty()) OnCommand(line);
  } else if (c != '\n') {
    buffer_ += c;
  }
}

void SimulatedModem::OnDataByte(char c) {
  const platform::TimePoint now = loop_.Now();
  const bool quietBefore = now - lastData_ >= platform::Millis(guardMs);
  lastData_ = now;
  // A "+" is held only as the first byte after guardMs of silence or as the next of a run, up to
  // three.
  if (c == '+' && plusHeld_.size() < 3 && (!plusHeld_.empty() || quietBefore)) {
    plusHeld_ += c;
    if (plusHeld_.size() == 3) {
      // The escape fires guardMs after the third "+" only if no later byte has bumped escapeTry_.
      // For example, "+++" followed by "x" within guardMs cancels it, and "+++x" goes on as data.
      const int attempt = ++escapeTry_;
      later_.After(guardMs, [this, attempt] {
        if (attempt != escapeTry_ || (mode_ != Mode::Data && mode_ != Mode::AwaitPassword)) return;
        plusHeld_.clear();
        mode_ = Mode::Command;
        ++escapes;
        Reply("OK");
      });
    }
    return;
  }
  // Any other byte, or one too soon, makes the "+" bytes data.
  ++escapeTry_;
  std::string out = plusHeld_ + c;
  plusHeld_.clear();
  if (mode_ == Mode::Data) return remote_.Deliver(out);
  for (char p : out) OnPasswordByte(p);
}

void SimulatedModem::OnPasswordByte(char c) {
  if (c != '\r') {
    buffer_ += c;
    return;
  }
  // The far end ends the call the password came on, and calls back when it was the right one.
  const bool right = buffer_ == password;
  buffer_.clear();
  // Any password ends the call after hangUpMs; only the right one also brings a ring back after
  // callBackMs.
  later_.After(hangUpMs, [this] { DropCarrier(); });
  if (!right) return;
  later_.After(callBackMs, [this] {
    ringing_ = true;
    ringCount_ = 0;
    Ring();
  });
}

void SimulatedModem::OnCommand(const std::string& line) {
  // A command starts at its "AT"; bytes before it are noise, and lines without it are passed over.
  const size_t at = line.find("AT");
  const std::string command = at == std::string::npos ? line : line.substr(at);
  commands.push_back(command);
  if (at == std::string::npos) return;
  if (refuses) return Reply("ERROR");
  const std::string body = command.substr(2);
  if (body.rfind("D", 0) == 0) {
    ++dials;
    mode_ = Mode::Dialling;
    const int call = ++dialCall_;
    // With no dial result set, the modem stays in dialling until a byte or a DTR drop ends it.
    if (dialResult.empty()) return;
    later_.After(connectMs, [this, call] {
      if (call != dialCall_ || mode_ != Mode::Dialling) return;
      // A result starting with CONNECT connects, into password mode when a password is set.
      if (dialResult.rfind("CONNECT", 0) == 0) return Connected(password.empty() ? Mode::Data : Mode::AwaitPassword);
      mode_ = Mode::Command;
      Reply(dialResult);
    });
    return;
  }
  if (body == "A") {
    if (!ringing_) return Reply("NO CARRIER");
    return Answer();
  }
  if (body == "H" || body == "H0") {
    if (carrier_) {
      SetCarrier(false);
      ++hangUps;
    }
    ringing_ = false;
    return Reply("OK");
  }
  // "*P" commands change no settings but still refresh the DCD line and reply OK.
  if (body.rfind("*P", 0) != 0) Settings(body);
  ShowLine();
  Reply("OK");
}

void SimulatedModem::Settings(const std::string& body) {
  // The factory's settings (&F), or the stored profile's (Z).
  auto defaults = [this](bool dcdOn) {
    echo = true;
    s0_ = 0;
    dcdOn_ = dcdOn;
  };
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = char(std::toupper(static_cast<unsigned char>(body[i])));
    const bool digitNext = i + 1 < body.size() && Digit(body[i + 1]);
    if (c == '&' && i + 1 < body.size()) {
      const char a = char(std::toupper(static_cast<unsigned char>(body[++i])));
      if (a == 'F') defaults(false);
      // &C0 forces DCD on; &C1 or any other digit turns forcing off.
      if (a == 'C' && i + 1 < body.size() && Digit(body[i + 1])) dcdOn_ = body[++i] == '0';
    } else if (c == 'Z') {
      defaults(profileDcdOn_);
    } else if (c == 'E' && digitNext) {
      echo = body[++i] != '0';
    } else if (c == 'S' && digitNext) {
      size_t end = i + 1;
      while (end < body.size() && Digit(body[end])) ++end;
      // Of the S registers only S0 is stored. For example, "S0=2" answers on the second ring.
      // Setting i to end - 1 makes the loop resume after the value.
      const int reg = std::stoi(body.substr(i + 1, end - i - 1));
      if (end < body.size() && body[end] == '=') {
        size_t v = end + 1;
        while (v < body.size() && Digit(body[v])) ++v;
        if (reg == 0 && v > end + 1) s0_ = std::stoi(body.substr(end + 1, v - end - 1));
        end = v;
      }
      i = end - 1;
    }
  }
}

void SimulatedModem::Ring() {
  // Rings only while ringing, in command mode, with no carrier, so a call or a hang-up stops the
  // ring chain.
  if (!ringing_ || mode_ != Mode::Command || carrier_) return;
  ++ringCount_;
  line_.Send("\r\nRING\r\n");
  // Auto-answers when S0 rings are reached. Otherwise ringing stays open one more ringMs after the
  // last ring, so ATA can still answer.
  if (s0_ > 0 && ringCount_ >= s0_) return Answer();
  if (ringCount_ >= rings) {
    later_.After(ringMs, [this] { ringing_ = false; });
    return;
  }
  later_.After(ringMs, [this] { Ring(); });
}

void SimulatedModem::Answer() {
  ringing_ = false;
  // Answering waits in dialling mode, so a byte or a DTR drop before answerMs cancels the connect.
  mode_ = Mode::Dialling;
  const int call = ++dialCall_;
  later_.After(answerMs, [this, call] {
    if (call != dialCall_ || mode_ != Mode::Dialling) return;
    ++callBacks;
    Connected(Mode::Data);
  });
}

}  // namespace peers

/*
 * Plays the central unit on a byte channel: every incoming byte is recorded and fed to a state
 * machine that parses log-in frames, table and device selects, incoming packets, requests for a
 * table and the end byte. Each reply goes through Respond, which logs the step and puts a scripted
 * or standing answer in place of the normal bytes. A transition usually happens only when
 * Respond's bytes equal the normal answer, so a scripted wrong or silent answer leaves the unit
 * idle. Packets it sends may be damaged from the fault queue; with a lost header, input that
 * arrives meanwhile is held and replayed.
 */
#include "peers/SimulatedUnit.h"

#include <utility>

namespace peers {
namespace {

constexpr uint8_t kAck = 0xC0;
constexpr uint8_t kNak = 0xE0;
constexpr uint8_t kEnd = 0x60;
constexpr uint8_t kFrame = 0xF0;
constexpr uint8_t kDeviceSelect = 0x40;

std::string Byte(uint8_t b) { return std::string(1, char(b)); }

// Sum modulo 256: bytes 0x05 and 0xFF add to 0x104, giving 0x04.
uint8_t Sum(std::string_view bytes) {
  unsigned s = 0;
  for (char c : bytes) s += uint8_t(c);
  return uint8_t(s);
}

}  // namespace

SimulatedUnit::SimulatedUnit(platform::EventLoop& loop, ByteChannel& line, comm::LoginConstants c, uint8_t m)
    : constants(std::move(c)), model(m), softwareCode(constants.softwareCode), loop_(loop), line_(line), later_(loop) {
  line_.onBytes = [this](std::string_view bytes) {
    for (char c : bytes) OnByte(uint8_t(c));
  };
}

void SimulatedUnit::Script(Step step, std::vector<Answer> answers) {
  auto& q = script_[step];
  q.insert(q.end(), answers.begin(), answers.end());
}

void SimulatedUnit::Always(Step step, Answer answer) { always_[step] = std::move(answer); }

void SimulatedUnit::ScriptPackets(std::vector<PacketFault> faults) {
  packetFaults_.insert(packetFaults_.end(), faults.begin(), faults.end());
}

// A queued script answer comes first, then an Always answer, then the normal one. Delays add up:
// parts at 100 and 50 ms go out at 100 and 150 ms. The returned string joins every part whatever
// its timing, and is empty for a silent answer.
std::string SimulatedUnit::Respond(Step step, const std::string& normal) {
  steps.push_back(step);
  if (onStep) onStep(step);
  Answer a = Answer::Normal();
  auto& q = script_[step];
  if (!q.empty()) {
    a = q.front();
    q.pop_front();
  } else if (auto it = always_.find(step); it != always_.end()) {
    a = it->second;
  }
  std::string all;
  long at = 0;
  for (const Answer::Part& part : a.parts) {
    std::string bytes = part.bytes.value_or(normal);
    all += bytes;
    at += part.delayMs;
    if (at == 0) line_.Send(bytes);
    else later_.After(at, [this, bytes] { line_.Send(bytes); });
  }
  return all;
}

// While the rest of a packet is pending, bytes are only recorded and queued, not handled.
void SimulatedUnit::OnByte(uint8_t b) {
  received += char(b);
  if (holdingRest_) heldInput_ += char(b);
  else Handle(b);
}

void SimulatedUnit::Handle(uint8_t b) {
  switch (state_) {
    case State::Idle: return OnIdle(b);
    case State::Frame: return OnFrame(b);
    // The state returns to Idle before the echo, so a wrong echo leaves the unit idle.
    case State::DeviceAddress: {
      number_ = b;
      state_ = State::Idle;
      std::string echo = Respond(Step::SelectEcho, Byte(kDeviceSelect));
      if (echo != Byte(kDeviceSelect)) return;
      state_ = State::DevicePacket;
      data_.clear();
      pkt_.clear();
      imagePackets_ = 0;
      // The ready byte is timed from the select alone, not from any packet bytes that arrive
      // meanwhile.
      later_.After(deviceReadyMs, [this] { Respond(Step::DeviceReady, Byte(kAck)); });
      return;
    }
    case State::TablePacket:
    case State::DevicePacket: return OnPacketByte(b);
    case State::AwaitAnswer: {
      state_ = State::Idle;
      // A log-in counts only when the codes matched, the answer byte fits the challenge, and the
      // reply actually sent is the ACK byte.
      bool ok = codesMatch_ && b == constants.Answer(challenge);
      if (Respond(Step::LoginResult, Byte(ok ? kAck : 0x00)) == Byte(kAck) && ok) ++logins;
      return;
    }
    case State::AwaitReceiveAck:
      // Any other byte abandons the request and is read again as an idle byte.
      if (b != kAck) {
        state_ = State::Idle;
        return OnIdle(b);
      }
      state_ = State::Sending;
      sendPos_ = 0;
      imagePackets_ = 0;
      return SendPacket();
    case State::Sending: return OnSendingAnswer(b);
  }
}

void SimulatedUnit::OnIdle(uint8_t b) {
  if (b == kFrame) {
    state_ = State::Frame;
    frame_.clear();
  } else if (b >= 0xA0 && b <= 0xB6) {
    if (Respond(Step::SelectEcho, Byte(b)) != Byte(b)) return;
    state_ = State::TablePacket;
    number_ = b - 0xA0;
    data_.clear();
    pkt_.clear();
    imagePackets_ = 0;
  } else if (b == kDeviceSelect) {
    state_ = State::DeviceAddress;
  } else if (b >= 0x80 && b <= 0x96) {
    if (Respond(Step::ReceiveSelectEcho, Byte(b)) != Byte(b)) return;
    state_ = State::AwaitReceiveAck;
    number_ = b - 0x80;
  } else if (b == kEnd) {
    Respond(Step::EndEcho, Byte(kEnd));
  }
}

void SimulatedUnit::OnFrame(uint8_t b) {
  frame_ += char(b);
  // The third log-in frame and frames of any kind other than 0x00 or 0xFF take 2 bytes; kinds 0x00
  // and 0xFF take 9.
  bool third = loginStage_ == 2;
  uint8_t kind = uint8_t(frame_[0]);
  size_t need = third || (kind != 0x00 && kind != 0xFF) ? 2 : 9;
  if (frame_.size() < need) return;
  state_ = State::Idle;
  if (third) {
    loginStage_ = 0;
    codesMatch_ = uint8_t(frame_[0]) == constants.modelCode[model][0] && uint8_t(frame_[1]) == softwareCode[0];
    std::string codes = std::string{char(constants.modelCode[model][0]),
                                    char(constants.modelCode[model][1]),
                                    char(softwareCode[0]),
                                    char(softwareCode[1]),
                                    char(0x00),
                                    char(challenge)};
    if (Respond(Step::Codes, codes) == codes) state_ = State::AwaitAnswer;
  } else if (kind == 0x00) {
    // The 0xFF frame advances the log-in only after an accepted identification frame; any other
    // frame starts the log-in over.
    loginStage_ = frame_.substr(1) == constants.identification ? 1 : 0;
  } else if (kind == 0xFF && loginStage_ == 1 && frame_.substr(1) == constants.ReversedIdentification()) {
    loginStage_ = Respond(Step::Identifier, constants.unitIdentifier) == constants.unitIdentifier ? 2 : 0;
  } else {
    loginStage_ = 0;
  }
}

void SimulatedUnit::OnPacketByte(uint8_t b) {
  bool device = state_ == State::DevicePacket;
  // A table packet has a 1-byte header whose low nibble is the length. For example, header 0x25
  // gives n=5, and the packet is complete after 7 bytes. A device packet's second byte is its
  // length.
  size_t capacity = device ? 255 : 15;
  pkt_ += char(b);
  size_t headerLen = device ? 2 : 1;
  if (pkt_.size() < headerLen) return;
  size_t n = device ? uint8_t(pkt_[1]) : (uint8_t(pkt_[0]) & 15);
  if (pkt_.size() < headerLen + n + 1) return;
  std::string packet;
  packet.swap(pkt_);
  packets.push_back(packet);
  bool good = Sum(std::string_view(packet).substr(0, packet.size() - 1)) == uint8_t(packet.back());
  // An empty packet counts as the end packet only after at least one packet was accepted.
  Step step = n == 0 && imagePackets_ > 0 ? Step::EndPacketAnswer : Step::PacketAnswer;
  std::string answer = Respond(step, Byte(good ? kAck : kNak));
  // Data is appended only when the checksum is good and the reply holds the ACK byte, so a refused
  // packet adds nothing.
  if (!good || answer.find(char(kAck)) == std::string::npos) return;
  data_ += packet.substr(headerLen, n);
  ++imagePackets_;
  // A packet shorter than the capacity ends the image: a 30-byte table arrives as 15, 15 and 0
  // bytes.
  if (n < capacity) {
    (device ? devices : tables)[number_] = data_;
    state_ = State::Idle;
  }
}

void SimulatedUnit::SendPacket() {
  const std::string& table = holds[number_];
  size_t n = std::min<size_t>(15, table.size() - sendPos_);
  std::string data = table.substr(sendPos_, n);
  // The header has the sequence in its high nibble and the length in its low nibble: a second
  // packet of 7 bytes gets 0x17. The checksum covers the header and the data.
  std::string packet = Byte(uint8_t(((imagePackets_ & 15) << 4) | n)) + data;
  packet += char(Sum(packet));
  sentLast_ = n < 15;
  PacketFault fault = PacketFault::None;
  if (!packetFaults_.empty()) {
    fault = packetFaults_.front();
    packetFaults_.pop_front();
  }
  switch (fault) {
    case PacketFault::None: break;
    case PacketFault::CorruptData:
      if (n > 0) packet[1] = char(packet[1] ^ 0x01);
      else packet.back() = char(packet.back() ^ 0x01);
      break;
    case PacketFault::CorruptChecksum: packet.back() = char(packet.back() ^ 0x01); break;
    case PacketFault::DropByte: packet.erase(n > 0 ? 1 : packet.size() - 1, 1); break;
    case PacketFault::DropHeader: packet.erase(0, 1); break;
    case PacketFault::Silent: packet.clear(); break;
  }
  // The replay loop checks holdingRest_ on every byte, because Handle may send another packet that
  // holds input again.
  if (fault == PacketFault::DropHeader && restAfterLostHeaderMs > 0 && packet.size() > 2) {
    line_.Send(packet.substr(0, 2));
    holdingRest_ = true;
    later_.After(restAfterLostHeaderMs, [this, rest = packet.substr(2)] {
      line_.Send(rest);
      holdingRest_ = false;
      for (char c : std::exchange(heldInput_, {})) {
        if (holdingRest_) heldInput_ += c;
        else Handle(uint8_t(c));
      }
    });
    return;
  }
  if (!packet.empty()) line_.Send(packet);
}

void SimulatedUnit::OnSendingAnswer(uint8_t b) {
  // An ACK after the short last packet ends the send; any other ACK moves on 15 bytes.
  if (b != kAck) {  // E0 or anything else: the program gave the table up
    state_ = State::Idle;
    return;
  }
  if (sentLast_) {
    state_ = State::Idle;
    return;
  }
  sendPos_ += 15;
  ++imagePackets_;
  SendPacket();
}

}  // namespace peers

/*
 * Parses bytes from the line into frames, acknowledges each good one and acts on its command. A
 * frame is STX, then LEN (the data length plus 2), the data, and a checksum that is the low byte
 * of the sum of all bytes before it. For example, data {0x08, 1, 2, 3} gives LEN 6 and checksum
 * 2+6+8+1+2+3 = 22. Good frames get the next scripted answer, or the normal one, and then a set,
 * get or logging command is applied. Reports are scheduled to follow the last acknowledgement
 * part.
 */
#include "peers/SimulatedLiveUnit.h"

namespace peers {

SimulatedLiveUnit::SimulatedLiveUnit(platform::EventLoop& loop, ByteChannel& line) : line_(line), later_(loop) {
  line_.onBytes = [this](std::string_view bytes) {
    // Bytes are fed one at a time, so a frame may be split across deliveries.
    for (char c : bytes) OnByte(uint8_t(c));
  };
}

std::string SimulatedLiveUnit::Frame(std::string_view data) {
  std::string f{char(0x02), char(data.size() + 2)};
  f.append(data);
  unsigned sum = 0;
  for (char c : f) sum += uint8_t(c);
  f += char(sum & 0xFF);
  return f;
}

void SimulatedLiveUnit::ScriptAcks(std::vector<Answer> answers) {
  acks_.insert(acks_.end(), answers.begin(), answers.end());
}

void SimulatedLiveUnit::Send(std::string bytes, long delayMs) {
  if (delayMs <= 0) line_.Send(bytes);
  else later_.After(delayMs, [this, bytes] { line_.Send(bytes); });
}

void SimulatedLiveUnit::SendReport(uint8_t fnc, uint8_t nbr, uint8_t state, long delayMs) {
  Send(Frame(std::string{char(0x08), char(fnc), char(nbr), char(state)}), delayMs);
}

void SimulatedLiveUnit::OnByte(uint8_t b) {
  if (off) return;
  received += char(b);
  if (frame_.empty() && b != 0x02) return;  // between frames only STX counts
  frame_ += char(b);
  // A frame is complete at LEN + 1 bytes. The size check of 3 keeps a LEN of 0 or 1 from ending
  // the frame at its second byte.
  if (frame_.size() < 3 || frame_.size() <= uint8_t(frame_[1])) return;
  std::string f;
  f.swap(frame_);
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < f.size(); ++i) sum += uint8_t(f[i]);
  if ((sum & 0xFF) != uint8_t(f.back())) {
    ++badFrames;
    return;
  }
  frames.push_back(f);
  OnFrame(f);
}

void SimulatedLiveUnit::OnFrame(const std::string& f) {
  Answer a = Answer::Normal();
  if (!acks_.empty()) {
    a = acks_.front();
    acks_.pop_front();
  }
  long at = 0;
  for (const Answer::Part& part : a.parts) {
    // Part delays add up, so each part is sent that much after the one before it.
    at += part.delayMs;
    Send(part.bytes.value_or(std::string(1, char(ackByte))), at);
  }

  // Gives byte i of the frame, or 0 when i is the checksum position or beyond it.
  auto arg = [&](size_t i) { return i + 1 < f.size() ? int(uint8_t(f[i])) : 0; };
  int cmd = arg(2), fnc = arg(3);
  // A set needs STX, LEN, command, function, item, state and checksum; an eighth byte carries the
  // option.
  if (cmd == 0x01 && f.size() >= 7) {
    int nbr = arg(4), state = arg(5);
    states[{fnc, nbr}] = state;
    options[{fnc, nbr}] = f.size() >= 8 ? arg(6) : 0;
    // The report is sent reportDelayMs after the last acknowledgement part.
    if (logging.count(fnc)) SendReport(uint8_t(fnc), uint8_t(nbr), uint8_t(state), at + reportDelayMs);
  } else if (cmd == 0x02 && f.size() >= 6) {
    int nbr = arg(4);
    auto it = states.find({fnc, nbr});
    // A get for a function and item never set reports state 0.
    SendReport(uint8_t(fnc), uint8_t(nbr), uint8_t(it == states.end() ? 0 : it->second), at + reportDelayMs);
  } else if (cmd == 0x03 && f.size() >= 6) {
    if (arg(4) != 0) logging.insert(fnc);
    else logging.erase(fnc);
  }
}

}  // namespace peers

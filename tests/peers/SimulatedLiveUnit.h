#pragma once
// The central unit as the live link meets it: it acknowledges every frame with a good checksum
// (a CR, or what a test scripts), keeps the state of each function that was set, answers a get
// with a state report, and reports every change of a function code whose logging was started.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "peers/ByteChannel.h"
#include "peers/Scheduler.h"
#include "peers/SimulatedUnit.h"

namespace peers {

class SimulatedLiveUnit {
 public:
  SimulatedLiveUnit(platform::EventLoop& loop, ByteChannel& line);

  // STX, LEN, the data and the checksum.
  static std::string Frame(std::string_view data);

  // The acknowledgements of the next frames, one per frame; then the normal one again. An
  // answer part without bytes stands for the acknowledgement byte.
  void ScriptAcks(std::vector<Answer> answers);
  // Sends raw bytes after `delayMs`.
  void Send(std::string bytes, long delayMs = 0);
  void SendReport(uint8_t fnc, uint8_t nbr, uint8_t state, long delayMs = 0);

  uint8_t ackByte = '\r';
  // Switched off, or its cable out while the adapter stays: it takes in nothing and answers nothing.
  std::atomic<bool> off = false;
  long reportDelayMs = 5;  // from the acknowledgement to the report it brings

  std::map<std::pair<int, int>, int> states;   // (function code, item number) -> state
  std::map<std::pair<int, int>, int> options;  // the option byte of the last set
  std::set<int> logging;                       // function codes whose changes it reports

  std::string received;             // every byte, in order
  std::vector<std::string> frames;  // every frame with a good checksum, STX to checksum
  int badFrames = 0;                // frames whose checksum was wrong (not acknowledged)

 private:
  void OnByte(uint8_t b);
  void OnFrame(const std::string& f);

  ByteChannel& line_;
  Scheduler later_;
  std::deque<Answer> acks_;
  std::string frame_;
};

}  // namespace peers

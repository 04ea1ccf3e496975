#pragma once
// The central unit as the table link meets it: the log-in exchange, tables and device blocks
// that it receives and stores, tables that it sends back, and the end exchange. Each answer can
// be scripted per step: the normal answer, silence, wrong bytes, a late answer, or one answer
// followed by another; the packets it sends can be corrupted or lose a byte.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/LoginConstants.h"
#include "peers/ByteChannel.h"
#include "peers/Scheduler.h"

namespace peers {

// One answer: parts sent one after another, each after its own delay.
struct Answer {
  struct Part {
    long delayMs = 0;
    std::optional<std::string> bytes;  // nullopt: the unit's normal answer at that step
  };
  std::vector<Part> parts;

  static Answer Normal() { return Answer{{{0, std::nullopt}}}; }
  static Answer Silent() { return Answer{}; }
  static Answer Late(long ms) { return Answer{{{ms, std::nullopt}}}; }
  static Answer Bytes(std::string b, long delayMs = 0) { return Answer{{{delayMs, std::move(b)}}}; }
  Answer Then(long ms, std::string b) const {
    Answer a = *this;
    a.parts.push_back({ms, std::move(b)});
    return a;
  }
};

enum class Step {
  Identifier,         // after the second log-in frame: the unit identifier
  Codes,              // after the third frame: model and software codes, a spare byte, the challenge
  LoginResult,        // after the answer byte: C0
  SelectEcho,         // echo of a table or device select
  DeviceReady,        // the ready byte a while after a device select
  PacketAnswer,       // C0 or E0 for a packet received
  EndPacketAnswer,    // the same for the empty packet that ends an image of whole packets
  EndEcho,            // echo of the end byte 60
  ReceiveSelectEcho,  // echo of a request to send a table
};

// DropByte loses the first data byte (the checksum of an empty packet), DropHeader the header.
enum class PacketFault { None, CorruptData, CorruptChecksum, DropByte, DropHeader, Silent };

class SimulatedUnit {
 public:
  SimulatedUnit(platform::EventLoop& loop, ByteChannel& line,
                comm::LoginConstants constants = comm::PlaceholderLoginConstants(), uint8_t model = 0);

  // The next answers at `step`, one per occurrence; then the normal answer again.
  void Script(Step step, std::vector<Answer> answers);
  // Every answer at `step` from now on.
  void Always(Step step, Answer answer);
  // Faults of the next packets it sends, one per packet (resends included).
  void ScriptPackets(std::vector<PacketFault> faults);

  comm::LoginConstants constants;
  uint8_t model;
  std::array<uint8_t, 2> softwareCode;
  uint8_t challenge = 0x3C;
  long deviceReadyMs = 3400;  // from the select echo to the ready byte
  // With a header lost (PacketFault::DropHeader), the packet's first two remaining bytes go at
  // once and the rest this much later; what the program sends meanwhile is read once the packet
  // is out, as a unit reads its input between packets.
  long restAfterLostHeaderMs = 0;
  std::map<int, std::string> holds;  // the tables it sends when asked

  // What it received.
  std::string received;                // every byte, in order
  std::vector<std::string> packets;    // every packet, header to checksum, resends included
  std::map<int, std::string> tables;   // complete tables by number
  std::map<int, std::string> devices;  // complete device blocks by bus address
  int logins = 0;
  std::vector<Step> steps;           // the steps it reached, in order
  std::function<void(Step)> onStep;  // told when a step is reached, before it answers

 private:
  enum class State { Idle, Frame, DeviceAddress, TablePacket, DevicePacket, AwaitAnswer, AwaitReceiveAck, Sending };

  void OnByte(uint8_t b);
  void Handle(uint8_t b);
  void OnIdle(uint8_t b);
  void OnFrame(uint8_t b);
  void OnPacketByte(uint8_t b);
  void OnSendingAnswer(uint8_t b);
  void SendPacket();
  // Answers at `step`; returns the bytes it will send, the normal answer standing in.
  std::string Respond(Step step, const std::string& normal);

  platform::EventLoop& loop_;
  ByteChannel& line_;
  Scheduler later_;
  std::map<Step, std::deque<Answer>> script_;
  std::map<Step, Answer> always_;
  std::deque<PacketFault> packetFaults_;

  State state_ = State::Idle;
  int loginStage_ = 0;  // frames of the log-in seen so far
  bool codesMatch_ = false;
  std::string frame_;
  std::string pkt_;
  std::string data_;  // accepted data of the image being received
  int imagePackets_ = 0;
  int number_ = 0;  // table number or device address being moved
  size_t sendPos_ = 0;
  bool sentLast_ = false;
  bool holdingRest_ = false;  // the rest of a packet is still to go
  std::string heldInput_;     // what came in meanwhile
};

}  // namespace peers

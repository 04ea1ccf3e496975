#pragma once
// A Hayes modem on the program's line, with the unit's modem at the far end: it answers AT
// commands, dials (raising carrier after a while, or never), forwards data both ways while the
// carrier is up, and plays the unit's call-back: the password ends the call, and a little later
// the unit calls back.
#include <string>
#include <vector>

#include "peers/ByteChannel.h"
#include "peers/MemoryLine.h"
#include "peers/Scheduler.h"

namespace peers {

class SimulatedModem {
 public:
  SimulatedModem(platform::EventLoop& loop, MemoryLine& line);

  // The channel the simulated unit listens on, behind the unit's modem.
  ByteChannel& Remote() { return remote_; }

  long connectMs = 8000;    // from ATDT to carrier
  bool answers = true;      // false: the far end never answers
  std::string password;     // non-empty: the far end wants it and calls back
  long hangUpMs = 500;      // from the password to dropping the line
  long callBackMs = 12000;  // from the password to the call-back's carrier

  std::vector<std::string> commands;  // AT command lines, without their line ends
  std::string transcript;             // every byte the program sent, in order
  int dials = 0;
  int callBacks = 0;

 private:
  class RemoteEnd : public ByteChannel {
   public:
    explicit RemoteEnd(SimulatedModem& m) : m_(m) {}
    void Send(std::string_view bytes) override;
    using ByteChannel::Deliver;

   private:
    SimulatedModem& m_;
  };
  enum class Mode { Command, Dialling, AwaitPassword, Data };

  void OnBytes(std::string_view bytes);
  void OnCommand(const std::string& line);

  MemoryLine& line_;
  Scheduler later_;
  RemoteEnd remote_;
  Mode mode_ = Mode::Command;
  std::string buffer_;
};

}  // namespace peers

#pragma once
// A Hayes modem on the program's line, with the unit's modem at the far end. In command mode it
// echoes what it is sent and answers each AT command line (ended by CR) with a result code; a
// dial ends, after a while, in CONNECT and the carrier or in the result code it is given, and any
// byte during it ends it. With the carrier up it forwards data both ways; "+++" between two
// silences of its guard time takes it back to command mode, where ATH hangs up. It plays the
// unit's call-back: the password ends the call and a little later the unit's call rings, answered
// by ATA or by itself when register S0 asks it to. Switched off, it does nothing at all. Its
// carrier-detect line follows the carrier, or stays up where its profile says so (&C0), or never
// reaches the port (a cable without it); DTR dropped ends its call.
#include <functional>
#include <string>
#include <vector>

#include "peers/ByteChannel.h"
#include "peers/MemoryLine.h"
#include "peers/Scheduler.h"

namespace peers {

class SimulatedModem {
 public:
  // `carrierLine` sets the carrier-detect line the program's port reads.
  SimulatedModem(platform::EventLoop& loop, ByteChannel& line, std::function<void(bool)> carrierLine);
  // On a memory line it also sees the DTR the program's port drops.
  SimulatedModem(platform::EventLoop& loop, MemoryLine& line);
  ~SimulatedModem();
  SimulatedModem(const SimulatedModem&) = delete;
  SimulatedModem& operator=(const SimulatedModem&) = delete;

  // The channel the simulated unit listens on, behind the unit's modem.
  ByteChannel& Remote() { return remote_; }
  bool Carrier() const { return carrier_; }
  // The line goes dead: carrier off, "NO CARRIER" (noCarrierLeadMs before the carrier line
  // follows), command mode.
  void DropCarrier();
  // Its stored profile holds the carrier-detect line up (&C0): so from now on, and after ATZ; AT&F
  // and AT&C1 make it follow the carrier again.
  void KeepDcdOn();
  // The cable to the program's port has no carrier-detect line: the port never sees it.
  void UnwireDcd();
  // The program's port dropped DTR: a call, or a dial, ends (&D2), and the modem is in command mode.
  void DtrDropped();

  long connectMs = 8000;               // from ATDT to the dial's end
  std::string dialResult = "CONNECT";  // how the dial ends; empty: it never does
  long replyMs = 0;                    // from a command to its result code
  bool refuses = false;                // every command is answered ERROR
  bool switchedOff = false;            // no echo, no result code, no dial
  std::string password;                // non-empty: the far end wants it and calls back
  long hangUpMs = 500;                 // from the password to dropping the line
  long callBackMs = 12000;             // from the password to the call-back's first ring
  long ringMs = 3000;                  // between two rings
  int rings = 8;                       // the far end gives up after as many
  long answerMs = 2000;                // from the answer to the call-back's carrier
  long guardMs = 1000;                 // the silence around "+++"
  long dropAfterRemoteBytes = -1;      // the line dies after as many bytes from the unit
  long noCarrierLeadMs = 0;            // "NO CARRIER" comes this long before the carrier line drops
  bool echo = true;                    // E1

  std::vector<std::string> commands;  // AT command lines from their "AT", without their line ends
  std::string transcript;             // every byte the program sent, in order
  int dials = 0;
  int callBacks = 0;
  int escapes = 0;     // "+++" taken as the escape
  int hangUps = 0;     // calls ended by ATH
  int dtrDrops = 0;    // DTR dropped by the program's port
  int dtrHangUps = 0;  // calls ended by it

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
  void OnCommandByte(char c);
  void OnDataByte(char c);
  void OnPasswordByte(char c);
  void OnCommand(const std::string& line);
  void Settings(const std::string& command);
  void Reply(const std::string& code);
  void SetCarrier(bool on);
  // Sets the carrier-detect line the port reads from the carrier, the profile and the cable.
  void ShowLine();
  void Connected(Mode mode);
  void Ring();
  void Answer();

  platform::EventLoop& loop_;
  ByteChannel& line_;
  MemoryLine* memory_ = nullptr;  // whose DTR it is told of
  std::function<void(bool)> carrierLine_;
  Scheduler later_;
  RemoteEnd remote_;
  Mode mode_ = Mode::Command;
  bool carrier_ = false;
  bool dcdWired_ = true;
  bool profileDcdOn_ = false;  // &C0 stored
  bool dcdOn_ = false;         // &C0 in force
  std::string buffer_;
  int s0_ = 0;
  bool ringing_ = false;  // the unit's call rings
  int ringCount_ = 0;
  int dialCall_ = 0;  // the dial or answer a pending end belongs to; a new one or an abort moves on
  platform::TimePoint lastData_{};
  std::string plusHeld_;  // "+" bytes that may be the escape
  int escapeTry_ = 0;
  long fromRemote_ = 0;
};

}  // namespace peers

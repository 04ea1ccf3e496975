#pragma once
// A pseudo-terminal as a serial line: the program opens the slave device through the termios
// port, the simulated peer talks on the master. The line keeps a descriptor of the slave open
// itself, so the master never sees a hang-up while the program's port is closed.
#include <functional>
#include <string>

#include "peers/ByteChannel.h"
#include "platform/EventLoop.h"
#include "platform/PosixSerialPort.h"

namespace peers {

class PtyLine : public ByteChannel {
 public:
  explicit PtyLine(platform::EventLoop& loop);
  ~PtyLine() override;
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  // Whether the device hangs up on its last close (HUPCL), as `stty -a` shows it, and setting it
  // as `stty hupcl` or `stty -hupcl` does: the settings are the device's, whoever opened it.
  bool Hupcl() const;
  void SetHupcl(bool on);
  void Send(std::string_view bytes) override;
  // The line goes, as an adapter pulled out: the master closes, the program's port hangs up, and
  // what the peer sends afterwards goes nowhere.
  void Vanish();

 private:
  void Drain();
  platform::EventLoop& loop_;
  int master_ = -1;
  int slaveHold_ = -1;
  int watch_ = 0;
  std::string slavePath_;
};

// The termios port on such a line, with the modem lines a pseudo-terminal lacks: carrier detect
// reads as the peer at the far end sets it, once the port's own checks have passed, and the peer
// is told when the port drops DTR, once the port has made its own call for it.
class PtyCarrierPort : public platform::PosixSerialPort {
 public:
  using PosixSerialPort::PosixSerialPort;
  bool CarrierDetect() override {
    PosixSerialPort::CarrierDetect();
    return carrier;
  }
  bool carrier = false;
  std::function<void()> onDtrDrop;

 protected:
  bool DropDtr() override {
    const bool dropped = PosixSerialPort::DropDtr();
    if (onDtrDrop) onDtrDrop();
    return dropped;
  }
};

}  // namespace peers

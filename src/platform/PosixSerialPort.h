#pragma once
// The termios serial port: raw 8-bit line without flow control or translation (XON, XOFF, CR
// and LF are data), CLOCAL, exclusive open. Asked to hang up on close, it sets HUPCL while open,
// so the system drops DTR when the port closes however the program ends, and drops DTR itself
// before it closes. A device another program claims by its lock file is
// not opened, and the port claims its own device so while it is open (UucpLock.h). Received
// bytes are moved into our own buffer from the event loop's descriptor watch, so a byte left
// waiting never keeps the loop awake.
#include <deque>
#include <functional>
#include <string>

#include "platform/EventLoop.h"
#include "platform/SerialPort.h"
#include "platform/UucpLock.h"

namespace platform {

class PosixSerialPort : public SerialPort {
 public:
  // `deviceFor` maps a port number to a device path ("" when none is assigned); the locks of the
  // devices are in `lockDir`, under the names the devices have in `devRoot` (UucpLock::Take).
  PosixSerialPort(EventLoop& loop, std::function<std::string(int)> deviceFor, std::string lockDir = kUucpLockDir,
                  std::string devRoot = kDeviceRoot);
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  void Open() override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  std::optional<uint8_t> ReadByte() override;
  void Write(std::string_view bytes) override;
  size_t InCount() override;
  size_t OutCount() override;
  void ClearInput() override;
  void ClearOutput() override;
  bool CarrierDetect() override;
  std::string DeviceName() const override;

  // What the input buffer holds at most; bytes beyond are dropped, as a UART overrun would.
  static constexpr size_t kInputCapacity = 65536;

 protected:
  void ApplySettings() override;
  // Drops DTR on the open device (TIOCMBIC); false where the device has no modem lines (a
  // pseudo-terminal) or the call fails.
  virtual bool DropDtr();

 private:
  void Drain();
  void Flush();
  void RequireHealthy();
  // The port faults: every operation fails from now on, and the loop no longer watches it.
  void Faulted();
  // The port faults with the system's error `err`.
  [[noreturn]] void Fail(int err);

  EventLoop& loop_;
  std::function<std::string(int)> deviceFor_;
  std::string lockDir_;
  std::string devRoot_;
  UucpLock lock_;
  std::string path_;
  int fd_ = -1;
  int watch_ = 0;
  bool faulted_ = false;
  std::deque<uint8_t> in_;
  std::string outPending_;
};

}  // namespace platform

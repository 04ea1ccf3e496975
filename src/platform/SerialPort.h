#pragma once
// A serial port as the link code sees it: a port number, line settings such as "9600,n,8,1"
// that read back as set, open and close, one received byte or nothing, bytes out, the input
// and output counts and emptying them, carrier detect, and a notification when bytes arrive.
// The termios backend drives real ports and pseudo-terminals; tests also use an in-memory line.
//
// Operations on a port that failed (unplugged, closed under us, a fault a test injected) throw
// SerialPortError, so a link procedure can end with "Communication problem" in one place.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

enum class PortError {
  NoSuchPort,    // no device at that port number, or the device is gone
  NoPorts,       // no device at any port number: the computer has no serial port
  Busy,          // another program holds it
  NoPermission,  // the user may not open it (not in the dialout group)
  NotSerial,     // the device is no serial port
  BadSettings,   // settings text malformed or not supported by the device
  NotOpen,       // an operation that needs an open port
  Io,            // a read, write or control call failed on the open port
};

// Another program's claim on a device, as its lock file gives it (UucpLock.h).
struct PortClaim {
  long pid = 0;         // 0: the lock file names no process that can be read
  std::string process;  // the program's name, where the system tells it
  std::string lockFile;
};

class SerialPortError : public std::runtime_error {
 public:
  SerialPortError(PortError code, const std::string& what) : std::runtime_error(what), code_(code), reason_(what) {}
  // A failure of the device `device`: what() is "<device>: <reason>".
  SerialPortError(PortError code, const std::string& device, const std::string& reason,
                  std::optional<PortClaim> claim = std::nullopt)
      : std::runtime_error(device.empty() ? reason : device + ": " + reason),
        code_(code),
        device_(device),
        reason_(reason),
        claim_(std::move(claim)) {}
  PortError code() const { return code_; }
  // The device it happened on ("" when none was named), and the port's own words without it.
  const std::string& device() const { return device_; }
  const std::string& reason() const { return reason_; }
  // Busy: the claim of the program that holds the device, where a lock file tells it.
  const std::optional<PortClaim>& claim() const { return claim_; }

 private:
  PortError code_;
  std::string device_;
  std::string reason_;
  std::optional<PortClaim> claim_;
};

struct LineSettings {
  long baud = 9600;
  char parity = 'n';  // n, e, o
  int dataBits = 8;   // 5..8
  int stopBits = 1;   // 1 or 2
};

// "9600,n,8,1" (blanks allowed around the parts, parity in either case); nullopt when malformed.
std::optional<LineSettings> ParseLineSettings(std::string_view text);
std::string FormatLineSettings(const LineSettings& s);

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // The port number (1..16 for "COM 1".."COM 16"); cannot change while the port is open.
  void SetPortNumber(int n);
  int PortNumber() const { return portNumber_; }
  // Applies at once when the port is open, else at the next Open.
  void SetSettings(std::string_view text);
  std::string Settings() const { return FormatLineSettings(settings_); }
  const LineSettings& Line() const { return settings_; }

  // Whether closing the port drops DTR, which ends a modem's call; applies at once when the port
  // is open, else at the next Open. Off: the port leaves the line's hang-up on close as it found it.
  void SetHangUpOnClose(bool on);
  bool HangUpOnClose() const { return hangUpOnClose_; }

  virtual void Open() = 0;
  virtual void Close() = 0;  // never throws; closing a closed port does nothing
  virtual bool IsOpen() const = 0;

  virtual std::optional<uint8_t> ReadByte() = 0;
  virtual void Write(std::string_view bytes) = 0;
  void WriteByte(uint8_t b) {
    char c = char(b);
    Write(std::string_view(&c, 1));
  }

  virtual size_t InCount() = 0;
  virtual size_t OutCount() = 0;
  virtual void ClearInput() = 0;
  virtual void ClearOutput() = 0;
  virtual bool CarrierDetect() = 0;

  // What the port number stands for, for messages and port lists ("/dev/ttyUSB0").
  virtual std::string DeviceName() const = 0;

  // Called from the event loop when received bytes are waiting.
  std::function<void()> OnReceive;

 protected:
  virtual void ApplySettings() = 0;
  void RequireOpen() const;

 private:
  int portNumber_ = 1;
  LineSettings settings_;
  bool hangUpOnClose_ = false;
};

}  // namespace platform

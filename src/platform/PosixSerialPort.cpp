/*
 * Runs one serial device for a numbered port: Open takes its lock file, opens it non-blocking,
 * makes it exclusive, applies raw line settings and hands the descriptor to the event loop, which
 * calls Drain whenever it is readable. Received bytes go from Drain into in_, where ReadByte takes
 * them; Write appends to outPending_ and Flush passes on what the device accepts, leaving the rest
 * for the next Write or OutCount. A system error marks the port faulted and stops the watch, after
 * which RequireHealthy rejects every operation until Close releases the descriptor, the lock and
 * both buffers.
 */
#include "platform/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SerialPorts.h"

namespace platform {
namespace {

struct Speed {
  long baud;
  speed_t code;
};

constexpr Speed kSpeeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                             {150, B150},       {200, B200},       {300, B300},       {600, B600},
                             {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                             {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                             {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};

// A speed outside the table gives nullopt, which ApplySettings reports as BadSettings.
std::optional<speed_t> SpeedCode(long baud) {
  for (const Speed& s : kSpeeds)
    if (s.baud == baud) return s.code;
  return std::nullopt;
}

std::string Reason(int err) { return std::strerror(err); }

// What the port says once its device went away under it: unplugged, or the line hung up.
constexpr const char* kGone = "the device is gone";

// Who claims the device, for the error's words.
std::string ClaimedBy(const PortClaim& c) {
  // With PID 412 and no process name this gives "claimed by PID 412, lock file " and the lock
  // file's path; without a PID only the lock file is named.
  std::string by;
  if (c.pid > 0) by = (c.process.empty() ? std::string() : c.process + ", ") + "PID " + std::to_string(c.pid) + ", ";
  return "claimed by " + by + "lock file " + c.lockFile;
}

PortError OpenErrorOf(int err) {
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return PortError::NoSuchPort;
    case EBUSY:
    case EWOULDBLOCK: return PortError::Busy;
    case EACCES:
    case EPERM: return PortError::NoPermission;
    case ENOTTY: return PortError::NotSerial;
    default: return PortError::Io;
  }
}

}  // namespace

PosixSerialPort::PosixSerialPort(EventLoop& loop, std::function<std::string(int)> deviceFor, std::string lockDir,
                                 std::string devRoot)
    : loop_(loop), deviceFor_(std::move(deviceFor)), lockDir_(std::move(lockDir)), devRoot_(std::move(devRoot)) {}

PosixSerialPort::~PosixSerialPort() { Close(); }

std::string PosixSerialPort::DeviceName() const { return deviceFor_ ? deviceFor_(PortNumber()) : std::string(); }

void PosixSerialPort::Open() {
  if (IsOpen()) return;
  path_ = DeviceName();
  // NoPorts only when none of COM1 up to kComPortCount has a device.
  if (path_.empty()) {
    // Where no port number has a device, choosing another would not help.
    bool any = false;
    for (int n = 1; n <= kComPortCount && !any; ++n) any = deviceFor_ && !deviceFor_(n).empty();
    throw SerialPortError(any ? PortError::NoSuchPort : PortError::NoPorts,
                          "no device is assigned to COM" + std::to_string(PortNumber()));
  }
  // Terminal programs claim a device by a lock file alone, and do not keep others out of it.
  if (std::optional<PortClaim> claim = lock_.Take(lockDir_, path_, devRoot_)) {
    std::string by = ClaimedBy(*claim);  // before the claim moves into the error
    throw SerialPortError(PortError::Busy, path_, by, std::move(claim));
  }
  // O_NONBLOCK keeps the open from waiting for carrier and every read and write from blocking;
  // O_NOCTTY keeps the device from becoming the program's controlling terminal.
  int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    lock_.Release();
    throw SerialPortError(OpenErrorOf(err), path_, Reason(err));
  }
  // Used before fd_ is set, when Close would not yet close the descriptor or release the lock.
  auto refuse = [&](int err) {
    ::close(fd);
    lock_.Release();
    throw SerialPortError(OpenErrorOf(err), path_, Reason(err));
  };
  termios probe{};
  // A device that is no terminal fails here with ENOTTY, reported as NotSerial.
  if (tcgetattr(fd, &probe) != 0) refuse(errno);
  // TIOCEXCL keeps other programs out; the lock also catches a second open by a privileged one.
  if (ioctl(fd, TIOCEXCL) != 0) refuse(errno);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) refuse(errno == EWOULDBLOCK ? EBUSY : errno);
  fd_ = fd;
  faulted_ = false;
  try {
    ApplySettings();
  } catch (...) {
    Close();
    throw;
  }
  // Discards whatever was queued before the new settings took effect.
  tcflush(fd_, TCIOFLUSH);
  watch_ = loop_.Watch(fd_, [this] { Drain(); });
}

void PosixSerialPort::Close() {
  if (fd_ < 0) return;
  // A faulted device may be gone, so no DTR call is made on it.
  if (HangUpOnClose() && !faulted_) DropDtr();
  loop_.Unwatch(watch_);
  watch_ = 0;
  ::close(fd_);
  fd_ = -1;
  lock_.Release();
  faulted_ = false;
  in_.clear();
  outPending_.clear();
}

void PosixSerialPort::ApplySettings() {
  const LineSettings& s = Line();
  auto code = SpeedCode(s.baud);
  if (!code) throw SerialPortError(PortError::BadSettings, path_, "speed " + std::to_string(s.baud) + " not supported");
  termios t{};
  if (tcgetattr(fd_, &t) != 0) Fail(errno);
  cfmakeraw(&t);
  t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  if (HangUpOnClose()) t.c_cflag |= HUPCL;
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // dataBits is expected from 5 to 8: 8 selects CS8.
  t.c_cflag |= kSizes[s.dataBits - 5];
  // 'n' means no parity; 'o' sets odd, and any other letter even.
  if (s.parity != 'n') t.c_cflag |= PARENB;
  if (s.parity == 'o') t.c_cflag |= PARODD;
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  // With both zero a read returns at once with whatever is waiting, or with EAGAIN.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, *code);
  cfsetospeed(&t, *code);
  if (tcsetattr(fd_, TCSANOW, &t) != 0) {
    int err = errno;
    throw SerialPortError(err == EINVAL ? PortError::BadSettings : PortError::Io, path_, Reason(err));
  }
  // tcsetattr succeeds where any of the changes took, so the speed is read back to see that the
  // device really took it.
  termios back{};
  if (tcgetattr(fd_, &back) != 0 || cfgetospeed(&back) != *code)
    throw SerialPortError(PortError::BadSettings, path_, "the device refused speed " + std::to_string(s.baud));
}

bool PosixSerialPort::DropDtr() {
  int lines = TIOCM_DTR;
  return ioctl(fd_, TIOCMBIC, &lines) == 0;
}

// The descriptor stays open; Close still has to close it and release the lock.
void PosixSerialPort::Faulted() {
  faulted_ = true;
  // Stop watching the device, or the loop would wake for its hang-up forever.
  loop_.Unwatch(watch_);
  watch_ = 0;
}

void PosixSerialPort::Fail(int err) {
  Faulted();
  // A terminal whose device went away, or whose line hung up, fails every write so.
  const bool gone = err == EIO || err == ENXIO || err == ENODEV;
  throw SerialPortError(PortError::Io, path_, gone ? std::string(kGone) : Reason(err));
}

void PosixSerialPort::RequireHealthy() {
  RequireOpen();
  if (faulted_) throw SerialPortError(PortError::Io, path_, kGone);
}

void PosixSerialPort::Drain() {
  // Reads until EAGAIN even once in_ is full, so the device is emptied and the overflow dropped.
  if (fd_ < 0 || faulted_) return;
  bool got = false;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
      got = true;
      for (ssize_t i = 0; i < n && in_.size() < kInputCapacity; ++i) in_.push_back(uint8_t(buf[i]));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) Faulted();  // the device went away
    break;
  }
  // A hang-up makes read return 0 with nothing got; poll then confirms it by POLLHUP, POLLERR or
  // POLLNVAL.
  if (!got && !faulted_) {
    // Readable with nothing to read: a hang-up.
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) Faulted();
  }
  if (got && OnReceive) OnReceive();
}

std::optional<uint8_t> PosixSerialPort::ReadByte() {
  RequireHealthy();
  // Draining here lets a read see bytes that arrived before the loop ran Drain.
  if (in_.empty()) Drain();
  if (in_.empty()) return std::nullopt;
  uint8_t b = in_.front();
  in_.pop_front();
  return b;
}

void PosixSerialPort::Flush() {
  // A partial write erases only the written prefix; a write of 0 bytes fails as EIO.
  while (!outPending_.empty()) {
    ssize_t n = ::write(fd_, outPending_.data(), outPending_.size());
    if (n > 0) {
      outPending_.erase(0, size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    Fail(n < 0 ? errno : EIO);
  }
}

void PosixSerialPort::Write(std::string_view bytes) {
  RequireHealthy();
  outPending_.append(bytes);
  Flush();
}

size_t PosixSerialPort::InCount() {
  RequireHealthy();
  int waiting = 0;
  // The total is our buffer plus the device's unread bytes; a failing ioctl counts none.
  if (ioctl(fd_, FIONREAD, &waiting) != 0) waiting = 0;
  return in_.size() + size_t(std::max(waiting, 0));
}

size_t PosixSerialPort::OutCount() {
  RequireHealthy();
  // Flushing first moves pending bytes into the device's queue, so the sum counts each byte once.
  Flush();
  int queued = 0;
  if (ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
  return outPending_.size() + size_t(std::max(queued, 0));
}

void PosixSerialPort::ClearInput() {
  RequireHealthy();
  in_.clear();
  // Also discards the bytes the device received that Drain has not yet read.
  tcflush(fd_, TCIFLUSH);
}

void PosixSerialPort::ClearOutput() {
  RequireHealthy();
  outPending_.clear();
  tcflush(fd_, TCOFLUSH);
}

bool PosixSerialPort::CarrierDetect() {
  RequireHealthy();
  int lines = 0;
  // A pseudo-terminal has no modem lines: no carrier.
  if (ioctl(fd_, TIOCMGET, &lines) != 0) return false;
  return (lines & TIOCM_CD) != 0;
}

}  // namespace platform

/*
 * Opens a non-blocking pseudo-terminal master and keeps its own raw-mode slave descriptor open.
 * The loop watches the master and delivers what the program wrote on the slave to onBytes. Send
 * writes to the master and waits for room when the master is full. Vanish unwatches the master and
 * closes both descriptors.
 */
#include "peers/PtyLine.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace peers {

PtyLine::PtyLine(platform::EventLoop& loop) : loop_(loop) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  // The program opens the slave by this path; the line's own descriptor on it is opened next.
  slavePath_ = ptsname(master_);
  slaveHold_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slaveHold_ < 0) throw std::runtime_error("pseudo-terminal slave: " + std::string(std::strerror(errno)));
  // Raw from the start, so nothing is echoed before the program's port sets its own settings.
  termios t{};
  tcgetattr(slaveHold_, &t);
  cfmakeraw(&t);
  tcsetattr(slaveHold_, TCSANOW, &t);
  watch_ = loop_.Watch(master_, [this] { Drain(); });
}

PtyLine::~PtyLine() { Vanish(); }

bool PtyLine::Hupcl() const {
  termios t{};
  // The flags are read through the line's own slave descriptor; they belong to the device, so they
  // match what the program's port sees.
  if (tcgetattr(slaveHold_, &t) != 0) throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
  return (t.c_cflag & HUPCL) != 0;
}

void PtyLine::SetHupcl(bool on) {
  termios t{};
  if (tcgetattr(slaveHold_, &t) != 0) throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
  if (on) t.c_cflag |= HUPCL;
  else t.c_cflag &= ~tcflag_t(HUPCL);
  if (tcsetattr(slaveHold_, TCSANOW, &t) != 0)
    throw std::runtime_error(std::string("tcsetattr: ") + std::strerror(errno));
}

void PtyLine::Vanish() {
  // A second call finds master_ at -1 and does nothing, so the destructor can follow an explicit
  // Vanish.
  if (master_ < 0) return;
  loop_.Unwatch(watch_);
  if (slaveHold_ >= 0) ::close(slaveHold_);
  ::close(master_);
  slaveHold_ = master_ = -1;
}

void PtyLine::Drain() {
  char buf[4096];
  for (;;) {
    // Reads until read returns 0 or fails with anything but EINTR, such as EAGAIN once the
    // non-blocking master is empty.
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      Deliver(std::string_view(buf, size_t(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
}

void PtyLine::Send(std::string_view bytes) {
  // After Vanish, master_ is -1, so nothing more is sent.
  while (master_ >= 0 && !bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{master_, POLLOUT, 0};
      // When the master is full, waits up to 100 ms for room and then tries the write again.
      poll(&p, 1, 100);
    } else {
      throw std::runtime_error(std::string("pseudo-terminal write: ") + std::strerror(errno));
    }
  }
}

}  // namespace peers

/*
 * Both ends of an in-memory serial line, passing bytes through the event loop. Writes by the
 * program go into the port's output buffer, and each write posts a delivery that hands the whole
 * buffer to the peer unless output is stuck. Bytes the peer sends are copied, possibly with
 * injected losses and bit flips, and posted into the port's input, with OnReceive called only if
 * the port is still open then. Every port operation first runs Operation, which counts down the
 * injected-fault budget. Open can be made to fail once, and Close clears both buffers.
 */
#include "peers/MemoryLine.h"

namespace peers {

using platform::PortError;
using platform::SerialPortError;

MemoryLine::MemoryLine(platform::EventLoop& loop) : loop_(loop), port_(*this), peer_(*this) {}

void MemoryLine::StickOutput(bool stuck) {
  stuck_ = stuck;
  // Unsticking posts a delivery, so bytes held while stuck reach the peer without waiting for
  // another write.
  if (!stuck_) loop_.Post([this] { DeliverOutput(); });
}

void MemoryLine::DeliverOutput() {
  if (stuck_ || port_.out_.empty()) return;
  std::string bytes;
  // Swapping empties the output buffer before the peer sees the bytes, so anything written during
  // delivery starts a fresh buffer.
  bytes.swap(port_.out_);
  peer_.Deliver(bytes);
}

void MemoryLine::SetLineFaults(double p, uint32_t seed) {
  faultRate_ = p;
  faultDraw_.seed(seed);
  // Reseeding and resetting the count make the fault pattern the same for the same seed.
  lineFaults_ = 0;
}

void MemoryLine::PeerEnd::Send(std::string_view bytes) {
  std::string copy;
  if (line_.faultRate_ <= 0) {
    copy.assign(bytes);
  } else {
    std::uniform_real_distribution<double> chance(0, 1);
    for (char c : bytes) {
      if (chance(line_.faultDraw_) >= line_.faultRate_) {
        copy += c;
        continue;
      }
      ++line_.lineFaults_;
      // Each faulted byte takes a second draw: an even draw loses the byte, an odd one flips one
      // of its eight bits. For example, a third draw of 11 gives 11 % 8 = 3, so the byte is XORed
      // with 0x08.
      if (line_.faultDraw_() % 2 == 0) continue;  // lost
      copy += char(uint8_t(c) ^ (1u << (line_.faultDraw_() % 8)));
    }
  }
  // The bytes are captured as a copy because the view need not outlive this call; they arrive on a
  // later pass of the loop.
  line_.loop_.Post([this, copy] {
    ProgramPort& p = line_.port_;
    if (!p.open_) return;  // nobody listens on a closed port
    p.in_.insert(p.in_.end(), copy.begin(), copy.end());
    if (p.OnReceive) p.OnReceive();
  });
}

void MemoryLine::ProgramPort::Operation() {
  RequireOpen();
  // The fault holds until the port is closed; opened again, it works.
  if (line_.failIn_ == 0) faulted_ = true;
  if (line_.failIn_ >= 0) --line_.failIn_;
  if (faulted_) throw SerialPortError(PortError::Io, "memory line: injected fault");
}

void MemoryLine::ProgramPort::Open() {
  // Opening a port that is already open neither fails nor counts as an open.
  if (open_) return;
  if (line_.openError_) {
    PortError e = *line_.openError_;
    line_.openError_.reset();
    throw SerialPortError(e, "memory line: injected open failure");
  }
  open_ = true;
  faulted_ = false;
  ++line_.opens_;
}

void MemoryLine::ProgramPort::Close() {
  // The DTR callback fires only for a port that was open and asked to hang up on close.
  if (open_ && HangUpOnClose() && line_.onDtrDrop) line_.onDtrDrop();
  open_ = false;
  faulted_ = false;
  in_.clear();
  out_.clear();
}

std::optional<uint8_t> MemoryLine::ProgramPort::ReadByte() {
  Operation();
  if (in_.empty()) return std::nullopt;
  uint8_t b = in_.front();
  in_.pop_front();
  return b;
}

void MemoryLine::ProgramPort::Write(std::string_view bytes) {
  Operation();
  out_.append(bytes);
  line_.written_.append(bytes);
  line_.loop_.Post([this] { line_.DeliverOutput(); });
}

size_t MemoryLine::ProgramPort::InCount() {
  Operation();
  return in_.size();
}

size_t MemoryLine::ProgramPort::OutCount() {
  Operation();
  return out_.size();
}

void MemoryLine::ProgramPort::ClearInput() {
  Operation();
  in_.clear();
}

void MemoryLine::ProgramPort::ClearOutput() {
  Operation();
  out_.clear();
}

bool MemoryLine::ProgramPort::CarrierDetect() {
  Operation();
  return line_.carrier_;
}

}  // namespace peers

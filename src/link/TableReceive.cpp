#include <algorithm>
#include <cmath>
#include <cstdio>

#include "link/LinkTry.h"
#include "link/TableTransfer.h"
#include "model/ValueText.h"

namespace comm {
namespace {

using centraltables::kBlockSize;
using centraltables::TableBlock;
using centraltables::TableBlocks;

constexpr int kSelectTries = 10;
constexpr size_t kCapacity = 15;

// A wait for a packet byte: a time-out is a missing byte; anything else but success is passed on.
uint16_t AwaitPacketByte(Link& l, long ms) {
  uint16_t r = l.WaitTillReceive(ms);
  return r == result::NoAnswer ? result::NoAck : r;
}

class Receiver {
 public:
  Receiver(Link& l, const TableBlocks& blocks, int16_t number, TableBlock& b, TablePlace place)
      : l_(l), number_(number), b_(b), blockCount_(blocks.BlockCount), place_(place) {}

  uint16_t Run() {
    LINK_TRY(l_.Wait(100));
    LINK_TRY(Select());
    b_.RecvLen = 0;
    uint16_t r = Packets();
    b_.RecvLen = uint16_t(received_);
    return r;
  }

 private:
  bool ManyBlocks() const { return blockCount_ > 1; }
  // The bar value at the start of table t of the step.
  double TableStart(int t) const { return RoundEven(double(t) / (blockCount_ + 1) * 94 + 5); }

  void ByteProgress();
  std::string OneDecimal(double p) const;
  uint16_t Select();
  uint16_t Packets();
  uint16_t QuietAfterEnd();
  uint16_t CutShort();
  uint16_t OutOfStep();

  Link& l_;
  int16_t number_;
  TableBlock& b_;
  int16_t blockCount_;
  TablePlace place_;
  size_t received_ = 0;  // data bytes stored in RecvBuf
  double p_ = 0;
};

// A sound unit sends nothing before a select and answers it with its echo alone. Bytes before a
// select are not thrown away and tried again: a lost header made two bytes of a packet look like
// the end of the table before, and its rest is still coming. A wrong echo is tried again where it
// cannot be such a rest: at the first table of the command, or once the line stayed quiet for as
// long as a packet's next byte may take.
uint16_t Receiver::Select() {
  const uint8_t sel = uint8_t(0x80 | (number_ & 0x1F));
  uint16_t last = result::NoTable;
  for (int t = 0; t < kSelectTries; ++t) {
    if (l_.port.InCount() > 0) return t == 0 && place_.followsTable ? CutShort() : OutOfStep();
    l_.Send(sel);
    LINK_TRY(l_.WaitTillSend());
    uint16_t r = l_.WaitTillReceive(800);
    if (r == result::NoAnswer) {
      last = result::NoTable;
      continue;
    }
    if (r) return r;
    // The unit wants its echo acknowledged before it is judged.
    l_.Send(wire::Ack);
    if (l_.Read() == sel) return result::Ok;
    last = result::WrongTable;
    if (!place_.followsTable) continue;
    r = l_.WaitTillReceive(kPacketByteTimeoutMs);
    if (r == result::NoAnswer) continue;
    if (r) return r;
    return OutOfStep();
  }
  l_.Send(wire::End);
  return last;
}

std::string Receiver::OneDecimal(double p) const {
  double r = std::nearbyint(p * 10) / 10;
  char buf[32];
  if (r == std::floor(r)) std::snprintf(buf, sizeof buf, "%.0f", r);
  else std::snprintf(buf, sizeof buf, "%.1f", r);
  std::string s(buf);
  std::replace(s.begin(), s.end(), '.', model::DecimalSeparator(l_.env));  // the user's separator
  return s;
}

void Receiver::ByteProgress() {
  if (ManyBlocks()) {
    p_ = std::nearbyint((p_ + 0.001) * 1e5) / 1e5;
    if (p_ < TableStart(number_ + 1)) {
      l_.SetBar(RoundEven(p_));
      l_.SetLabel(": " + OneDecimal(p_) + "%");
    }
  } else {
    p_ += 0.05;
    if (p_ < 100) l_.ShowPercent(RoundEven(p_));
  }
}

uint16_t Receiver::Packets() {
  p_ = ManyBlocks() ? TableStart(number_) : 5;
  for (;;) {
    LINK_TRY(AwaitPacketByte(l_, 800));
    uint8_t header = l_.Read();
    size_t n = header & 0x0F;  // the high nibble is the sender's counter, not evaluated
    unsigned sum = header;
    bool overflow = false;
    for (size_t i = 0; i < n; ++i) {
      LINK_TRY(AwaitPacketByte(l_, kPacketByteTimeoutMs));
      uint8_t v = l_.Read();
      sum += v;
      // Nothing is written past the buffer; such a packet is refused below.
      if (received_ < kBlockSize) b_.RecvBuf[received_++] = v;
      else overflow = true;
      ByteProgress();
    }
    LINK_TRY(AwaitPacketByte(l_, 800));
    uint8_t checksum = l_.Read();
    if ((sum & 0xFF) != checksum || overflow) {
      l_.Send(wire::Nak);
      return result::NoAck;
    }
    // A table may hold the letters of the modem's NO CARRIER; they came in a sound packet.
    l_.HeardTheUnit();
    l_.Send(wire::Ack);
    if (n < kCapacity) {
      // The image ends on a whole packet: zeros up to it, within the buffer.
      size_t end = std::min(received_ + (kCapacity - n), kBlockSize);
      std::fill(b_.RecvBuf.begin() + received_, b_.RecvBuf.begin() + end, 0);
      break;
    }
  }
  if (place_.lastTable) LINK_TRY(QuietAfterEnd());
  if (ManyBlocks()) l_.SetBar(int(TableStart(number_ + 1)));
  l_.SetLabel(": " + std::to_string(l_.Bar()) + "%");
  return result::Ok;
}

// A sound unit sends nothing after the last table's last packet. A byte that still comes is the
// rest of a real packet: a lost header made two of its bytes look like an empty end packet whose
// checksum matched, and the table was cut short.
uint16_t Receiver::QuietAfterEnd() {
  uint16_t r = l_.WaitTillReceive(kPacketByteTimeoutMs);
  if (r == result::NoAnswer) return result::Ok;
  if (r) return r;
  return CutShort();
}

// The bytes are refused, and the receive ends before anything is rebuilt from it.
uint16_t Receiver::CutShort() {
  l_.Send(wire::Nak);
  return result::NoAck;
}

// Bytes before a select (but those after a table), or bytes after a wrong echo: the select is
// out of step with the unit, which may be sending by now. It is ended as ten failed tries end it.
uint16_t Receiver::OutOfStep() {
  l_.Send(wire::End);
  return result::WrongTable;
}

}  // namespace

uint16_t ReceiveTable(Link& link, const TableBlocks& blocks, int16_t number, TableBlock& block, TablePlace place) {
  try {
    return Receiver(link, blocks, number, block, place).Run();
  } catch (const platform::SerialPortError& e) {
    return link.PortFailed(e);
  }
}

uint16_t ReceiveTables(Link& link, TableBlocks& blocks, std::span<const int16_t> numbers) {
  for (size_t i = 0; i < numbers.size(); ++i) {
    const TablePlace place{i > 0, i + 1 == numbers.size()};
    LINK_TRY(ReceiveTable(link, blocks, numbers[i], blocks.Blocks.at(size_t(numbers[i])), place));
  }
  return result::Ok;
}

}  // namespace comm

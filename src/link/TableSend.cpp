/*
 * Sends one table block to the unit, or to a device in device mode, as checksummed packets that
 * must each be acknowledged. Run selects first, waits for the device's readiness in device mode,
 * then sends the packets. A packet holds up to 15 data bytes for a table, or up to 255 for a
 * device. A NAK or silence brings a resend, and a full last packet is followed by an empty end
 * packet. SendTable and EndExchange turn a port error into link.PortFailed's result, and
 * EndExchange closes the exchange by having its End byte echoed.
 */
#include <algorithm>

#include "link/LinkTry.h"
#include "link/TableTransfer.h"

namespace comm {
namespace {

using centraltables::TableBlock;
using centraltables::TableBlocks;

constexpr uint8_t kDeviceSelect = 0x40;
constexpr int kSelectTries = 20;
// Resends allowed after NAK or silence before only a late Ack can still save the packet.
constexpr int kResends = 6;

class Sender {
 public:
  // len_ is clamped to the buffer size, so a SendLen beyond it is never read past kBlockSize.
  Sender(Link& l, const TableBlocks& blocks, int16_t number, const TableBlock& b, SendMode mode)
      : l_(l),
        blocks_(blocks),
        number_(number),
        b_(b),
        device_(mode == SendMode::Device),
        capacity_(device_ ? 255 : 15),
        len_(std::min<size_t>(b.SendLen, centraltables::kBlockSize)) {}

  uint16_t Run() {
    LINK_TRY(Select());
    if (device_) LINK_TRY(AwaitDeviceReady());
    return Packets();
  }

 private:
  void ShowProgress(size_t pos) {
    // An empty step counts as complete.
    double total = blocks_.TotalBytes;
    // The percentage runs from 8 to 99 over the step. With TotalBytes 1000, SentBytes 0 and pos
    // 500 it is 8 + 91·500/1000 = 53.5 before RoundEven.
    l_.ShowPercent(total > 0 ? RoundEven(8 + 91 * (blocks_.SentBytes + double(pos)) / total) : 99);
  }

  // In device mode each header byte is followed by a pause of 1 ms.
  uint16_t SendDeviceByte(uint8_t v) {
    l_.Send(v);
    return l_.Wait(1);
  }

  uint16_t Select();
  uint16_t AwaitDeviceReady();
  uint16_t Packets();
  uint16_t SendPacket(size_t start, size_t n, unsigned counter);
  uint16_t SendEndPacket(unsigned counter);

  Link& l_;
  const TableBlocks& blocks_;
  int16_t number_;
  const TableBlock& b_;
  bool device_;
  size_t capacity_;
  size_t len_;
};

uint16_t Sender::Select() {
  // For a table the select is 0xA0 plus the low 5 bits of the number, so table 3 gives 0xA3. In
  // device mode the select is followed by the number byte.
  const uint8_t cmd = device_ ? kDeviceSelect : uint8_t(0xA0 | (number_ & 0x1F));
  uint16_t last = result::Ok;
  for (int t = 0; t < kSelectTries; ++t) {
    l_.Send(cmd);
    LINK_TRY(l_.WaitTillSend());
    if (device_) {
      l_.Send(uint8_t(number_));
      LINK_TRY(l_.WaitTillSend());
    }
    uint16_t r = l_.WaitTillReceive(480);
    if (r == result::NoAnswer) last = result::NoTable;
    else if (r) return r;
    else last = l_.Read() == cmd ? result::Ok : result::WrongTable;
    // The 20 ms pause follows every try, the successful one included. After 20 failed tries End is
    // sent and the last failure is returned.
    LINK_TRY(l_.Wait(20));
    if (last == result::Ok) return result::Ok;
  }
  l_.Send(wire::End);
  return last;
}

uint16_t Sender::AwaitDeviceReady() {
  LINK_TRY(l_.Wait(1100));
  l_.ShowPercent(6);
  LINK_TRY(l_.Wait(1100));
  l_.ShowPercent(7);
  LINK_TRY(l_.Wait(1100));
  LINK_TRY(l_.WaitTillReceive(3800));
  // Any byte other than Ack after the three 1.1 s pauses counts as NoAnswer. Silence within 3.8 s
  // is passed on by the wait.
  return l_.Read() == wire::Ack ? result::Ok : result::NoAnswer;
}

uint16_t Sender::SendPacket(size_t start, size_t n, unsigned counter) {
  unsigned sum;
  if (device_) {
    // The device checksum is the counter's low byte, plus n, plus the data. For a table, the
    // header byte starts the sum: counter 2 with 15 bytes gives 0x2F.
    sum = (counter & 0xFF) + n;
    LINK_TRY(SendDeviceByte(uint8_t(counter)));
    LINK_TRY(SendDeviceByte(uint8_t(n)));
  } else {
    // Only the low 4 bits of the counter go on the wire.
    uint8_t header = uint8_t(((counter & 15) << 4) | n);
    sum = header;
    l_.Send(header);
  }
  for (size_t i = start; i < start + n; ++i) {
    LINK_TRY(l_.WaitTillSend());
    l_.Send(b_.SendBuf[i]);
    sum += b_.SendBuf[i];
  }
  LINK_TRY(l_.WaitTillSend());
  l_.Send(uint8_t(sum & 0xFF));
  return l_.WaitTillSend();
}

uint16_t Sender::SendEndPacket(unsigned counter) {
  if (device_) {
    LINK_TRY(SendDeviceByte(uint8_t(counter)));
    LINK_TRY(SendDeviceByte(0));
    LINK_TRY(SendDeviceByte(uint8_t(counter)));
  } else {
    // The table end packet is a header with length 0, followed by itself as its checksum: counter
    // 5 sends 0x50 0x50. A device gets counter, 0, counter.
    uint8_t header = uint8_t((counter & 15) << 4);
    l_.Send(std::string{char(header), char(header)});
  }
  LINK_TRY(l_.WaitTillSend());
  uint16_t r = l_.WaitTillReceive(1800);
  // Silence after the end packet is NoMessage, and any byte other than Ack is WrongMessage.
  if (r == result::NoAnswer) return result::NoMessage;
  if (r) return r;
  return l_.Read() == wire::Ack ? result::Ok : result::WrongMessage;
}

uint16_t Sender::Packets() {
  l_.ShowPercent(8);
  size_t pos = 0, n = 0;
  // The counter goes up once per accepted packet and not per resend. It starts at 1 for a device
  // and at 0 for a table.
  unsigned counter = device_ ? 1 : 0;
  do {
    if (device_) l_.RestartTransferTimeout();
    for (int resends = 0;; ++resends) {
      ShowProgress(pos);
      // A length of 40 with capacity 15 gives packets of 15, 15 and 10. A length of 0 still sends
      // one empty packet, because the loop is a do-while.
      n = std::min(capacity_, len_ - pos);
      LINK_TRY(SendPacket(pos, n, counter));
      ShowProgress(pos + n);
      uint8_t answer = wire::Nak;  // silence asks for the packet again, as a NAK does
      uint16_t r = l_.WaitTillReceive(1800);
      if (r && r != result::NoAnswer) return r;
      if (!r) answer = l_.Read();
      // NAK or silence brings the packet again after 500 ms, at most 6 times. Any other byte, or a
      // seventh refusal, leaves one more 1.8 s wait for a late Ack.
      if (answer == wire::Nak && resends < kResends) {
        LINK_TRY(l_.Wait(500));
        continue;
      }
      if (answer != wire::Ack) {
        // One more chance: a late acknowledgement still accepts the packet.
        r = l_.WaitTillReceive(1800);
        if (r == result::NoAnswer) return result::NoAck;
        if (r) return r;
        if (l_.Read() != wire::Ack) return result::WrongAck;
      }
      break;
    }
    pos += n;
    ++counter;
    if (device_) LINK_TRY(l_.Wait(100));
  } while (pos < len_);

  // A short last packet already marks the end. Only a full one needs the empty end packet: a
  // length of 30 sends 15, 15, then the end packet.
  if (n == capacity_) LINK_TRY(SendEndPacket(counter));
  if (device_) {
    // A device gets 2.5 s after the last packet, and anything it sent meanwhile is cleared.
    LINK_TRY(l_.Wait(2500));
    l_.ClearInput();
  }
  ShowProgress(len_);
  return result::Ok;
}

}  // namespace

uint16_t SendTable(Link& link, const TableBlocks& blocks, int16_t number, const TableBlock& block, SendMode mode) {
  try {
    return Sender(link, blocks, number, block, mode).Run();
  } catch (const platform::SerialPortError& e) {
    return link.PortFailed(e);
  }
}

uint16_t EndExchange(Link& link) {
  try {
    link.Send(wire::End);
    uint16_t r = link.WaitTillReceive(2800);
    if (r == result::NoAnswer) return result::NoEnding;
    if (r) return r;
    // An End echoed back gives Ok, silence within 2.8 s gives NoEnding, and any other byte gives
    // WrongEnding.
    return link.Read() == wire::End ? result::Ok : result::WrongEnding;
  } catch (const platform::SerialPortError& e) {
    return link.PortFailed(e);
  }
}

}  // namespace comm

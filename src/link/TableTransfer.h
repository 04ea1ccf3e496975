#pragma once
// Sending and receiving the central unit's tables in packets: a header, the data bytes and a
// checksum, acknowledged by C0 and asked again by E0; a packet that is not full ends an image.
#include <cstdint>
#include <span>

#include "centraltables/TableBlock.h"
#include "link/Link.h"

namespace comm {

// Bytes of the table protocol.
namespace wire {
inline constexpr uint8_t Ack = 0xC0;  // packet accepted; also the unit's ready byte
inline constexpr uint8_t Nak = 0xE0;  // packet asked again
inline constexpr uint8_t End = 0x60;  // ends a transfer, echoed by the unit
}  // namespace wire

enum class SendMode { Table, Device };

// How long a received packet's next byte may take. The line must stay quiet as long after the last
// table's last packet: the rest of a packet whose header was lost can come that late.
inline constexpr long kPacketByteTimeoutMs = 1400;

// Sends block.SendBuf[0, SendLen) as table `number` (table mode) or as the data block of the
// display device at bus address `number` (device mode). The progress uses blocks.TotalBytes and
// blocks.SentBytes. Result Ok, or CommunicationProblem, TooLong, NoTable to WrongMessage, NoAnswer,
// LineLost or Stopped.
uint16_t SendTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                   const centraltables::TableBlock& block, SendMode mode = SendMode::Table);

// Ends a send command: byte 60 and its echo. Result Ok, or CommunicationProblem, NoEnding,
// WrongEnding, LineLost or Stopped.
uint16_t EndExchange(Link& link);

// Where a table stands among those one command reads. A lost header can make two bytes of a
// full packet look like an empty end packet whose checksum matches; the rest of the table still
// comes, as late as a packet's next byte may. Before the next table it shows at that table's
// select, as bytes before it or in place of its echo; after the last table the line has to stay
// quiet that long.
struct TablePlace {
  bool followsTable = false;  // a table of the same command ended just before this one
  bool lastTable = true;      // no table of the same command follows
};

// Reads table `number` into block.RecvBuf, zero-filled to the end of the last packet, and sets
// block.RecvLen to the data bytes received. The progress uses blocks.BlockCount. Bytes where none
// may stand end the receive: before its first select when a table came before it (`place`), or
// after it when it is the last, with E0 and NoAck (a table was cut short); before any other select
// try, or after a wrong echo within the time a packet's next byte may take, with 60 and
// WrongTable. A wrong echo alone is tried again (at the first table at once, after a table once
// that time passed in quiet); ten tries end with 60 and NoTable or WrongTable, as the last one
// went. Result Ok, or CommunicationProblem, TooLong, NoTable, WrongTable, NoAck, LineLost or Stopped.
uint16_t ReceiveTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                      centraltables::TableBlock& block, TablePlace place = {});

// Reads the tables `numbers` in their order into their blocks, as one command: 0 or the first
// failure's result.
uint16_t ReceiveTables(Link& link, centraltables::TableBlocks& blocks, std::span<const int16_t> numbers);

}  // namespace comm

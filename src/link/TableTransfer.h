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

// Sends block.SendBuf[0, SendLen) as table `number` (table mode) or as the data block of the
// display device at bus address `number` (device mode). The progress uses blocks.TotalBytes and
// blocks.SentBytes. Result Ok, or CommunicationProblem, TooLong, NoTable to WrongMessage, NoAnswer
// or Stopped.
uint16_t SendTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                   const centraltables::TableBlock& block, SendMode mode = SendMode::Table);

// Ends a send command: byte 60 and its echo. Result Ok, or CommunicationProblem, NoEnding,
// WrongEnding or Stopped.
uint16_t EndExchange(Link& link);

// Where a table stands among those one command reads. A lost header can make two bytes of a
// full packet look like an empty end packet whose checksum matches; the rest of the table still
// comes. Before the next table's select those bytes are found at no cost, in the input left after
// the pause; only after the last table does the line have to stay quiet for a while.
struct TablePlace {
  bool followsTable = false;  // a table of the same command ended just before this one
  bool lastTable = true;      // no table of the same command follows
};

// Reads table `number` into block.RecvBuf, zero-filled to the end of the last packet, and sets
// block.RecvLen to the data bytes received. The progress uses blocks.BlockCount. Bytes that come
// after the table before it (`place`) or after this one when it is the last end the receive with
// E0 and NoAck: a table was cut short. Result Ok, or CommunicationProblem, TooLong, NoTable,
// WrongTable, NoAck or Stopped.
uint16_t ReceiveTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                      centraltables::TableBlock& block, TablePlace place = {});

// Reads the tables `numbers` in their order into their blocks, as one command: 0 or the first
// failure's result.
uint16_t ReceiveTables(Link& link, centraltables::TableBlocks& blocks, std::span<const int16_t> numbers);

}  // namespace comm

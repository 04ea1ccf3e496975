#pragma once
// Sending and receiving the central unit's tables in packets: a header, the data bytes and a
// checksum, acknowledged by C0 and asked again by E0; a packet that is not full ends an image.
#include <cstdint>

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
// blocks.SentBytes. Result 0, or 650, 651, 656 to 661, 664, 665.
uint16_t SendTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                   const centraltables::TableBlock& block, SendMode mode = SendMode::Table);

// Ends a send command: byte 60 and its echo. Result 0, or 650, 662, 663, 665.
uint16_t EndExchange(Link& link);

// Reads table `number` into block.RecvBuf, zero-filled to the end of the last packet, and sets
// block.RecvLen to the data bytes received. The progress uses blocks.BlockCount.
// Result 0, or 650, 651, 656, 657, 658, 665.
uint16_t ReceiveTable(Link& link, const centraltables::TableBlocks& blocks, int16_t number,
                      centraltables::TableBlock& block);

}  // namespace comm

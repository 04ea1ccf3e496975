#pragma once
// The images of the central unit's numbered tables while a transfer runs: one block per table
// (0 to 22) and one for the data block of a display device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace centraltables {

// A buffer holds positions 0 to 21750; no image is ever longer.
inline constexpr size_t kBlockSize = 21751;

struct TableBlock {
  uint16_t SendLen = 0;  // bytes of SendBuf to send
  std::array<uint8_t, kBlockSize> SendBuf{};
  int16_t ImageLen = 0;
  std::array<uint8_t, kBlockSize> Image{};
  uint16_t RecvLen = 0;  // data bytes received, without the receiver's zero fill
  std::array<uint8_t, kBlockSize> RecvBuf{};
};

struct TableBlocks {
  std::vector<TableBlock> Blocks;  // indexes 0 to BlockCount; the index is the table number
  int16_t BlockCount = -1;
  TableBlock DeviceBlock;
  // Progress of a send step: the bytes of the whole step and those of the images already sent.
  double TotalBytes = 0;
  double SentBytes = 0;
};

}  // namespace centraltables

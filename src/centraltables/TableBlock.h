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
// Tables 0 to 22; the callers always ask for this many.
inline constexpr int16_t kLastTable = 22;

struct TableBlock {
  uint16_t SendLen = 0;  // bytes of SendBuf to send
  std::array<uint8_t, kBlockSize> SendBuf{};
  // While a builder runs the image length; after CompactBlock the position of the last byte
  // kept, -1 for an image of zeros only.
  int16_t ImageLen = 0;
  std::array<uint8_t, kBlockSize> Image{};
  // Data bytes received, without the receiver's zero fill; 0 = not recorded. Parsers read fixed
  // positions whatever it says: what was not received reads as 0.
  uint16_t RecvLen = 0;
  std::array<uint8_t, kBlockSize> RecvBuf{};
};

// About 1.5 MB: hold it on the heap.
struct TableBlocks {
  std::vector<TableBlock> Blocks;  // indexes 0 to BlockCount; the index is the table number
  int16_t BlockCount = -1;
  TableBlock DeviceBlock;  // kept from one transfer to the next
  // Progress of a send step: the bytes of the whole step and those of the images already sent.
  double TotalBytes = 0;
  double SentBytes = 0;

  // Block `tableNo`, or nullptr outside 0..BlockCount.
  TableBlock* Block(int tableNo);
  const TableBlock* Block(int tableNo) const;
};

// A fresh, zeroed set of blocks 0..n; the device block stays as it is.
void ClearTableBlocks(TableBlocks& blocks, int16_t n);
// Zeroes the device block's image only; its lengths and other buffers stay.
void ClearDeviceBlock(TableBlocks& blocks);
// Drops the trailing zeros of the image (from ImageLen - 1 down) and copies what is left to
// SendBuf; inner zeros stay.
void CompactBlock(TableBlock& block);
// Compacts blocks first..last (those that exist) and sums their SendLen into TotalBytes.
void CompactAllTables(TableBlocks& blocks, int first, int last);
void CompactDeviceBlock(TableBlocks& blocks);

}  // namespace centraltables

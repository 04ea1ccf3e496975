#pragma once
// The central unit's tables while a transfer runs: one block per table number, each with the
// image built from the project, the compacted bytes to send and the bytes received, plus the
// block of one display device.
#include <array>
#include <cstdint>
#include <vector>

namespace centraltables {

// Every buffer holds positions 0..kBlockSize - 1; no table is longer.
inline constexpr int kBlockSize = 21751;
// Tables 0..22; the callers always ask for this many.
inline constexpr int16_t kLastTable = 22;

struct TableBlock {
  uint16_t SendLen = 0;  // bytes of SendBuf to send
  std::array<uint8_t, kBlockSize> SendBuf{};
  // While a builder runs the image length; after CompactBlock the position of the last byte
  // kept, -1 for an image of zeros only.
  int16_t ImageLen = 0;
  std::array<uint8_t, kBlockSize> Image{};
  // Bytes the link received into RecvBuf; 0 = not recorded. Parsers read fixed positions
  // whatever it says: what was not received reads as 0.
  uint16_t RecvLen = 0;
  std::array<uint8_t, kBlockSize> RecvBuf{};
};

// About 1.5 MB: hold it on the heap.
struct TableBlocks {
  int16_t BlockCount = -1;         // upper bound of Blocks; -1 before the first clear
  std::vector<TableBlock> Blocks;  // indexed by table number, 0..BlockCount
  int32_t TotalBytes = 0;          // bytes to send in all, for the progress display
  TableBlock DeviceBlock;          // kept from one transfer to the next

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

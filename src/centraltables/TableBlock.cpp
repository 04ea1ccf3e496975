/*
 * Creates, looks up and compacts the per-table blocks. Compacting trims each image's trailing
 * zeros into its send buffer and totals what a send step will carry.
 */
#include "centraltables/TableBlock.h"

#include <algorithm>

namespace centraltables {

TableBlock* TableBlocks::Block(int tableNo) {
  // The index is bounded by both BlockCount and the vector's size.
  return tableNo >= 0 && tableNo <= BlockCount && size_t(tableNo) < Blocks.size() ? &Blocks[tableNo] : nullptr;
}

const TableBlock* TableBlocks::Block(int tableNo) const { return const_cast<TableBlocks*>(this)->Block(tableNo); }

void ClearTableBlocks(TableBlocks& blocks, int16_t n) {
  // A count below -1 becomes -1, which gives an empty set.
  blocks.BlockCount = std::max<int16_t>(n, -1);
  blocks.Blocks = std::vector<TableBlock>(size_t(blocks.BlockCount + 1));
}

void ClearDeviceBlock(TableBlocks& blocks) { blocks.DeviceBlock.Image.fill(0); }

void CompactBlock(TableBlock& block) {
  // A block compacted before holds -1: it stays empty rather than going below.
  int last = std::clamp<int>(block.ImageLen, 0, int(kBlockSize)) - 1;
  while (last >= 0 && block.Image[last] == 0) --last;
  // For image 1 2 0 3 0 with ImageLen 5, last is 3, so ImageLen becomes 3 and SendLen 4.
  block.ImageLen = int16_t(last);
  std::copy_n(block.Image.begin(), last + 1, block.SendBuf.begin());
  block.SendLen = uint16_t(last + 1);
}

void CompactAllTables(TableBlocks& blocks, int first, int last) {
  // The total covers only the tables of this call.
  blocks.TotalBytes = 0;
  for (int t = first; t <= last; ++t) {
    if (TableBlock* block = blocks.Block(t)) {
      CompactBlock(*block);
      blocks.TotalBytes += block->SendLen;
    }
  }
}

void CompactDeviceBlock(TableBlocks& blocks) { CompactBlock(blocks.DeviceBlock); }

}  // namespace centraltables

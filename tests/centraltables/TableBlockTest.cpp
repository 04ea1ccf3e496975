/*
 * Checks how CompactBlock trims a block's image to what a send carries. SendLen becomes one past
 * the last nonzero byte inside ImageLen, ImageLen becomes SendLen minus one, and SendBuf receives
 * those bytes followed by a zero. Further tests cover compacting twice, summing over a table range
 * with CompactAllTables, and what ClearTableBlocks and ClearDeviceBlock reset and keep.
 */
#include "centraltables/TableBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace centraltables;

namespace {

// One compaction case: the image bytes copied into a fresh block, the ImageLen set before
// compaction, and the SendLen expected after it.
struct CompactCase {
  const char* what;
  std::vector<uint8_t> image;
  int16_t imageLen;
  int sendLen;
};

TEST(CompactBlock, DropsOnlyTheTrailingZeros) {
  const CompactCase cases[] = {
      {"zeros only", {0, 0, 0, 0}, 4, 0},
      {"last byte set", {0, 0, 0, 9}, 4, 4},
      {"inner zeros stay", {5, 0, 0, 6, 0, 0}, 6, 4},
      {"length 0 with byte 0 set", {7}, 0, 0},
      {"a byte beyond the length is not sent", {1, 0, 0, 8}, 3, 1},
  };
  // In the case with length 3, byte 3 holds 8 but lies beyond ImageLen, so only byte 0 counts and
  // SendLen is 1.
  for (const CompactCase& c : cases) {
    auto block = std::make_unique<TableBlock>();
    std::copy(c.image.begin(), c.image.end(), block->Image.begin());
    block->ImageLen = c.imageLen;
    CompactBlock(*block);
    EXPECT_EQ(block->SendLen, c.sendLen) << c.what;
    EXPECT_EQ(block->ImageLen, c.sendLen - 1) << c.what;
    EXPECT_TRUE(std::equal(block->SendBuf.begin(), block->SendBuf.begin() + c.sendLen, c.image.begin())) << c.what;
    // The byte right after the sent ones must be zero, so SendBuf carries nothing beyond SendLen.
    EXPECT_EQ(block->SendBuf[c.sendLen], 0) << c.what;
  }
}

// A block compacted once more (its length is -1 by now) still sends nothing.
TEST(CompactBlock, AnAlreadyCompactedEmptyBlockSendsNothing) {
  auto block = std::make_unique<TableBlock>();
  block->ImageLen = 4;
  CompactBlock(*block);
  CompactBlock(*block);
  EXPECT_EQ(block->SendLen, 0);
  EXPECT_EQ(block->ImageLen, -1);
}

TEST(CompactAllTables, SumsWhatIsSentAndSkipsMissingBlocks) {
  auto blocks = std::make_unique<TableBlocks>();
  ClearTableBlocks(*blocks, kLastTable);
  blocks->Blocks[2].Image[4] = 1;
  blocks->Blocks[2].ImageLen = 10;
  blocks->Blocks[22].Image[0] = 1;
  blocks->Blocks[22].ImageLen = 1;
  blocks->Blocks[5].ImageLen = 20;  // zeros only
  CompactAllTables(*blocks, 0, 30);
  // Block 2's last nonzero byte is index 4, giving 5, and block 22 gives 1, so the total is 6.
  // Block 5 adds nothing, and the range up to 30 passes indices for which no block exists.
  EXPECT_EQ(blocks->TotalBytes, 6);
  EXPECT_EQ(blocks->Blocks[5].ImageLen, -1);
}

TEST(ClearTableBlocks, GivesZeroedBlocksAndKeepsTheDeviceBlock) {
  auto blocks = std::make_unique<TableBlocks>();
  // Before ClearTableBlocks, no block is reachable through Block.
  EXPECT_EQ(blocks->Block(0), nullptr);
  ClearTableBlocks(*blocks, kLastTable);
  blocks->Blocks[3].RecvBuf[100] = 4;
  blocks->Blocks[3].RecvLen = 101;
  blocks->DeviceBlock.Image[0] = 9;
  blocks->DeviceBlock.ImageLen = 1;
  CompactDeviceBlock(*blocks);

  // The second clear must zero block 3's receive data but leave the device block's SendLen from
  // CompactDeviceBlock.
  ClearTableBlocks(*blocks, kLastTable);
  EXPECT_EQ(blocks->BlockCount, 22);
  ASSERT_NE(blocks->Block(22), nullptr);
  EXPECT_EQ(blocks->Block(23), nullptr);
  EXPECT_EQ(blocks->Block(-1), nullptr);
  EXPECT_EQ(blocks->Blocks[3].RecvBuf[100], 0);
  EXPECT_EQ(blocks->Blocks[3].RecvLen, 0);
  EXPECT_EQ(blocks->DeviceBlock.SendLen, 1);

  // Clearing the device block clears its image only: the last SendLen stays until it is compacted again.
  ClearDeviceBlock(*blocks);
  EXPECT_EQ(blocks->DeviceBlock.Image[0], 0);
  EXPECT_EQ(blocks->DeviceBlock.SendLen, 1);
  EXPECT_EQ(blocks->DeviceBlock.SendBuf[0], 9);
}

}  // namespace

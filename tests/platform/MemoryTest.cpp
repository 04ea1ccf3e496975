// Pages mapped ahead of a fill keep what they hold, whatever the bounds of the range.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Memory.h"

TEST(Memory, PopulatingKeepsWhatTheMemoryHolds) {
  std::vector<unsigned char> bytes(1 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  const std::vector<unsigned char> before = bytes;
  // A range that starts and ends inside pages, one below the size that is done at all, none.
  platform::PopulateForWrite(bytes.data() + 5, bytes.size() - 11);
  platform::PopulateForWrite(bytes.data() + 1, 1000);
  platform::PopulateForWrite(nullptr, 1 << 20);
  EXPECT_EQ(bytes, before);
}

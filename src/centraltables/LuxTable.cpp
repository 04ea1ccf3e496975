/*
 * Fills table 21 with the light text of every sensor value, laid end to end so that value v's six
 * bytes start at byte 6 * v.
 */
#include "centraltables/LuxTable.h"

#include <string>

#include "centraltables/LuxText.h"

namespace centraltables {

void BuildLuxDisplayTable(TableBlock& block, char decimal) {
  // 201 values of 6 bytes each make 1206.
  block.ImageLen = int16_t(kLuxValues * kLuxTextWidth);
  for (int v = 0; v < kLuxValues; ++v) {
    std::string text = LuxText(v, decimal);
    for (int i = 0; i < kLuxTextWidth; ++i) block.Image[size_t(v * kLuxTextWidth + i)] = uint8_t(text[size_t(i)]);
  }
}

void BuildLuxDisplayTable(BuildJob& job, int tableNo) {
  if (TableBlock* block = JobBlock(job, tableNo)) BuildLuxDisplayTable(*block, job.Decimal);
}

}  // namespace centraltables

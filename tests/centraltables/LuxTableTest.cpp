/*
 * Checks that BuildLuxDisplayTable writes one 6-byte text per lux value at offset 6 * v, using the
 * separator it is given. The image holds 201 records, for values 0 to 200, so 201 * 6 = 1206
 * bytes.
 */
#include "centraltables/LuxTable.h"

#include <gtest/gtest.h>

#include <memory>

using namespace centraltables;

namespace {

// Record v starts at 6 * v, so value 200 covers bytes 1200 to 1205.
std::string RecordAt(const TableBlock& b, int v) {
  return std::string(reinterpret_cast<const char*>(&b.Image[size_t(6 * v)]), 6);
}

}  // namespace

TEST(LuxTable, TellingRowsInBothLocales) {
  struct Row {
    int v;
    std::vector<uint8_t> dot, comma;
  };
  // A row's dot and comma bytes differ in one place only, the separator, and only up to value 53.
  // From 54 on the two locales give identical bytes.
  const Row rows[] = {
      {0, {48, 46, 48, 48, 76, 120}, {48, 44, 48, 48, 76, 120}},
      {12, {49, 46, 48, 48, 76, 120}, {49, 44, 48, 48, 76, 120}},
      {13, {49, 46, 49, 32, 76, 120}, {49, 44, 49, 32, 76, 120}},
      {53, {50, 48, 46, 49, 76, 120}, {50, 48, 44, 49, 76, 120}},
      {54, {32, 32, 50, 49, 76, 120}, {32, 32, 50, 49, 76, 120}},
      {81, {32, 49, 48, 53, 76, 120}, {32, 49, 48, 53, 76, 120}},
      {123, {49, 49, 56, 56, 76, 120}, {49, 49, 56, 56, 76, 120}},
      {161, {49, 48, 53, 57, 50, 76}, {49, 48, 53, 57, 50, 76}},
      {200, {57, 57, 57, 57, 57, 76}, {57, 57, 57, 57, 57, 76}},
  };
  auto dot = std::make_unique<TableBlock>(), comma = std::make_unique<TableBlock>();
  BuildLuxDisplayTable(*dot, '.');
  BuildLuxDisplayTable(*comma, ',');
  EXPECT_EQ(dot->ImageLen, 1206);
  EXPECT_EQ(comma->ImageLen, 1206);
  for (const Row& r : rows) {
    EXPECT_EQ(RecordAt(*dot, r.v), std::string(r.dot.begin(), r.dot.end())) << r.v;
    EXPECT_EQ(RecordAt(*comma, r.v), std::string(r.comma.begin(), r.comma.end())) << r.v;
  }
  // The last record ends the image: nothing beyond it.
  EXPECT_EQ(dot->Image[1205], 76);
  // Byte 1206 is past ImageLen and stays zero.
  EXPECT_EQ(dot->Image[1206], 0);
}

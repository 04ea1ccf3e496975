#pragma once
// Project files of older versions written by the tests themselves, table by table from the old
// layouts. Every record is filled with one byte that codes its table and index, so a reader
// that lands one byte off shows it in every field after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Models.h"

namespace fixture {

struct OldTable {
  std::string Name;
  size_t Count, Size, At = 0;
};

class OldFile {
 public:
  // The body of a file of `version` and `model` whose limit counts are those of `limits`;
  // `sensors` stands for the sensor count that versions 60-65 left open for models 2 and 4.
  OldFile(int version, uint8_t model, const model::ModelLimits& limits, int sensors = 0);

  // The fill byte of record `index` of a table, and the offset of its first byte.
  static uint8_t Code(size_t table, size_t index) { return uint8_t(32 + (table * 37 + index * 11) % 90); }
  const OldTable& Table(const std::string& name) const;
  size_t TableIndex(const std::string& name) const;
  size_t At(const std::string& name, size_t index = 0) const;
  // Offset of key k of input module i, in the key layout of the version.
  size_t KeyAt(size_t module, int key) const;

  // The whole file: signature, version, model byte, body and (from version 24) the closing
  // signature.
  std::string File() const;

  std::string body;
  int version;
  uint8_t model;

 private:
  std::vector<OldTable> tables_;
};

}  // namespace fixture

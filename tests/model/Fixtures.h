#pragma once
// Fixture helpers for the model tests.
#include <cstddef>
#include <string>

#include "model/RecordCodec.h"

namespace modeltest {

// A byte image of n bytes in which neighbouring bytes differ; `seed` gives another image.
inline std::string Pattern(size_t n, int seed = 0) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char(i * 37 + 11 + seed * 101);
  return s;
}

// Fills every field of a record with data that no reset writes.
template <class R>
void Scramble(R& rec, int seed = 0) {
  model::DecodeRecord(Pattern(model::RecordSize<R>, seed), rec);
}

template <class Table>
void ScrambleTable(Table& table) {
  int seed = 0;
  for (auto& rec : table) Scramble(rec, ++seed);
}

// Data in every table and record of the project (model, limits and file state left alone).
void ScrambleProject(model::Project& prj);

}  // namespace modeltest

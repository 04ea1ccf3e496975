#pragma once
// Fixtures of the table tests: an Env on the shipped English texts, a project with distinctive
// values in the first and the last record of every table, and byte images written out by hand.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "centraltables/Diagnostics.h"
#include "centraltables/TableBlock.h"
#include "model/Env.h"

namespace tablestest {

// A new project of `model` with that model's limits and none of its built-in interfaces, so
// that an image holds only what a test puts in.
std::unique_ptr<model::Env> NewEnv(uint8_t model);

// The model's name (`sysmodel::`), for the names of the tests run on each model.
std::string ModelName(uint8_t model);

// Values in record 0 and in the last record the model allows of every table, plus a few records
// that a receive gives back free and data that no table carries.
void FillDense(model::Project& prj);

// The largest build: a dense VORTANE project whose keys, timed functions, moods and conditions
// all name one relay, so that the variation tables fill their pools.
std::unique_ptr<model::Env> LargestEnv();

// Zeroed blocks with every table built; `diags`, when given, receives what the build reported.
std::unique_ptr<centraltables::TableBlocks> BuildAll(const model::Env& env,
                                                     centraltables::Diagnostics* diags = nullptr);

// Moves what a send would put on the line into the receive buffers: SendBuf to RecvBuf.
void Loopback(centraltables::TableBlocks& blocks);

// An expected image: zeros, with bytes placed by hand.
class Image {
 public:
  explicit Image(int length) : bytes_(size_t(length), 0) {}
  Image& At(int pos, std::initializer_list<int> bytes);
  Image& Fill(int pos, int count, int value);
  Image& Text(int pos, std::string_view text);
  int Length() const { return int(bytes_.size()); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Empty when block's ImageLen and image equal `expected` and nothing lies beyond; otherwise
// the first differences.
std::string ImageDifferences(const centraltables::TableBlock& block, const Image& expected);

}  // namespace tablestest

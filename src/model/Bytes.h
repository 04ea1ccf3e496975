#pragma once
// Little-endian packed bytes, as the project file and the central unit's tables hold them.
// The reader never reads past its data: a short read gives zeros and is reported.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "model/Text.h"

namespace model {

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  // Each field whole, from the data where it lies there whole: a fuzzer reads millions.
  uint8_t U8() {
    if (pos_ < data_.size()) return uint8_t(data_[pos_++]);
    short_ = true;
    return 0;
  }
  int16_t I16() {
    uint8_t b[2]{};
    Raw(b, 2);
    return int16_t(uint16_t(b[0] | b[1] << 8));
  }
  int32_t I32() {
    uint8_t b[4]{};
    Raw(b, 4);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }
  template <size_t N>
  void Read(Text<N>& text) {
    Raw(text.data(), N);
  }
  // n bytes into dst; what lies past the end reads as zeros and marks the read short.
  void Raw(void* dst, size_t n) {
    if (n <= data_.size() - pos_) {
      if (n) std::memcpy(dst, data_.data() + pos_, n);
      pos_ += n;
      return;
    }
    const size_t have = data_.size() - pos_;
    if (have) std::memcpy(dst, data_.data() + pos_, have);
    std::memset(static_cast<char*>(dst) + have, 0, n - have);
    short_ = true;
    pos_ += have;
  }
  void Skip(size_t n) {
    if (n > Remaining()) {
      short_ = true;
      pos_ = data_.size();
    } else {
      pos_ += n;
    }
  }

  // True once a read wanted more bytes than were left.
  bool Short() const { return short_; }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  bool short_ = false;
};

class ByteWriter {
 public:
  // Each field appended whole.
  void U8(uint8_t v) { out_.push_back(char(v)); }
  void I16(int16_t v) {
    const uint16_t u = uint16_t(v);
    const char b[2] = {char(u & 0xFF), char(u >> 8)};
    out_.append(b, 2);
  }
  void I32(int32_t v) {
    const uint32_t u = uint32_t(v);
    const char b[4] = {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24)};
    out_.append(b, 4);
  }
  template <size_t N>
  void Write(const Text<N>& text) {
    out_.append(text.data(), N);
  }
  void Raw(const void* src, size_t n) { out_.append(static_cast<const char*>(src), n); }
  // Room for n bytes in all, taken once, where the caller knows the size.
  void Reserve(size_t n) { out_.reserve(n); }

  const std::string& Data() const { return out_; }
  std::string Take() { return std::move(out_); }
  size_t Size() const { return out_.size(); }

 private:
  std::string out_;
};

}  // namespace model

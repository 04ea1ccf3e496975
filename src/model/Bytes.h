#pragma once
// Little-endian packed bytes, as the project file and the central unit's tables hold them.
// The reader never reads past its data: a short read gives zeros and is reported.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "model/Text.h"

namespace platform {
class FileRest;
}  // namespace platform

namespace model {

// A little-endian field at p.
inline uint16_t LoadU16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
inline uint32_t LoadU32(const char* p) { return LoadU16(p) | uint32_t(LoadU16(p + 2)) << 16; }
inline void StoreU16(char* p, uint16_t u) {
  p[0] = char(u & 0xFF);
  p[1] = char(u >> 8);
}
inline void StoreU32(char* p, uint32_t u) {
  StoreU16(p, uint16_t(u & 0xFFFF));
  StoreU16(p + 2, uint16_t(u >> 16));
}

// Reads the bytes it is given and, where the read of a file left the rest of it in the file
// (platform::FileRest), those that follow them, as it comes to them: a long run (a project's
// touch-screen records, megabytes) goes from the file straight into its place, and what follows
// it is read then. Of the readers over one rest, one at a time reads past the bytes given (the
// bytes it holds of the rest are the rest's own). A read that finds the file shorter than it was
// ends there.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data), size_(data.size()), given_(data.size()) {}
  ByteReader(std::string_view data, platform::FileRest* rest);

  // Each field taken whole where the data holds it whole, with no call per field: an open reads
  // hundreds of thousands.
  uint8_t U8() {
    if (pos_ < data_.size() || Continue()) return uint8_t(data_[pos_++]);
    short_ = true;
    return 0;
  }
  int16_t I16() { return int16_t(LoadU16(Field<2>().data())); }
  int32_t I32() { return int32_t(LoadU32(Field<4>().data())); }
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
    RawBeyond(dst, n);
  }
  // The next n bytes, taken, where the data holds them whole; nullptr, with nothing taken,
  // where it does not.
  const char* Whole(size_t n) {
    if (n > data_.size() - pos_ && !(Continue() && n <= data_.size() - pos_)) return nullptr;
    const char* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }
  void Skip(size_t n) {
    if (n <= data_.size() - pos_) pos_ += n;
    else SkipBeyond(n);
  }

  // True once a read wanted more bytes than were left.
  bool Short() const { return short_; }
  size_t Pos() const { return at_ + pos_; }
  size_t Remaining() const { return size_ - Pos(); }

 private:
  // A field of N bytes: those of the data where it holds them whole, else what is left, zeros after.
  template <size_t N>
  std::array<char, N> Field() {
    std::array<char, N> b{};
    if (const char* p = Whole(N)) std::memcpy(b.data(), p, N);
    else Raw(b.data(), N);
    return b;
  }
  // Brings the bytes from Pos() to the end into view, from the rest: false where none follow
  // those in view, or the file no longer holds them.
  bool Continue() { return rest_ && at_ + data_.size() < size_ && Fetch(); }
  bool Fetch();
  void RawBeyond(void* dst, size_t n);
  void SkipBeyond(size_t n);

  std::string_view data_;  // the bytes in view, from offset at_: those given, or of the rest
  size_t pos_ = 0;
  size_t at_ = 0;
  size_t size_;   // of all the bytes: those given and the rest
  size_t given_;  // the rest follows the bytes given
  platform::FileRest* rest_ = nullptr;
  bool short_ = false;
};

// Writes into a buffer of the size asked for (Reserve), growing it only where the guess was
// short: each field is put in place whole, with no call per byte or per field.
class ByteWriter {
 public:
  ByteWriter() = default;
  // Writes into the storage of `room`, whose bytes are overwritten: a caller that writes file
  // after file keeps one buffer, where a new one would be zero-filled at every Reserve.
  explicit ByteWriter(std::string room) : out_(std::move(room)) {}
  void U8(uint8_t v) { *Room(1) = char(v); }
  void I16(int16_t v) { StoreU16(Room(2), uint16_t(v)); }
  void I32(int32_t v) { StoreU32(Room(4), uint32_t(v)); }
  template <size_t N>
  void Write(const Text<N>& text) {
    std::memcpy(Room(N), text.data(), N);
  }
  void Raw(const void* src, size_t n) {
    if (n) std::memcpy(Room(n), src, n);
  }
  // Room for n bytes in all, taken once, where the caller knows the size.
  void Reserve(size_t n) {
    if (n > out_.size()) out_.resize(n);
  }

  std::string_view Data() const { return {out_.data(), size_}; }
  std::string Take() {
    out_.resize(size_);
    size_ = 0;
    return std::move(out_);
  }
  size_t Size() const { return size_; }

  // The next n bytes of the buffer, which grows where it is full; the caller writes them all.
  char* Room(size_t n) {
    if (out_.size() - size_ < n) out_.resize(std::max(out_.size() * 2, size_ + n));
    char* p = out_.data() + size_;
    size_ += n;
    return p;
  }

 private:
  std::string out_;  // the first size_ bytes are written, the rest is room
  size_t size_ = 0;
};

}  // namespace model

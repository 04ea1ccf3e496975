#pragma once
// Writes a display device's data block into an image buffer. Every byte is checked against
// the buffer's end: a write that does not fit is not made and marks the image overflowed, so
// the caller can refuse the whole block.
#include <cstdint>
#include <span>
#include <string_view>

#include "model/Env.h"
#include "model/Palven.h"

namespace centraltables {

class ImageWriter {
 public:
  explicit ImageWriter(std::span<uint8_t> image) : image_(image) {}

  void Byte(int b) {
    if (pos_ < 0 || size_t(pos_) >= image_.size()) {
      overflow_ = true;
      return;
    }
    image_[size_t(pos_)] = uint8_t(b);
    ++pos_;
  }
  // High byte first, as the devices read words.
  void Word(int v) {
    Byte((v >> 8) & 0xFF);
    Byte(v & 0xFF);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Byte(0);
  }
  // The 24-byte name field of an item.
  void NameField(const model::Env& env, int16_t kind, int index) {
    if (model::PutNameField24(env, image_, pos_, kind, index) < 0) {
      overflow_ = true;
      pos_ = int16_t(image_.size());
    }
  }
  // Exactly `width` bytes: the text without trailing blanks, cut to the width, then zeros.
  void TrimmedText(std::string_view text, int width) {
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    for (int i = 0; i < width; ++i) Byte(size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : 0);
  }
  // A byte written now and filled in later (a count that follows its entries).
  int16_t Reserve() {
    const int16_t at = pos_;
    Byte(0);
    return at;
  }
  void Patch(int16_t at, int b) {
    if (at >= 0 && size_t(at) < image_.size()) image_[size_t(at)] = uint8_t(b);
  }

  int16_t Pos() const { return pos_; }
  bool Overflow() const { return overflow_; }

 private:
  std::span<uint8_t> image_;
  int16_t pos_ = 0;
  bool overflow_ = false;
};

}  // namespace centraltables

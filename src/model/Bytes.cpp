#include "model/Bytes.h"

#include <optional>

#include "platform/AtomicFile.h"

namespace model {

ByteReader::ByteReader(std::string_view data, platform::FileRest* rest)
    : data_(data), size_(data.size() + (rest ? rest->Size() : 0)), given_(data.size()), rest_(rest) {}

// In view beyond which bytes follow: the bytes given (the rest follows them whole), or none (a
// long run was read past them, up to Pos()).
bool ByteReader::Fetch() {
  const size_t end = at_ + data_.size();
  const std::optional<std::string_view> more = rest_->From(end - given_, data_.substr(pos_));
  if (!more) {
    size_ = end;  // the file ends where it could still be read
    return false;
  }
  at_ += pos_;
  data_ = *more;
  pos_ = 0;
  return true;
}

void ByteReader::RawBeyond(void* dst, size_t n) {
  char* out = static_cast<char*>(dst);
  const size_t have = data_.size() - pos_;
  if (have) std::memcpy(out, data_.data() + pos_, have);
  size_t got = have;
  const size_t end = at_ + data_.size();
  if (rest_ && end < size_) {
    // Straight from the file into its place; what follows is read when it is come to.
    const size_t take = std::min(n - have, size_ - end);
    if (rest_->Read(end - given_, out + have, take)) got += take;
    else size_ = end;
    at_ = end + (got - have);
    data_ = {};
    pos_ = 0;
  } else {
    pos_ += have;
  }
  if (got < n) {
    std::memset(out + got, 0, n - got);
    short_ = true;
  }
}

void ByteReader::SkipBeyond(size_t n) {
  if (n > Remaining()) {
    short_ = true;
    n = Remaining();
  }
  if (!rest_) {
    pos_ += n;
    return;
  }
  at_ = Pos() + n;
  data_ = {};
  pos_ = 0;
}

}  // namespace model

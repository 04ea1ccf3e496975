#pragma once
// The far end of a serial line, as a simulated peer sees it: bytes out, and a handler for the
// bytes that come in.
#include <functional>
#include <string>
#include <string_view>

namespace peers {

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  virtual void Send(std::string_view bytes) = 0;
  std::function<void(std::string_view)> onBytes;

 protected:
  void Deliver(std::string_view bytes) {
    if (onBytes) onBytes(bytes);
  }
};

}  // namespace peers

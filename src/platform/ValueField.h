#pragma once
// What the core needs of a value field, the text box beside an up-down spinner: the text the
// user sees and types (code-page bytes) and the tag, which holds the raw value that the record
// stores (for some value kinds with a sub-kind in its high byte).
#include <cstdint>
#include <string>

namespace platform {

class ValueField {
 public:
  virtual ~ValueField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual int32_t Tag() const = 0;
  virtual void SetTag(int32_t tag) = 0;
};

}  // namespace platform

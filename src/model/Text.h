#pragma once
// A fixed-width text field of a record: exactly N code-page bytes, filled up with blanks,
// never NUL-terminated. Assigning a longer text keeps its first N bytes; NUL bytes are data
// (reserved fields hold them) and survive every copy and round trip.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace model {

template <size_t N>
class Text {
 public:
  constexpr Text() { bytes_.fill(' '); }
  // From any string: C strings, std::string, string views.
  template <class S>
  requires std::convertible_to<const S&, std::string_view>
  constexpr Text(const S& s) { Assign(s); }
  template <class S>
  requires std::convertible_to<const S&, std::string_view>
  constexpr Text& operator=(const S& s) {
    Assign(s);
    return *this;
  }

  static constexpr size_t Width = N;

  // All N bytes, blanks included.
  constexpr std::string_view View() const { return {bytes_.data(), N}; }
  std::string Str() const { return std::string(View()); }
  // Without leading and trailing blanks (only the blank counts, as for record names).
  constexpr std::string_view Trimmed() const {
    std::string_view v = View();
    size_t first = v.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return v.substr(first, v.find_last_not_of(' ') - first + 1);
  }
  // Without trailing blanks.
  constexpr std::string_view RightTrimmed() const {
    std::string_view v = View();
    size_t last = v.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : v.substr(0, last + 1);
  }
  // Every byte a blank: the free state of a record name.
  constexpr bool IsBlank() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return c == ' '; });
  }

  constexpr char* data() { return bytes_.data(); }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr char& operator[](size_t i) { return bytes_[i]; }
  constexpr char operator[](size_t i) const { return bytes_[i]; }

  constexpr bool operator==(const Text&) const = default;

 private:
  constexpr void Assign(std::string_view s) {
    const size_t n = std::min(s.size(), N);
    if (std::is_constant_evaluated()) {
      for (size_t i = 0; i < N; ++i) bytes_[i] = i < n ? s[i] : ' ';
      return;
    }
    // The text whole, then the blanks: a record's fields are assigned by the thousand.
    if (n) std::memcpy(bytes_.data(), s.data(), n);
    std::memset(bytes_.data() + n, ' ', N - n);
  }
  std::array<char, N> bytes_{};
};

// The name of a free record: 50 blanks.
inline constexpr Text<50> NotUsedName{};

}  // namespace model

/*
 * Counts or recodes every stored text of a project through a compile-time walk over its records.
 * ForEachStoredText hands the project's tables and single records to TextWalk. TextWalk descends
 * into arrays and records and calls the given function with the bytes and width of each Text
 * field. TextsLackingPage and RecodeStoredTexts differ only in that function.
 */
#include "model/StoredTexts.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "model/RecordCodec.h"

namespace model {
namespace {

template <class T>
inline constexpr bool kIsText = false;
template <size_t N>
inline constexpr bool kIsText<Text<N>> = true;
template <class T>
inline constexpr bool kIsArray = false;
template <class T, size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

// Visits every text field of the records it is given, through their stored field lists.
template <class F>
class TextWalk {
 public:
  explicit TextWalk(F& f) : f_(f) {}
  template <class... R>
  void operator()(R&... r) {
    (One(r), ...);
  }

 private:
  template <class R>
  void One(R& r) {
    using T = std::remove_const_t<R>;
    if constexpr (kIsText<T>) {
      f_(r.data(), T::Width);
    } else if constexpr (kIsArray<T>) {
      // Arrays of numbers hold no text and are skipped whole, as are single numbers.
      if constexpr (!std::is_arithmetic_v<typename T::value_type>)
        for (auto& e : r) One(e);
    } else if constexpr (std::is_same_v<T, BusNameRecord>) {
      One(r.Name);  // its second text is reserved: the byte stays as the file had it
    } else if constexpr (!std::is_arithmetic_v<T>) {
      // Any other record goes to Fields from RecordCodec.h along with this walker.
      Fields(*this, r);
    }
  }

  F& f_;
};

// Every table and single record of the project that holds texts.
template <class P, class F>
void ForEachStoredText(P& p, F&& f) {
  TextWalk<F> io(f);
  io(p.BusNames, p.Modules, p.OutputModules, p.Rooms, p.Flags, p.Transparents, p.TimedFncs, p.IfThenElses, p.Fans,
     p.Motors, p.LocalMoods, p.TimedLocalMoods, p.GeneralMoods, p.Sensors, p.AudioZones, p.Conditions,
     p.DisplayMessages, p.Processes, p.SecurityZones, p.Options, p.Modem, p.TvPresets, p.RadioPresets, p.DoorPresets);
}

}  // namespace

int TextsLackingPage(const Project& prj, platform::CodePage from, platform::CodePage to) {
  if (from == to) return 0;
  // A negative entry marks a byte whose letter page `to` lacks.
  const std::array<int16_t, 256> recode = platform::PageRecoding(from, to);
  int lacking = 0;
  ForEachStoredText(prj, [&](const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (recode[static_cast<unsigned char>(bytes[i])] < 0) {
        ++lacking;
        // The return ends the scan of this field, so a field counts once however many letters it
        // loses.
        return;
      }
  });
  return lacking;
}

void RecodeStoredTexts(Project& prj, platform::CodePage from, platform::CodePage to) {
  if (from == to) return;
  const std::array<int16_t, 256> recode = platform::PageRecoding(from, to);
  ForEachStoredText(prj, [&](char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const int16_t b = recode[static_cast<unsigned char>(bytes[i])];
      // Every byte is rewritten in place, blanks included, so the field keeps its width.
      bytes[i] = b < 0 ? '?' : char(b);
    }
  });
}

}  // namespace model

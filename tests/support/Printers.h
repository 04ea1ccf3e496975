#pragma once
// What a failing comparison shows of the values the tests compare, in place of their bytes: the
// texts, sizes, places, colours, dates, keys and images of Qt's types (QtPrinters.cpp, which the
// window test programs link), and the name of any scoped enum's value, of ours or of a test's own
// ("platform::Icon::Critical (2)"), where the enum has no printer of its own. Every source of a test program that has the test main
// includes it first (its compile option, tests/CMakeLists.txt), so that no test names it.
#include <gtest/gtest-printers.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <utility>

// Qt's types by name alone: a test program without Qt never uses them.
class QChar;
class QColor;
class QDate;
class QDateTime;
class QImage;
class QKeySequence;
class QMargins;
class QModelIndex;
class QPalette;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QString;
class QTime;
void PrintTo(const QChar& value, std::ostream* os);
void PrintTo(const QColor& value, std::ostream* os);
void PrintTo(const QDate& value, std::ostream* os);
void PrintTo(const QDateTime& value, std::ostream* os);
void PrintTo(const QImage& value, std::ostream* os);
void PrintTo(const QKeySequence& value, std::ostream* os);
void PrintTo(const QMargins& value, std::ostream* os);
void PrintTo(const QModelIndex& value, std::ostream* os);
void PrintTo(const QPalette& value, std::ostream* os);
void PrintTo(const QPoint& value, std::ostream* os);
void PrintTo(const QPointF& value, std::ostream* os);
void PrintTo(const QRect& value, std::ostream* os);
void PrintTo(const QRectF& value, std::ostream* os);
void PrintTo(const QSize& value, std::ostream* os);
void PrintTo(const QSizeF& value, std::ostream* os);
void PrintTo(const QString& value, std::ostream* os);
void PrintTo(const QTime& value, std::ostream* os);

namespace testsupport::printers {

// The compiler spells a value given to a template by its enumerator's name, and one that has no
// name as a cast ("(platform::Icon)7").
template <auto V>
consteval std::string_view Spelling() {
  return __PRETTY_FUNCTION__;
}
template <class T>
consteval std::string_view TypeSpelling() {
  return __PRETTY_FUNCTION__;
}
// What stands behind "<parameter> = " in such a spelling (GCC's and clang's).
consteval std::string_view Argument(std::string_view spelled, std::string_view parameter) {
  const size_t at = spelled.find(parameter) + parameter.size();
  return spelled.substr(at, spelled.find_first_of(";]", at) - at);
}
consteval std::string_view NameIn(std::string_view value) {
  const size_t close = value.rfind(')');
  const bool cast = value.front() == '(' && close != std::string_view::npos && close + 1 < value.size() &&
                    (value[close + 1] == '-' || (value[close + 1] >= '0' && value[close + 1] <= '9'));
  return cast ? std::string_view() : value;
}
// The name, kept as its letters alone (the compiler's whole spelling stays out of the program).
template <auto V>
consteval auto NameLetters() {
  constexpr std::string_view name = NameIn(Argument(Spelling<V>(), "V = "));
  std::array<char, name.size() + 1> letters{};
  for (size_t i = 0; i < name.size(); ++i) letters[i] = name[i];
  return letters;
}
template <auto V>
inline constexpr auto kName = NameLetters<V>();
template <class T>
consteval auto TypeLetters() {
  constexpr std::string_view name = Argument(TypeSpelling<T>(), "T = ");
  std::array<char, name.size() + 1> letters{};
  for (size_t i = 0; i < name.size(); ++i) letters[i] = name[i];
  return letters;
}
template <class T>
inline constexpr auto kTypeName = TypeLetters<T>();

// The values looked for by name: those of the enums the tests compare, from -1 on.
inline constexpr int kLowest = -1;
inline constexpr int kNamed = 65;

template <class E, int... I>
const char* NameOf(E value, std::integer_sequence<int, I...>) {
  const char* name = "";
  ((value == static_cast<E>(I + kLowest) ? (void)(name = kName<static_cast<E>(I + kLowest)>.data()) : (void)0), ...);
  return name;
}

template <class E>
void PrintEnum(E value, std::ostream* os) {
  const auto number = static_cast<std::underlying_type_t<E>>(value);
  const char* name = NameOf(value, std::make_integer_sequence<int, kNamed>{});
  if (*name) *os << name << " (" << +number << ")";
  else *os << kTypeName<E>.data() << "(" << +number << ")";
}

// An enum that converts to no number by itself (gtest prints the others as their numbers).
template <class E>
concept ScopedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, int>;

// A printer of the enum's own beside it, a PrintTo or an operator<<, which gtest takes: only those
// its namespace or class holds are looked for, none of an enclosing namespace here.
namespace own {
struct Hidden {};
void PrintTo(Hidden, Hidden) = delete;
void operator<<(Hidden, Hidden) = delete;
template <class E>
concept PrintedTo = requires(const E& value, std::ostream* os) {
  PrintTo(value, os);
};
template <class E>
concept Streamed = requires(const E& value, std::ostream& os) {
  os << value;
};
template <class E>
concept Printer = PrintedTo<E> || Streamed<E>;
}  // namespace own

}  // namespace testsupport::printers

// gtest finds a PrintTo only in the namespace of the type; an enum of any namespace, a test's own
// in an unnamed one too, is printed here, unless it has a printer of its own.
namespace testing::internal {
template <class E>
requires(testsupport::printers::ScopedEnum<E> && !testsupport::printers::own::Printer<E>) class UniversalPrinter<E> {
 public:
  static void Print(const E& value, ::std::ostream* os) { testsupport::printers::PrintEnum(value, os); }
};
}  // namespace testing::internal

/*
 * Reads dates and times typed as text. Runs trims surrounding whitespace and splits the text into
 * runs of digits at the allowed separators, and it rejects the text if anything else appears.
 * WrittenDate and WrittenTime then choose a field layout from the number of runs and their
 * lengths. No range is checked: numbers come back as written, except two-digit years, which
 * ResolveYear places in the century around the current year.
 */
#include "platform/DateText.h"

#include <vector>

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The runs of digits of `text`, each parted from the next by one of `separators`; nothing where
// anything else stands in it (a letter, two separators in a row, a separator at an end). Spaces
// around the whole are no part of it.
std::optional<std::vector<std::string_view>> Runs(std::string_view text, std::string_view separators) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  std::vector<std::string_view> runs;
  size_t start = 0;
  // The loop runs to one past the end, so the last run is closed the same way as the others.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && IsDigit(text[i])) continue;
    // i == start means an empty run: empty text, or a separator at an end or after another
    // separator, as at the second '-' of "5--6".
    if (i == start || (i < text.size() && separators.find(text[i]) == std::string_view::npos)) return std::nullopt;
    runs.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return runs;
}

int Number(std::string_view digits) {
  int n = 0;
  // Callers pass at most eight digits, so n stays within int.
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

int ResolveYear(int twoDigits, int currentYear) {
  int low = currentYear - 50;
  // The outer "+ 100) % 100" turns C++'s negative remainder positive. Example for 2027: low is
  // 1977; 27 gives 1977 + 50 = 2027, 80 gives 1980, and 76 gives 2076.
  return low + ((twoDigits - low) % 100 + 100) % 100;
}

std::optional<DateFields> WrittenDate(std::string_view text, int currentYear) {
  const std::optional<std::vector<std::string_view>> runs = Runs(text, "-./");
  if (!runs) return std::nullopt;
  std::string_view day, month, year;
  const std::vector<std::string_view>& r = *runs;
  if (r.size() == 3 && r[0].size() == 4 && r[1].size() <= 2 && r[2].size() <= 2) {
    year = r[0], month = r[1], day = r[2];
  } else if (r.size() == 3 && r[0].size() <= 2 && r[1].size() <= 2 && r[2].size() <= 4) {
    day = r[0], month = r[1], year = r[2];
  } else if (r.size() == 1 && (r[0].size() == 8 || r[0].size() == 6)) {
    // substr(4) takes the rest: four year digits from DDMMYYYY, or two from DDMMYY.
    day = r[0].substr(0, 2), month = r[0].substr(2, 2), year = r[0].substr(4);
  } else {
    return std::nullopt;
  }
  const int y = Number(year);
  return DateFields{year.size() == 2 ? ResolveYear(y, currentYear) : y, Number(month), Number(day)};
}

std::optional<TimeFields> WrittenTime(std::string_view text) {
  const std::optional<std::vector<std::string_view>> runs = Runs(text, ":.");
  if (!runs) return std::nullopt;
  const std::vector<std::string_view>& r = *runs;
  if (r.size() == 2 && r[0].size() <= 2 && r[1].size() <= 2) return TimeFields{Number(r[0]), Number(r[1])};
  // "0730" gives hour 7 and minute 30.
  if (r.size() == 1 && r[0].size() == 4) return TimeFields{Number(r[0].substr(0, 2)), Number(r[0].substr(2))};
  return std::nullopt;
}

}  // namespace platform

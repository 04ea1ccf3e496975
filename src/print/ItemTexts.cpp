/*
 * Formats a function reference's name, level and delay through the model's formatters, and pads
 * item numbers for numbered lines.
 */
#include "print/ItemTexts.h"

#include "model/DisplayTexts.h"
#include "model/ValueText.h"

namespace print {

std::string RefText(const model::Env& env, const model::FncRef& r) {
  return model::FunctionNameText(env, r.Fnc, r.Load, model::nameflag::Reference);
}

std::string StateText(const model::Env& env, const model::FncRef& r) {
  return model::FormatValue(env, model::vkind::Level, float(r.Lvl), r.Fnc);
}

std::string DelayText(const model::Env& env, const model::FncRef& r) {
  return model::FormatValue(env, model::vkind::Seconds, float(r.Delay), 0);
}

// Only 0..9 get a leading zero, then the text is padded left to three characters: 7 gives " 07",
// -3 gives " -3".
std::string ItemNumber(int index) {
  std::string s = index < 10 && index >= 0 ? "0" + std::to_string(index) : std::to_string(index);
  return s.size() < 3 ? std::string(3 - s.size(), ' ') + s : s;
}

void PrintNumbered(PageRun& run, int index, const std::string& text) {
  // Fitted to number 254 rather than to this index, so every line of a section keeps its text in
  // one column.
  PrintRow(run, FitColumns(run, {0, 10}, {{ItemNumber(254), text}}), {ItemNumber(index), text});
}

}  // namespace print

#pragma once
// The texts every item block is made of: a reference with its state and delay, and the item
// number field, with the line that puts a text beside it.
#include <string>

#include "model/Env.h"
#include "model/FncRef.h"
#include "print/PageModel.h"

namespace print {

std::string RefText(const model::Env& env, const model::FncRef& r);
std::string StateText(const model::Env& env, const model::FncRef& r);
std::string DelayText(const model::Env& env, const model::FncRef& r);
// The index as "#00" right-aligned in three characters: 5 gives " 05", 123 gives "123".
std::string ItemNumber(int index);
// The item number at 0 and `text` at 10, or a gutter right of the widest number where the
// font's digits are wider, so that the texts of a section stand in one column; a longer text
// continues below in it. Ends the line.
void PrintNumbered(PageRun& run, int index, const std::string& text);

}  // namespace print

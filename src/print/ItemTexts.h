#pragma once
// The texts every item block is made of: a reference with its state and delay, and the item
// number field.
#include <string>

#include "model/Env.h"
#include "model/FncRef.h"

namespace print {

std::string RefText(const model::Env& env, const model::FncRef& r);
std::string StateText(const model::Env& env, const model::FncRef& r);
std::string DelayText(const model::Env& env, const model::FncRef& r);
// The index as "#00" right-aligned in three characters: 5 gives " 05", 123 gives "123".
std::string ItemNumber(int index);

}  // namespace print

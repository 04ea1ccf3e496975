#pragma once
// Function references of older files used an older command coding: dimming carried no fade
// codes, and the sensor and audio commands had codes of their own. This moves one reference
// to the current coding.
#include "model/FncRef.h"
#include "model/Project.h"

namespace projectfile {

// Converts `ref` in place; a dimming reference takes its fade codes from the speed of its
// output in `prj`. References already in the current coding are left alone, so a second run
// changes nothing.
void ConvertFncRefCode(const model::Project& prj, model::FncRef& ref);

}  // namespace projectfile

#pragma once
// One line per module: the output modules (kind 1) or the input-side interfaces (kind 6).
#include "print/PageModel.h"

namespace print {

void PrintModuleList(PageRun& run, int kind);

}  // namespace print

#pragma once
// The page of the installation-wide options: ID code, relays delay, workdays, long press,
// service functions, no-action timer and the climate settings.
#include "print/PageModel.h"

namespace print {

void PrintOptions(PageRun& run);

}  // namespace print

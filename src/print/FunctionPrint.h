#pragma once
// The block of one item in the layout of its kind: an output line, a not-connected entry, or a
// function with its references, levels, delays and settings.
#include "print/PageModel.h"

namespace print {

// Prints item `ld` of `kind` (a function code, 1 or 2 for outputs, 200 for not connected) and
// leaves the position at the start of the line after it, in 12 points.
void PrinterFnc(PageRun& run, int kind, int ld);

// Whether PrinterFnc has a layout for the kind.
bool HasItemLayout(int kind);

}  // namespace print

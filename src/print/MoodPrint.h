#pragma once
// The item blocks with lists of rows: local and timed local moods, conditions (their detail
// lines, under the common heading) and the general mood (its own heading and page breaks).
#include "print/PageModel.h"

namespace print {

void PrintLocalMood(PageRun& run, int kind, int ld);  // kind 8 or 9
void PrintCondition(PageRun& run, int ld);
// The whole block of a general mood, ending with its empty line.
void PrintGeneralMood(PageRun& run, int ld);

}  // namespace print

#pragma once
// The saves in place that did not end (platform/KeptCopies.h), as both programs name them: at each
// start, and at each open of their file, until the user has put back what the file held before or
// kept the file as it is. Nothing is written unasked.
#include <string>
#include <vector>

#include "model/Env.h"
#include "platform/KeptCopies.h"

namespace ui {

// Each of `found` in a box: the file; when its save began, on which computer, and where what the
// file held before is kept, of what length; the file as it is now (its length and time, or that it
// is not there, or cannot be looked at); and the question whether to put back what it held (Yes),
// to keep the file as it is and let the copy go (No), or to leave both for the next start (Cancel,
// the default). An answer is done only on the copy and the file as the box showed them: where
// either has changed meanwhile, the box shows them again as they are now. A put-back that fails
// says why, and its copy stays. Those of the files `opened` (which the start opens itself) are
// left to that open. The files whose old content was put back.
std::vector<std::string> TellInterruptedSaves(model::Env& env, const std::vector<platform::InterruptedSave>& found,
                                              const std::vector<std::string>& opened = {});

// As TellInterruptedSaves, for those of the file `path`, which is about to be read.
void TellInterruptedSavesOf(model::Env& env, const std::string& path);

}  // namespace ui

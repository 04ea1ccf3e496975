#pragma once
// The editor windows that stand, each registered with the dispatcher for the kinds it edits.
#include "editors/FormInteractie.h"

namespace editors {

void RegisterEditors(FormInteractie& dispatcher);

}  // namespace editors

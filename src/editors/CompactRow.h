#pragma once
// The places of a function row in the mood and condition editors: the item list narrower than
// the selector's own places give it, so that the level list and the delay box show their longest
// texts ("100% / Off", "7200 Sec") and the running total still fits beside them.
#include "editors/FncSelectorRow.h"

namespace editors {

// Twips from the row's left edge: where the level list may start, and the right end of the row.
inline constexpr int kCompactLevelLeft = 8970;
inline constexpr int kCompactRowRight = 12960;

// Places the row's controls at its own top; `levelGap` twips are left free before the level list
// (and move the delay controls on with it).
void PlaceCompactRow(FncSelectorRow& row, int levelGap = 0);

}  // namespace editors

#pragma once
// Table 21: the light text of every sensor value 0..200, six bytes each, for the unit's LCDs.
#include "centraltables/TableBlock.h"
#include "centraltables/TableImage.h"

namespace centraltables {

inline constexpr int kLuxTextWidth = 6;

// Sets ImageLen to 1206 and writes the 201 texts; `decimal` is the separator of the user's
// number settings. The table is the same for every project.
void BuildLuxDisplayTable(TableBlock& block, char decimal);
// The same into block `tableNo` of the job, with the job's separator.
void BuildLuxDisplayTable(BuildJob& job, int tableNo);

}  // namespace centraltables

#pragma once
// Table 0: one 56-byte record per bus address 0..MaxModuleAddr with the module type, its
// zones, option bits, the key-flag masks and the short and long function of each key.
#include "centraltables/TableImage.h"

namespace centraltables {

void BuildModuleTable(BuildJob& job, int tableNo);
// A received module is named after its type; comments, engravings, levels and delays of the
// key functions do not come back.
bool ParseModuleTable(ParseJob& job, int tableNo);

}  // namespace centraltables

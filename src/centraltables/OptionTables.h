#pragma once
// Table 15, the installation options with the alarm and start-up functions, and table 1, the
// fixed times of the fade codes.
#include "centraltables/TableImage.h"

namespace centraltables {

// The climate cycle bytes need a non-zero analog scale; a zero one is reported.
void BuildOptionTable(BuildJob& job, int tableNo);
void BuildTable01(BuildJob& job, int tableNo);

// The heating and cooling types and the default fades do not come back.
bool ParseOptionTable(ParseJob& job, int tableNo);

}  // namespace centraltables

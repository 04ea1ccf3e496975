/*
 * Maps model numbers to their limit tables and converts between output levels and percentages by
 * way of LevelTable.
 */
#include "model/Models.h"

#include <cmath>

namespace model {

const ModelLimits* LimitsOfModel(int model) {
  switch (model) {
    case sysmodel::Vortane: return &kVortaneLimits;
    case sysmodel::Miralex: return &kMiralexLimits;
    case sysmodel::Nuvelo: return &kNuveloLimits;
    default: return nullptr;
  }
}

int16_t LevelToPercent(int level) {
  for (int i = 0; i <= 100; ++i)
    if (LevelTable[i] == level) return int16_t(i);
  // Level 3 is in none of entries 0..100 (entry 1 is 2, entry 2 is 5), so only the uncoupled level
  // ends here.
  if (level == LevelTable[101]) return 105;
  return int16_t(std::nearbyint(level * 100.0 / 255.0));  // halves to the even neighbour
}

int16_t PercentToLevel(double percent) {
  if (percent >= 0 && percent <= 100) return LevelTable[size_t(std::nearbyint(percent))];
  if (percent >= 105) return LevelTable[101];
  if (percent < 0) return 0;
  return LevelTable[100];
}

}  // namespace model

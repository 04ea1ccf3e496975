#pragma once
// Function references of older files used an older command coding: dimming carried no fade
// codes, and the sensor and audio commands had codes of their own. This moves one reference
// to the current coding.
#include <cstdint>
#include <functional>
#include <optional>

#include "model/FncRef.h"

namespace projectfile {

// The dimming speed (the channel's Pulse byte) of dimmer output n (1-based), or nullopt when no
// dimmer module holds that output.
using DimmerSpeedLookup = std::function<std::optional<uint8_t>(int dimmerOutput)>;

// Converts `ref` in place. References already in the current coding are left alone, so a
// second run changes nothing.
void ConvertFncRefCode(model::FncRef& ref, const DimmerSpeedLookup& dimmerSpeed);

}  // namespace projectfile

#pragma once
// The data block that the central unit forwards to one display device (PALVEN and ORVEX touch
// screens, TV interfaces): the rooms, items and presets it shows and their names.
#include <cstdint>
#include <span>
#include <string>

#include "centraltables/TableBlock.h"
#include "messages/MessageIds.h"
#include "model/Env.h"

namespace centraltables {

struct DeviceBlockResult {
  bool ok = false;
  std::string error;  // for the user, in the code page; names the device
};

// Prepares the device's touch-screen record (allocating one when it has none; the record
// stays in the project) and builds its block into `image` (every byte not written stays as
// the caller cleared it). A block that does not fit is refused: the result names the device,
// `imageLen` is 0 and nothing is written past the image.
DeviceBlockResult BuildDeviceBlock(model::Env& env, uint8_t address, std::span<uint8_t> image, int16_t& imageLen);
// The same into a block's Image and ImageLen (the transfer's DeviceBlock, cleared first).
inline DeviceBlockResult BuildDeviceBlock(model::Env& env, uint8_t address, TableBlock& block) {
  return BuildDeviceBlock(env, address, block.Image, block.ImageLen);
}

// The diagnostic for the device at `address`: "Display device <address> <name> <what>".
std::string DeviceBlockError(const model::Env& env, uint8_t address, msg::Id what);

}  // namespace centraltables

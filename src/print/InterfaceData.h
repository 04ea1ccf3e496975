#pragma once
// One page per input-side bus module: its picture, address, name, type and zones, and a row
// for each key or input the type has.
#include <functional>
#include <optional>

#include "print/PageModel.h"

namespace print {

// The picture of a module type (1..42), or nullopt when there is none.
using ModulePictures = std::function<std::optional<platform::PrintPicture>(int type)>;

void PrintInterfaceData(PageRun& run, const ModulePictures& pictures);

// The key label of key k (0..7) of a module type: message and number.
std::string KeyLabel(const model::Env& env, int type, int k);

}  // namespace print

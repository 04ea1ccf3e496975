#pragma once
// One page per input-side bus module: its picture, address, name, type and zones, and a row
// for each key or input the type has.
#include <functional>
#include <optional>

#include "modules/ModuleTypes.h"
#include "print/PageModel.h"

namespace print {

// The picture of a module type (1..42), or nullopt when there is none.
using ModulePictures = std::function<std::optional<platform::PrintPicture>(int type)>;

void PrintInterfaceData(PageRun& run, const ModulePictures& pictures);

// Whether a type's picture shows the keys' engravings (or, where it cannot hold them readable, the
// keys' numbers) at their inputs.
bool ShowsKeyMarks(int type);

// The key label, as the input-module editor names the key.
using modules::KeyLabel;

}  // namespace print

#pragma once
// One page per input-side bus module: its picture, address, name, type and zones, and a row
// for each key or input the type has.
#include <array>
#include <functional>
#include <optional>

#include "modules/ModuleTypes.h"
#include "print/PageModel.h"

namespace print {

// The picture of a module type (1..42), or nullopt when there is none.
using ModulePictures = std::function<std::optional<platform::PrintPicture>(int type)>;

void PrintInterfaceData(PageRun& run, const ModulePictures& pictures);

// The rooms of the engravings of a type's keys 0..7 on its picture, drawn in `picture`'s size
// with its upper-left corner at (`left`, `top`): boxes in millimetres on the page, in each of
// which the key's two engraving lines stand, no two of them nearer each other than the gutter;
// none for a key whose input the picture lacks, and none at all for a type that shows no
// engravings.
using MarkRooms = std::array<std::optional<modules::Box>, 8>;
MarkRooms KeyMarkRooms(int type, const platform::PrintPicture& picture, double left, double top);

// The key label, as the input-module editor names the key.
using modules::KeyLabel;

}  // namespace print

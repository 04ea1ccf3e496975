#pragma once
// Pictures of the input-module types for the interface data pages: the picture the input-module
// editor shows, at its size on the screen (96 pixels to the inch), drawn sharp for the printer.
#include <QImage>
#include <optional>

#include "platform/Printer.h"

namespace print {

// The picture of a module type (1..42) at its printed size; the id is the type. None for a
// type the editor has no picture of.
std::optional<platform::PrintPicture> ModulePicture(int type);
// The image of a picture id, 10 pixels to the millimetre, opaque on the paper's white.
QImage ModulePictureImage(int id);

}  // namespace print

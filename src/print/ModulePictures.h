#pragma once
// Pictures of the input-module types for the interface data pages: a drawn outline of the
// module with its keys or terminals where the engravings are written.
#include <QImage>
#include <optional>

#include "platform/Printer.h"

namespace print {

// The picture of a module type (1..42) at its printed size; the id is the type.
std::optional<platform::PrintPicture> ModulePicture(int type);
// The image of a picture id, 10 pixels to the millimetre.
QImage ModulePictureImage(int id);

}  // namespace print

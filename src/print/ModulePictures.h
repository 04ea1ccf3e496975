#pragma once
// Pictures of the input-module types for the interface data pages: the picture the input-module
// editor shows, at its size on the screen (96 pixels to the inch), in the box that holds it and
// the inputs its layout puts beside it (modules::PictureExtent).
#include <QPainter>
#include <optional>

#include "platform/Printer.h"

namespace print {

// The picture of a module type (1..42) at its printed size; the id is the type. None for a
// type the editor has no picture of.
std::optional<platform::PrintPicture> ModulePicture(int type);
// Draws the picture of `picture.id` in millimetres from its upper-left corner, filling its size
// and nothing beyond it (a platform::PictureDrawing): as lines and as an image it prints alike.
void DrawModulePicture(QPainter& p, const platform::PrintPicture& picture);

}  // namespace print

#pragma once
// The pictures of the input-module types as the editor shows them: the module drawn at its
// picture's size, with an input under each place where a key of its layout stands.
#include <QPainter>
#include <QPixmap>

namespace modules {

// Draws the picture of a module type with its top-left corner at the painter's origin, one unit
// to a pixel of the editor's picture (ModulePictureSize); nothing for a type without picture.
// The printed documentation draws the same picture at the printer's resolution.
void DrawModulePicture(QPainter& painter, int type);

// The picture of a module type; a null pixmap for a type without picture.
QPixmap ModulePixmap(int type);

}  // namespace modules

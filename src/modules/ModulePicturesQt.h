#pragma once
// The pictures of the input-module types as the editor shows them: the module drawn at its
// picture's size, with an input under each place where a key of its layout stands.
#include <QPixmap>

namespace modules {

// The picture of a module type; a null pixmap for a type without picture.
QPixmap ModulePixmap(int type);

}  // namespace modules

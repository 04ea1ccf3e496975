#pragma once
// The program's own pictures, drawn at run time: the cover picture of the main window, the
// splash window's logo and the toolbar pictures.
#include <QIcon>
#include <QPixmap>

namespace app {

// 400 x 217 pixels.
QPixmap CoverPicture();
// 340 x 225 pixels.
QPixmap LogoPicture();
// Toolbar picture by its number in the main window's image list (1 New ... 14 View); an empty
// icon for a number without a picture.
QIcon ToolbarPicture(int number);

}  // namespace app

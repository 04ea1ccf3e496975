#pragma once
// The program's own pictures, drawn at run time: the cover picture of the main window, the
// splash window's logo and the toolbar pictures. Each is drawn at its first use and shared after.
#include <QIcon>
#include <QPixmap>

namespace ui {

// 400 x 217 pixels.
QPixmap CoverPicture();
// 340 x 225 pixels.
QPixmap LogoPicture();
inline constexpr int kToolbarPictures = 14;
// Toolbar picture by its number in the main window's image list (1 New ... 14 View); an empty
// icon for a number without a picture. Drawn at the first call, the same icon after.
QIcon ToolbarPicture(int number);

}  // namespace ui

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
// The toolbar pictures by their number in the main window's image list, which is the number of
// the toolbar button that shows each; 5, 10 and 12 are the separators.
namespace toolpic {
inline constexpr int New = 1;
inline constexpr int Open = 2;
inline constexpr int Save = 3;
inline constexpr int Print = 4;
inline constexpr int Rooms = 6;
inline constexpr int Outputs = 7;
inline constexpr int Interfaces = 8;
inline constexpr int Functions = 9;  // also the main window's icon
inline constexpr int Communication = 11;
inline constexpr int Options = 13;
inline constexpr int View = 14;  // the tree of outputs
}  // namespace toolpic

inline constexpr int kToolbarPictures = toolpic::View;
// Toolbar picture by its number (toolpic::); an empty icon for a number without a picture.
// Drawn at the first call, the same icon after.
QIcon ToolbarPicture(int number);

}  // namespace ui

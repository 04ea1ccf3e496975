#pragma once
// The program's own pictures: the cover picture of the main window, the splash window's logo and
// the toolbar pictures, drawn when the program is built (resources/MakePictures.cpp), each made
// a pixmap at its first use and shared after.
#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <map>
#include <utility>

namespace ui {

// Picture n of those `make` makes (draws, or takes from what the build drew), made at its first
// use and shared after: making one costs more than showing it many times, and a marker or a node
// of the tree shows one at every paint. The pictures go when the application does, as a pixmap
// may not outlive it.
template <class Picture>
const Picture& KeptPicture(Picture (*make)(int), int n) {
  static std::map<std::pair<Picture (*)(int), int>, Picture> kept;
  static const bool registered = (qAddPostRoutine([] { kept.clear(); }), true);
  (void)registered;
  auto [it, added] = kept.try_emplace({make, n});
  if (added) it->second = make(n);
  return it->second;
}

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
// Made at the first call, the same icon after.
QIcon ToolbarPicture(int number);

}  // namespace ui

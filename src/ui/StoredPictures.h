#pragma once
// The program's own pictures as they were drawn when the program was built
// (resources/MakePictures.cpp draws them and writes this list): each by its name, with its size
// and its premultiplied ARGB pixels, row by row.
#include <string>

namespace ui {

struct StoredPicture {
  const char* name;  // nullptr ends the list
  int width, height;
  const char* pixels;
};
extern const StoredPicture kStoredPictures[];

// Each toolbar picture at the toolbar's size and at twice it, for a screen of twice the density.
inline constexpr int kToolbarPictureSizes[] = {24, 48};
inline std::string StoredPictureName(int toolbarPicture, int size) {
  return "toolbar-" + std::to_string(toolbarPicture) + "-" + std::to_string(size);
}

}  // namespace ui

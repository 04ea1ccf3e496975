#pragma once
// The key buttons that the input-module editor lays over the picture of a module: their
// captions, sizes, places, visibility and key pictures by module type. The buttons carry state
// from one layout to the next (a type sets only the captions and places it names), so a layout
// takes the buttons as they stand and gives them back as they become.
//
// Lengths are twips of the editor's picture box (15 to a pixel); the window converts them when
// it sets its controls.
#include <array>
#include <cstdint>
#include <string>

#include "model/ModuleRecords.h"

namespace modules {

inline constexpr int kKeyButtons = 16;  // Toets 0..15; 0..7 stand for the record's keys
inline constexpr int kFocusMarks = 3;   // PnlToetsfocus 0..2
inline constexpr uint32_t kWhite = 0xFFFFFF;

// A control's box in twips of the picture box.
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};

// What the layout sets of one key button (`Toets`(k)). Colours are 0xRRGGBB.
struct KeyButton {
  bool Visible = false;
  bool Picture = false;  // shows the key picture (KeyPicturePixels), white being transparent
  bool FontItalic = false;
  bool FontUnderline = false;  // the key has a long-press function
  bool FontStrikethru = false;
  uint32_t BackColor = kWhite;
  std::string Tag = "1";  // "0": a key outside the picture, which cannot be a function button
  std::string Caption;
  double Left = 0, Top = 0, Width = 0, Height = 0;

  bool operator==(const KeyButton&) const = default;
};

struct KeyButtons {
  std::array<KeyButton, kKeyButtons> Toets{};
  std::array<bool, kFocusMarks> FocusVisible{};

  bool operator==(const KeyButtons&) const = default;
};

// Lays the keys out for `module.Type` over the module picture `picTouchP` (its place and size
// in the picture box), starting from the buttons as the previous layout left them (or as the
// window designed them). Reads the record's type and long-press functions only.
KeyButtons LayoutInterfaceKeys(const KeyButtons& before, const model::ModuleRecord& module, const Box& picTouchP);

// The placement step alone: Left and Top of the keys the type places, and Tag "0" on the keys
// that types 5 and 26 put outside the picture. Keys the type does not place are left alone.
void PlaceKeys(std::array<KeyButton, kKeyButtons>& keys, int type, const Box& picTouchP);

// Where the module picture of `width` x `height` goes: centred across the picture box, and
// centred in height in the part of it below the type list.
Box PlaceModulePicture(const Box& picFoto, const Box& cboTypes, double width, double height);

// The key picture (`PicToets`): 21 x 26 pixels, white but for the outline of an 11 x 4
// rectangle whose upper-left pixel is at column 5, row 9, in olive (103, 103, 0).
inline constexpr int kKeyPictureWidth = 21;
inline constexpr int kKeyPictureHeight = 26;
inline constexpr uint32_t kKeyPictureInk = 0x676700;
using KeyPicture = std::array<uint32_t, kKeyPictureWidth * kKeyPictureHeight>;  // row by row
KeyPicture KeyPicturePixels();

}  // namespace modules

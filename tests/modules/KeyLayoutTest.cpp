/*
 * Checks LayoutInterfaceKeys, which takes the key buttons as they stand, a module record (only its
 * type matters for places and sizes) and the module picture's box, and returns new buttons. The
 * returned buttons carry places, sizes, captions, visibility, key pictures, tags and the editor's
 * reset look. The tests build each input afresh through Module, Designed and Layout, then compare
 * single keys or bit masks made by Mask. Expected places come in pixels from Place and are turned
 * into twips by ExpectedLeft and ExpectedTop. It also checks PlaceModulePicture and the pixels of
 * the key picture.
 */
#include "modules/KeyLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modules;

namespace {

// Twips per pixel: every expected place and size below is written in pixels and multiplied by this
// before it is compared.
constexpr double kPx = 15;

// Two places of the module picture, in twips; absolute keys must not follow it.
const Box kPicA{600, 450, 4500, 3000};
// Differs from kPicA in left, top and height, so a key placed relative to the wrong edge, or below
// the picture with the wrong height, fails for at least one of the two boxes.
const Box kPicB{1050, 825, 4500, 3900};

// Only Type is set; every other field keeps its default, so these tests show what the type alone
// decides.
model::ModuleRecord Module(int type) {
  model::ModuleRecord m;
  m.Type = int16_t(type);
  return m;
}

// Buttons as a freshly loaded window might hold them: each at its own spot, with odd captions.
KeyButtons Designed() {
  // Each key gets its own start place, 7 twips apart in left and 11 in top, and its own caption
  // "d0" to "d15", so a key the layout leaves alone can be told from one it moved or renamed.
  KeyButtons b;
  for (int k = 0; k < kKeyButtons; ++k) {
    b.Toets[k].Left = 1000 + 7 * k;
    b.Toets[k].Top = 2000 + 11 * k;
    b.Toets[k].Caption = "d" + std::to_string(k);
  }
  return b;
}

// Default arguments are evaluated at every call, so each call without a before starts from a fresh
// Designed().
KeyButtons Layout(int type, const Box& pic = kPicA, const KeyButtons& before = Designed()) {
  return LayoutInterfaceKeys(before, Module(type), pic);
}

// Joins the captions of keys first to last, both included, with commas and no trailing comma; keys
// 0 to 2 captioned 1, 2, 3 give "1,2,3".
std::string Captions(const KeyButtons& b, int first, int last) {
  std::string s;
  for (int k = first; k <= last; ++k) s += (k > first ? "," : "") + b.Toets[k].Caption;
  return s;
}

// Bit k is set when the member that flag points to is true on key k; keys at or above kKeyButtons
// are never looked at.
uint16_t Mask(const KeyButtons& b, bool KeyButton::*flag) {
  uint16_t m = 0;
  for (int k = 0; k < kKeyButtons; ++k)
    if (b.Toets[k].*flag) m |= uint16_t(1u << k);
  return m;
}

// How a key's place is measured: from the picture's corner, absolute, a fixed left with the top
// from the picture, or a left from the picture below the picture's bottom (+22).
enum Ref { R, Abs, FixedLeft, Below };

// One expected key place, read through ExpectedLeft and ExpectedTop according to ref.
struct Place {
  int type, key;
  Ref ref;
  int x, y;  // pixels; y is not used for Below
};

// Only R and Below add the picture's left; Abs and FixedLeft start at 0. For {1, 0, R, 20, 52}
// with kPicA the left is 600 + 20 * 15 = 900.
double ExpectedLeft(const Place& c, const Box& pic) {
  return (c.ref == R || c.ref == Below ? pic.left : 0) + c.x * kPx;
}
// Below ignores y and puts the key 22 px (330 twips) under the picture: 450 + 3000 + 330 = 3780
// for kPicA, and 825 + 3900 + 330 = 5055 for kPicB. FixedLeft takes its top from the picture, like
// R.
double ExpectedTop(const Place& c, const Box& pic) {
  switch (c.ref) {
    case Abs: return c.y * kPx;
    case Below: return pic.top + pic.height + 22 * kPx;
    default: return pic.top + c.y * kPx;
  }
}

}  // namespace

// Each case runs against both pictures. A relative key must move by exactly the pictures'
// difference, and an Abs key must stay put, so one wrong reference fails one of the two runs.
TEST(KeyPlacement, KeysStandWhereTheirTypePutsThemAndFollowThePictureOnlyWhenRelative) {
  // Worked out by hand from the placements by type.
  // clang-format off
  const std::vector<Place> cases = {
      {1, 0, R, 20, 52},      {1, 4, R, 55, 74},      {1, 7, R, 90, 96},      {2, 0, R, 36, 94},
      {2, 5, R, 108, 141},    {2, 6, R, 36, 188},     {2, 7, R, 108, 188},    {4, 5, R, 108, 141},
      {8, 7, R, 108, 188},    {5, 0, R, -37, 92},     {5, 1, R, -37, 138},    {5, 2, R, -37, 185},
      {5, 4, R, 74, 140},     {5, 6, R, 37, 187},     {5, 7, R, 110, 187},    {6, 0, R, 53, 66},
      {6, 3, R, 179, 66},     {6, 5, R, 233, 66},     {6, 6, Below, 203, 0},  {6, 7, Below, 232, 0},
      {9, 0, R, 40, 118},     {9, 7, R, 40, 279},     {10, 7, R, 4, 257},     {34, 1, R, 4, 131},
      {11, 0, R, 35, 153},    {11, 3, R, 35, 258},    {11, 4, R, 216, 258},   {11, 5, R, 216, 223},
      {11, 7, R, 216, 153},   {12, 0, R, -22, 142},   {12, 3, R, -22, 247},   {13, 0, R, 160, 160},
      {13, 5, R, 220, 200},   {13, 6, R, 160, 240},   {13, 7, R, 190, 240},   {14, 0, Abs, 25, 50},
      {15, 7, Abs, 270, 50},  {24, 3, Abs, 130, 50},  {36, 1, Abs, 60, 50},   {37, 7, Abs, 270, 50},
      {16, 0, R, 90, 45},     {16, 2, R, 185, 45},    {16, 3, R, 90, 89},     {16, 4, R, 185, 89},
      {16, 5, Below, 170, 0}, {16, 7, Below, 230, 0}, {17, 0, FixedLeft, 151, 5},
      {17, 3, FixedLeft, 230, 39},   {17, 7, FixedLeft, 230, 87},  {18, 0, FixedLeft, 151, 101},
      {18, 7, FixedLeft, 230, 183},  {19, 0, FixedLeft, 151, 197}, {19, 2, FixedLeft, 151, 221},
      {20, 0, FixedLeft, 151, 54},   {20, 1, FixedLeft, 230, 66},  {20, 5, FixedLeft, 230, 114},
      {20, 6, FixedLeft, 103, 194},  {20, 7, FixedLeft, 103, 264}, {21, 0, R, 150, 46},
      {21, 1, R, 218, 46},    {22, 0, R, 260, 5},     {22, 7, R, 260, 194},   {22, 8, R, 60, 185},
      {22, 12, R, 93, 159},   {22, 15, R, 93, 133},   {23, 0, R, 60, 185},    {23, 5, R, 126, 159},
      {23, 7, R, 93, 133},    {25, 0, R, -30, 0},     {35, 7, R, -30, 210},   {26, 0, R, 37, -52},
      {26, 2, R, 111, -52},   {26, 4, R, 237, 55},    {26, 5, R, 289, 55},    {26, 6, R, 186, 104},
      {26, 7, R, 289, 104},   {27, 0, Abs, 10, 35},   {27, 7, Abs, 255, 35},  {27, 8, Abs, 60, 185},
      {27, 15, Abs, 93, 133}, {28, 0, Abs, 132, 130}, {28, 5, Abs, 202, 160}, {28, 7, Abs, 167, 190},
      {29, 0, R, 80, 80},     {29, 1, R, 55, 222},    {29, 3, R, 20, 244},    {29, 7, R, 90, 266},
      {30, 0, R, 105, 273},   {30, 3, R, 171, 273},   {30, 4, R, 201, 273},   {30, 7, R, 267, 273},
      {31, 4, R, 201, 4},     {32, 0, R, 110, 50},    {32, 1, R, 55, 180},    {32, 7, R, 90, 224},
      {33, 0, R, 20, 180},    {33, 7, R, 90, 224},    {38, 0, R, 70, 40},     {38, 5, R, 160, 67},
      {38, 7, R, 160, 94},    {39, 0, R, 210, 40},    {39, 1, R, 250, 40},    {39, 7, R, 250, 100},
      {40, 0, Abs, 10, 35},   {41, 7, Abs, 255, 35},  {42, 3, Abs, 115, 35},
  };
  // clang-format on
  for (const Box& pic : {kPicA, kPicB}) {
    for (const Place& c : cases) {
      // Each case lays out from a fresh Designed(), so no case sees the result of another.
      const KeyButton key = Layout(c.type, pic).Toets[c.key];
      EXPECT_EQ(key.Left, ExpectedLeft(c, pic)) << "type " << c.type << " key " << c.key;
      EXPECT_EQ(key.Top, ExpectedTop(c, pic)) << "type " << c.type << " key " << c.key;
    }
  }
}

TEST(KeyPlacement, TypesThatShareAPlacementGiveIdenticalPlaces) {
  // The first type of each group is the reference. Every key's left and top, all 16, must match
  // it, including the keys the group leaves unplaced.
  const std::vector<std::vector<int>> groups = {{2, 4, 8}, {10, 34}, {25, 35}, {14, 15, 24, 36, 37}, {40, 41, 42}};
  for (const auto& g : groups) {
    for (int type : g) {
      for (int k = 0; k < kKeyButtons; ++k) {
        EXPECT_EQ(Layout(type).Toets[k].Left, Layout(g[0]).Toets[k].Left) << type << " key " << k;
        EXPECT_EQ(Layout(type).Toets[k].Top, Layout(g[0]).Toets[k].Top) << type << " key " << k;
      }
    }
  }
}

// placed is a bit mask of the keys a type must move; every other key must keep its Designed()
// place. 0x000F for type 12 means keys 0 to 3 only, and types 0, 3, 7, -4 and 43 move none.
TEST(KeyPlacement, KeysATypeDoesNotPlaceKeepWhereTheyStood) {
  const KeyButtons designed = Designed();
  struct Case {
    int type;
    uint16_t placed;  // keys the type moves
  } cases[] = {{0, 0},       {3, 0},       {7, 0},       {-4, 0},      {43, 0},    {12, 0x000F},
               {21, 0x0003}, {23, 0x00FF}, {22, 0xFFFF}, {27, 0xFFFF}, {1, 0x00FF}};
  for (const Case& c : cases) {
    KeyButtons b = Layout(c.type);
    for (int k = 0; k < kKeyButtons; ++k) {
      // A key counts as moved when either its left or its top differs from its Designed() place.
      bool moved = b.Toets[k].Left != designed.Toets[k].Left || b.Toets[k].Top != designed.Toets[k].Top;
      EXPECT_EQ(moved, bool((c.placed >> k) & 1)) << "type " << c.type << " key " << k;
    }
  }
  // The extension after the BEO interface: keys 8..15 keep the BEO places.
  KeyButtons beo = Layout(22);
  // Type 23 places keys 0 to 7 only, so when it starts from the BEO result, keys 8 to 15 keep the
  // BEO places even though the picture is now kPicB.
  KeyButtons ext = Layout(23, kPicB, beo);
  for (int k = 8; k < kKeyButtons; ++k) {
    EXPECT_EQ(ext.Toets[k].Left, beo.Toets[k].Left);
    EXPECT_EQ(ext.Toets[k].Top, beo.Toets[k].Top);
  }
}

TEST(KeyPlacement, KeysOutsideThePictureOfTypes5And26CannotBeFunctionButtons) {
  // Concatenates the tags of keys 0 to 3; type 5 marks keys 0 to 2 with "0" and leaves key 3 at
  // "1".
  auto tags = [](const KeyButtons& b) { return b.Toets[0].Tag + b.Toets[1].Tag + b.Toets[2].Tag + b.Toets[3].Tag; };
  KeyButtons five = Layout(5);
  EXPECT_EQ(tags(five), "0001");
  // Type 26 keeps the "0" tags it finds, while types 2 and 0 reset all four keys to "1".
  EXPECT_EQ(tags(Layout(26, kPicA, five)), "0001");
  EXPECT_EQ(tags(Layout(2, kPicA, five)), "1111");
  EXPECT_EQ(tags(Layout(0, kPicA, five)), "1111");
  for (int k = 4; k < kKeyButtons; ++k) EXPECT_EQ(five.Toets[k].Tag, "1");
}

// With the picture at left 300, key 0 of type 5 lands at 300 - 37 * 15 = -255 twips, which is kept
// as it is.
TEST(KeyPlacement, ANegativeOffsetIsKeptEvenOutsideThePictureBox) {
  // Type 5 near the left edge puts its first keys left of the box; nothing pulls them back.
  KeyButtons b = Layout(5, Box{300, 450, 4500, 3000});
  EXPECT_EQ(b.Toets[0].Left, 300 - 37 * kPx);
  EXPECT_LT(b.Toets[0].Left, 0);
}

TEST(KeyLayout, SizesVisibleKeysAndPicturesByType) {
  // Keys 1..7 share a size in every type; key 0 differs only on the two touch screens, keys
  // 8..15 only where they are used.
  struct Case {
    // All sizes are in pixels and compared after multiplying by kPx. visible and pictures are
    // masks in the Mask bit order, e.g. 0xFF0F for type 22 shows keys 0 to 3 and 8 to 15, and 0x28
    // for type 2 puts pictures on keys 3 and 5.
    int type;
    int w, h;          // keys 1..7
    int w0, h0;        // key 0
    int wHigh, hHigh;  // keys 8..15
    uint16_t visible;
    uint16_t pictures;
  } cases[] = {
      {1, 17, 17, 17, 17, 27, 37, 0x00FF, 0},    {2, 27, 37, 27, 37, 27, 37, 0x00FF, 0x28},
      {3, 27, 37, 27, 37, 27, 37, 0x00FF, 0},    {4, 27, 37, 27, 37, 27, 37, 0x00FF, 0xE8},
      {5, 27, 37, 27, 37, 27, 37, 0x00FF, 0xF8}, {6, 27, 37, 27, 37, 27, 37, 0x00FF, 0x3F},
      {7, 27, 37, 27, 37, 27, 37, 0x00FF, 0},    {8, 27, 37, 27, 37, 27, 37, 0x00FF, 0xFF},
      {9, 30, 18, 30, 18, 27, 37, 0x00FF, 0},    {10, 30, 18, 30, 18, 27, 37, 0x00FF, 0},
      {11, 20, 32, 20, 32, 27, 37, 0x00FF, 0},   {12, 20, 32, 20, 32, 27, 37, 0x000F, 0},
      {13, 27, 37, 27, 37, 27, 37, 0x00FF, 0},   {14, 30, 18, 30, 18, 27, 37, 0x003F, 0},
      {15, 30, 18, 30, 18, 27, 37, 0x0001, 0},   {16, 27, 37, 27, 37, 27, 37, 0x00FF, 0x1F},
      {17, 30, 17, 30, 17, 27, 37, 0x00FF, 0},   {18, 30, 17, 30, 17, 27, 37, 0x00FF, 0},
      {19, 30, 17, 30, 17, 27, 37, 0x00FF, 0},   {20, 30, 17, 30, 17, 27, 37, 0x00FF, 0},
      {21, 40, 20, 40, 20, 27, 37, 0x0003, 0},   {22, 17, 26, 17, 26, 30, 15, 0xFF0F, 0},
      {23, 30, 15, 30, 15, 27, 37, 0x00FF, 0},   {24, 30, 18, 30, 18, 27, 37, 0x00FF, 0},
      {25, 40, 20, 40, 20, 27, 37, 0x00FF, 0},   {26, 27, 37, 27, 37, 27, 37, 0x00FF, 0xF8},
      {27, 26, 26, 26, 26, 30, 15, 0x000F, 0},   {28, 17, 17, 17, 17, 27, 37, 0x00FF, 0},
      {29, 17, 17, 25, 17, 27, 37, 0x00FF, 0},   {30, 19, 26, 19, 26, 27, 37, 0x00FF, 0},
      {31, 19, 26, 19, 26, 27, 37, 0x00FF, 0},   {32, 17, 17, 25, 17, 27, 37, 0x00FF, 0},
      {33, 17, 17, 17, 17, 27, 37, 0x00FF, 0},   {34, 30, 18, 30, 18, 27, 37, 0x00FF, 0},
      {35, 40, 20, 40, 20, 27, 37, 0x00FF, 0},   {36, 30, 18, 30, 18, 27, 37, 0x00FF, 0},
      {37, 30, 18, 30, 18, 27, 37, 0x00FF, 0},   {38, 40, 19, 40, 19, 27, 37, 0x00FF, 0},
      {39, 35, 16, 35, 16, 27, 37, 0x00FF, 0},   {40, 26, 26, 26, 26, 27, 37, 0x00FF, 0},
      {41, 26, 26, 26, 26, 27, 37, 0x007F, 0},   {42, 26, 26, 26, 26, 27, 37, 0x00FF, 0},
      {0, 27, 37, 27, 37, 27, 37, 0x00FF, 0},    {-1, 27, 37, 27, 37, 27, 37, 0x00FF, 0},
      {43, 27, 37, 27, 37, 27, 37, 0x00FF, 0},
  };
  for (const Case& c : cases) {
    // Start from the BEO layout, which sizes every key unlike the standard.
    KeyButtons b = Layout(c.type, kPicA, Layout(22));
    // Only types 29 and 32 give key 0 a width (25) different from keys 1 to 7 (17).
    EXPECT_EQ(b.Toets[0].Width, c.w0 * kPx) << "type " << c.type;
    EXPECT_EQ(b.Toets[0].Height, c.h0 * kPx) << "type " << c.type;
    for (int k = 1; k < 8; ++k) {
      EXPECT_EQ(b.Toets[k].Width, c.w * kPx) << "type " << c.type << " key " << k;
      EXPECT_EQ(b.Toets[k].Height, c.h * kPx) << "type " << c.type << " key " << k;
    }
    for (int k = 8; k < kKeyButtons; ++k) {
      EXPECT_EQ(b.Toets[k].Width, c.wHigh * kPx) << "type " << c.type << " key " << k;
      EXPECT_EQ(b.Toets[k].Height, c.hHigh * kPx) << "type " << c.type << " key " << k;
    }
    // Starting from type 22, whose keys 8 to 15 are visible, every other type must hide them
    // again: the masks never set bits above 7.
    EXPECT_EQ(Mask(b, &KeyButton::Visible), c.visible) << "type " << c.type;
    EXPECT_EQ(Mask(b, &KeyButton::Picture), c.pictures) << "type " << c.type;
  }
}

TEST(KeyLayout, CaptionsByTypeAndWhatATypeLeavesAlone) {
  // Type 2 numbers keys 0 to 7 and keys 8 to 15 each as 1 to 8, and that is the start for every
  // case below.
  KeyButtons standard = Layout(2);
  EXPECT_EQ(Captions(standard, 0, 15), "1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8");
  struct Case {
    int type;
    const char* keys0to7;
  } cases[] = {{18, "9,10,11,12,13,14,15,16"}, {19, "17,18,19,20,21,22,23,24"}, {20, "25,26,27,28,29,30,31,32"},
               {31, "9,10,11,12,13,14,15,16"}, {39, "9,10,11,12,13,14,15,16"},  {40, "A,B,C,D,E,F,G,H"},
               {27, "A,B,C,D,5,6,7,8"},        {41, "I,J,K,L,M,N,O,8"},         {22, "1,2,3,4,5,6,7,8"}};
  for (const Case& c : cases) {
    // Starting from the standard captions shows what a type leaves alone: type 27 renames keys 0
    // to 3 only, so keys 4 to 7 keep "5,6,7,8", and no type renames keys 8 to 15.
    KeyButtons b = Layout(c.type, kPicA, standard);
    EXPECT_EQ(Captions(b, 0, 7), c.keys0to7) << "type " << c.type;
    EXPECT_EQ(Captions(b, 8, 15), "1,2,3,4,5,6,7,8") << "type " << c.type;
  }
  // The second BOSE half after the first: the hidden key 7 keeps its "H".
  KeyButtons second = Layout(41, kPicA, Layout(40));
  EXPECT_EQ(second.Toets[7].Caption, "H");
  EXPECT_FALSE(second.Toets[7].Visible);
  // A fresh window's keys 8..15 keep their design captions under the letter types.
  EXPECT_EQ(Layout(27).Toets[9].Caption, "d9");
}

TEST(KeyLayout, ResetsEveryLookOfTheEditorAndMarksLongPresses) {
  KeyButtons dirty = Layout(8);
  // Every look the editor could have changed is set away from its reset value first, so each
  // expectation below shows a reset.
  dirty.FocusVisible = {true, true, true};
  for (KeyButton& k : dirty.Toets) {
    k.BackColor = 0x00FF00;
    k.FontItalic = k.FontStrikethru = k.FontUnderline = true;
    k.Tag = "0";
  }
  model::ModuleRecord m = Module(41);
  // The underline marks keys whose LongFnc.Fnc is non-zero, keys 1 and 7 here, giving 0x0082. A
  // ShortFnc alone, as on key 2, does not underline.
  m.Key[1].LongFnc.Fnc = 5;
  m.Key[7].LongFnc.Fnc = 1;  // hidden under type 41, marked all the same
  m.Key[2].ShortFnc.Fnc = 1;
  KeyButtons b = LayoutInterfaceKeys(dirty, m, kPicA);
  EXPECT_EQ(b.FocusVisible, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(Mask(b, &KeyButton::FontUnderline), 0x0082);
  EXPECT_EQ(Mask(b, &KeyButton::FontItalic), 0);
  EXPECT_EQ(Mask(b, &KeyButton::FontStrikethru), 0);
  EXPECT_EQ(Mask(b, &KeyButton::Picture), 0);  // the panel's key pictures are gone
  for (const KeyButton& k : b.Toets) {
    EXPECT_EQ(k.BackColor, kWhite);
    EXPECT_EQ(k.Tag, "1");
  }
  // A second run over its own result changes nothing.
  EXPECT_EQ(LayoutInterfaceKeys(b, m, kPicA), b);
}

TEST(KeyLayout, AnUnknownTypeShowsEightNumberedStandardKeysWhereTheyStood) {
  KeyButtons before = Layout(30);
  for (int type : {0, 43, 3}) {
    // kPicB differs from the picture type 30 was laid out on, yet keys 0 to 7 keep exactly the
    // places type 30 gave them; only sizes, captions and visibility are reset to the standard.
    KeyButtons b = Layout(type, kPicB, before);
    EXPECT_EQ(Captions(b, 0, 7), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(Mask(b, &KeyButton::Visible), 0x00FF);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(b.Toets[k].Width, 27 * kPx);
      EXPECT_EQ(b.Toets[k].Height, 37 * kPx);
      EXPECT_EQ(b.Toets[k].Left, before.Toets[k].Left);
      EXPECT_EQ(b.Toets[k].Top, before.Toets[k].Top);
    }
  }
}

TEST(ModulePicture, CentredAcrossTheBoxAndBelowTheTypeList) {
  // Box 400 x 300 px, type list at top 8 with height 21, picture 250 x 180: left 75 px, top
  // 29 / 2 + 60 = 74.5 px.
  Box pic = PlaceModulePicture({0, 0, 6000, 4500}, {120, 120, 3000, 315}, 3750, 2700);
  EXPECT_EQ(pic.left, 1125);
  EXPECT_EQ(pic.top, 1117.5);
  EXPECT_EQ(pic.width, 3750);
  EXPECT_EQ(pic.height, 2700);
}

TEST(ModulePicture, TheKeyPictureIsAnOliveOutlineOnWhite) {
  KeyPicture px = KeyPicturePixels();
  // Pixels are stored row by row, kKeyPictureWidth per row, so (x, y) is at y * width + x.
  auto at = [&](int x, int y) { return px[y * kKeyPictureWidth + x]; };
  int ink = 0;
  for (uint32_t p : px) {
    EXPECT_TRUE(p == kWhite || p == kKeyPictureInk);
    ink += p == kKeyPictureInk;
  }
  // The ink forms a rectangle outline from x 5 to 15 and y 9 to 12: two rows of 11 pixels and two
  // columns of 2 pixels between them, 26 in all.
  EXPECT_EQ(ink, 2 * 11 + 2 * 2);
  for (auto [x, y] : {std::pair{5, 9}, {15, 9}, {5, 12}, {15, 12}, {10, 9}, {5, 11}})
    EXPECT_EQ(at(x, y), kKeyPictureInk);
  // Points just outside the outline and inside it are white, so the rectangle is hollow and
  // exactly one pixel thick.
  for (auto [x, y] : {std::pair{4, 9}, {16, 9}, {5, 8}, {5, 13}, {6, 10}, {14, 11}}) EXPECT_EQ(at(x, y), kWhite);
  // Packed as 0xRRGGBB with red and green 103 and blue 0, the same colour the Qt test reads as
  // QColor(103, 103, 0).
  EXPECT_EQ(kKeyPictureInk, (103u << 16) | (103u << 8));
}

#pragma once
// What the marks written onto a module picture must hold, whatever device printed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modules/ModuleTypes.h"
#include "platform/Printer.h"

namespace printtest {

// Where the letters of a text put ink on the page, in millimetres.
struct LettersBox {
  double left, top, right, bottom;
};

// Where a mark's text stands on the page (the box of its line, as wide as its letters' advance),
// its size and its key, and where its letters put ink, which in some faces reaches beyond the
// line, by accents above it or descenders below it.
struct MarkInk {
  double left, top, right, bottom, points;
  int key;
  LettersBox ink;
};

// Each mark at 6 points or more, inside the picture drawn at (`x`, `y`), its letters too, nearer
// to its own key's input than to any other, clear of the marks of other keys by 1 mm side by side
// and not over them above and below; and no line's letters over those of another line, of its own
// mark or another's.
inline void ExpectMarksReadableAndApart(const std::vector<MarkInk>& marks, const platform::PrintPicture& picture,
                                        double x, double y) {
  const modules::Box extent = modules::PictureExtent(picture.id);
  const double mmX = picture.widthMm / extent.width, mmY = picture.heightMm / extent.height;
  const modules::KeysOnPicture inputs = modules::KeysOnPictureOf(picture.id);
  for (size_t a = 0; a < marks.size(); ++a) {
    const MarkInk& u = marks[a];
    SCOPED_TRACE(testing::Message() << "key " << u.key << " at " << u.left << ".." << u.right << ", " << u.top << ".."
                                    << u.bottom << ", its letters at " << u.ink.left << ".." << u.ink.right << ", "
                                    << u.ink.top << ".." << u.ink.bottom);
    EXPECT_GE(u.points, 6 - 1e-9);
    EXPECT_GE(u.left, x - 1e-6);
    EXPECT_LE(u.right, x + picture.widthMm + 1e-6);
    EXPECT_GE(u.top, y - 1e-6);
    EXPECT_LE(u.bottom, y + picture.heightMm + 1e-6);
    EXPECT_GE(u.ink.left, x - 1e-6);
    EXPECT_LE(u.ink.right, x + picture.widthMm + 1e-6);
    EXPECT_GE(u.ink.top, y - 1e-6);
    EXPECT_LE(u.ink.bottom, y + picture.heightMm + 1e-6);
    const double cx = (u.left + u.right) / 2, cy = (u.top + u.bottom) / 2;
    int nearest = -1;
    double best = 1e9;
    for (int k = 0; k < int(inputs.size()); ++k) {
      if (!inputs[size_t(k)]) continue;
      const modules::Box& b = *inputs[size_t(k)];
      const double d = std::hypot(x + (b.left - extent.left + b.width / 2) * mmX - cx,
                                  y + (b.top - extent.top + b.height / 2) * mmY - cy);
      if (d < best) best = d, nearest = k;
    }
    EXPECT_EQ(nearest, u.key);
    for (size_t b = a + 1; b < marks.size(); ++b) {
      const MarkInk& v = marks[b];
      const bool inkBeside = v.ink.left >= u.ink.right - 1e-6 || u.ink.left >= v.ink.right - 1e-6;
      const bool inkApart = v.ink.top >= u.ink.bottom - 1e-6 || u.ink.top >= v.ink.bottom - 1e-6;
      EXPECT_TRUE(inkBeside || inkApart) << "letters over those of key " << v.key << " at " << v.ink.left << ".."
                                         << v.ink.right << ", " << v.ink.top << ".." << v.ink.bottom;
      if (v.key == u.key) continue;
      const double apartX = std::max(v.left - u.right, u.left - v.right);
      const double apartY = std::max(v.top - u.bottom, u.top - v.bottom);
      if (apartY < 0) {
        EXPECT_GE(apartX, 1 - 1e-6) << "beside key " << v.key;
      }
      if (apartX < 0) {
        EXPECT_GE(apartY, -1e-6) << "above or below key " << v.key;
      }
    }
  }
}

}  // namespace printtest

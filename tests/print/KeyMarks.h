#pragma once
// What the marks written onto a module picture must hold, whatever device printed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modules/ModuleTypes.h"
#include "platform/Printer.h"

namespace printtest {

// Where a mark's text puts ink on the page (the box of its line), its size and its key.
struct MarkInk {
  double left, top, right, bottom, points;
  int key;
};

// Each mark at 6 points or more, inside the picture drawn at (`x`, `y`), nearer to its own key's
// input than to any other, clear of the marks of other keys by 1 mm side by side and not over
// them above and below.
inline void ExpectMarksReadableAndApart(const std::vector<MarkInk>& marks, const platform::PrintPicture& picture,
                                        double x, double y) {
  const modules::Box extent = modules::PictureExtent(picture.id);
  const double mmX = picture.widthMm / extent.width, mmY = picture.heightMm / extent.height;
  const modules::KeysOnPicture inputs = modules::KeysOnPictureOf(picture.id);
  for (size_t a = 0; a < marks.size(); ++a) {
    const MarkInk& u = marks[a];
    SCOPED_TRACE(testing::Message() << "key " << u.key << " at " << u.left << ".." << u.right << ", " << u.top << ".."
                                    << u.bottom);
    EXPECT_GE(u.points, 6 - 1e-9);
    EXPECT_GE(u.left, x - 1e-6);
    EXPECT_LE(u.right, x + picture.widthMm + 1e-6);
    EXPECT_GE(u.top, y - 1e-6);
    EXPECT_LE(u.bottom, y + picture.heightMm + 1e-6);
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

/*
 * Checks the Qt image of the key picture: 21 by 26 pixels, the 26 outline pixels opaque in the ink
 * colour, every other pixel, inside or out, fully transparent.
 */
#include "modules/KeyPictureQt.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace modules;

TEST(KeyPictureImage, OnlyTheOutlineCoversTheKeysBackColour) {
  QImage img = KeyPictureImage();
  ASSERT_EQ(img.size(), QSize(21, 26));
  EXPECT_EQ(img.pixelColor(5, 9), QColor(103, 103, 0));
  EXPECT_EQ(img.pixelColor(15, 12), QColor(103, 103, 0));
  EXPECT_EQ(qAlpha(img.pixel(10, 10)), 0);  // inside the outline
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  int opaque = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) == 255;
  EXPECT_EQ(opaque, 26);
}

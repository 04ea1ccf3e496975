/*
 * Turns the layout's key picture into a Qt image: each white pixel becomes fully transparent and
 * every other pixel opaque in its own colour.
 */
#include "modules/KeyPictureQt.h"

#include "modules/KeyLayout.h"

namespace modules {

QImage KeyPictureImage() {
  QImage img(kKeyPictureWidth, kKeyPictureHeight, QImage::Format_ARGB32);
  const KeyPicture px = KeyPicturePixels();
  for (int y = 0; y < kKeyPictureHeight; ++y)
    for (int x = 0; x < kKeyPictureWidth; ++x) {
      uint32_t rgb = px[y * kKeyPictureWidth + x];
      img.setPixel(x, y, rgb == kWhite ? 0u : (0xFF000000u | rgb));
    }
  return img;
}

}  // namespace modules

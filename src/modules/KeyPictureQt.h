#pragma once
// The key picture as the key buttons draw it: its white pixels let the key's back colour show.
#include <QImage>

namespace modules {

// 21 x 26 pixels, ARGB: the olive outline opaque, everything else fully transparent.
QImage KeyPictureImage();

}  // namespace modules

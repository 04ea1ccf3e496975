#include "ui/Pictures.h"

#include <QImage>

#include "ui/StoredPictures.h"

namespace ui {
namespace {

// A picture as it was drawn when the program was built; a null pixmap for a name it lacks.
QPixmap Stored(const std::string& name) {
  for (const StoredPicture* p = kStoredPictures; p->name; ++p)
    if (name == p->name)
      return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p->pixels), p->width, p->height,
                                       qsizetype(p->width) * 4, QImage::Format_ARGB32_Premultiplied));
  return {};
}

QPixmap StoredCover(int) { return Stored("cover"); }
QPixmap StoredLogo(int) { return Stored("logo"); }

QIcon StoredToolbarPicture(int number) {
  QIcon icon;
  for (int size : kToolbarPictureSizes)
    if (QPixmap pm = Stored(StoredPictureName(number, size)); !pm.isNull()) icon.addPixmap(pm);
  return icon;
}

}  // namespace

QPixmap CoverPicture() { return KeptPicture(StoredCover, 0); }

QPixmap LogoPicture() { return KeptPicture(StoredLogo, 0); }

// The tree of outputs shows one on each of thousands of nodes: an icon is a reference to its
// pixmaps.
QIcon ToolbarPicture(int number) { return KeptPicture(StoredToolbarPicture, number); }

}  // namespace ui

#include "print/ModulePictures.h"

#include <QPainter>

#include "modules/ModulePicturesQt.h"
#include "modules/ModuleTypes.h"

namespace print {
namespace {

constexpr double kPxPerMm = 10;
constexpr double kMmPerScreenPx = 25.4 / 96;

}  // namespace

std::optional<platform::PrintPicture> ModulePicture(int type) {
  const auto size = modules::ModulePictureSize(type);
  if (!size) return std::nullopt;
  return platform::PrintPicture{type, size->width * kMmPerScreenPx, size->height * kMmPerScreenPx};
}

QImage ModulePictureImage(int id) {
  const auto picture = ModulePicture(id);
  if (!picture) return {};
  // Drawn straight onto the paper's white: an opaque image is the cheapest for the printer to
  // take and the PDF engine to write.
  QImage image(int(picture->widthMm * kPxPerMm + 0.5), int(picture->heightMm * kPxPerMm + 0.5), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(kPxPerMm * kMmPerScreenPx, kPxPerMm * kMmPerScreenPx);
  modules::DrawModulePicture(p, id);
  return image;
}

}  // namespace print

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
  QImage image(int(picture->widthMm * kPxPerMm + 0.5), int(picture->heightMm * kPxPerMm + 0.5),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.scale(kPxPerMm * kMmPerScreenPx, kPxPerMm * kMmPerScreenPx);
  modules::DrawModulePicture(p, id);
  return image;
}

}  // namespace print

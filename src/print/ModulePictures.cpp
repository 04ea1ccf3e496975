#include "print/ModulePictures.h"

#include "modules/ModulePicturesQt.h"
#include "modules/ModuleTypes.h"

namespace print {
namespace {

constexpr double kMmPerScreenPx = 25.4 / 96;

}  // namespace

std::optional<platform::PrintPicture> ModulePicture(int type) {
  const auto size = modules::ModulePictureSize(type);
  if (!size) return std::nullopt;
  return platform::PrintPicture{type, size->width * kMmPerScreenPx, size->height * kMmPerScreenPx};
}

void DrawModulePicture(QPainter& p, const platform::PrintPicture& picture) {
  const auto size = modules::ModulePictureSize(picture.id);
  if (!size) return;
  p.save();
  p.scale(picture.widthMm / size->width, picture.heightMm / size->height);
  modules::DrawModulePicture(p, picture.id);
  p.restore();
}

}  // namespace print

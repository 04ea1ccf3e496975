/*
 * Sizes a module type's on-screen picture in millimetres for printing, and draws it by mapping its
 * pixel box onto that size.
 */
#include "print/ModulePictures.h"

#include "modules/ModulePicturesQt.h"
#include "modules/ModuleTypes.h"

namespace print {
namespace {

constexpr double kMmPerScreenPx = 25.4 / 96;

}  // namespace

std::optional<platform::PrintPicture> ModulePicture(int type) {
  const modules::Box box = modules::PictureExtent(type);
  if (box.width <= 0 || box.height <= 0) return std::nullopt;
  return platform::PrintPicture{type, box.width * kMmPerScreenPx, box.height * kMmPerScreenPx};
}

void DrawModulePicture(QPainter& p, const platform::PrintPicture& picture) {
  const modules::Box box = modules::PictureExtent(picture.id);
  if (box.width <= 0 || box.height <= 0) return;
  p.save();
  p.scale(picture.widthMm / box.width, picture.heightMm / box.height);
  // Translating after scaling moves the box's upper-left corner to the origin in pixel units.
  p.translate(-box.left, -box.top);
  modules::DrawModulePicture(p, picture.id);
  p.restore();
}

}  // namespace print

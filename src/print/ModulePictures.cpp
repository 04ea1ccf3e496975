#include "print/ModulePictures.h"

#include <QPainter>

namespace print {
namespace {

constexpr double kPxPerMm = 10;

bool TouchPanel(int type) { return type == 2 || type == 4 || type == 8 || type == 38; }
bool DigitalInputs(int type) { return type == 9 || type == 10 || type == 30 || type == 31 || type == 34; }

}  // namespace

std::optional<platform::PrintPicture> ModulePicture(int type) {
  if (type < 1 || type > 42) return std::nullopt;
  if (TouchPanel(type)) return platform::PrintPicture{type, 40, 66};
  if (DigitalInputs(type)) return platform::PrintPicture{type, 50, 74};
  return platform::PrintPicture{type, 60, 40};
}

QImage ModulePictureImage(int id) {
  const auto picture = ModulePicture(id);
  if (!picture) return {};
  QImage image(int(picture->widthMm * kPxPerMm), int(picture->heightMm * kPxPerMm), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(kPxPerMm, kPxPerMm);
  QPen pen(Qt::darkGray);
  pen.setWidthF(0.4);
  p.setPen(pen);
  p.drawRoundedRect(QRectF(0.5, 0.5, picture->widthMm - 1, picture->heightMm - 1), 3, 3);
  if (TouchPanel(id)) {
    // The buttons, each under the place where its engraving is written.
    const double dx[8] = {10, 19.5, 29, 10, 19.5, 29, 10, 29};
    const double dy[8] = {29, 29, 29, 41, 41, 41, 53, 53};
    for (int k = 0; k < 8; ++k) p.drawRoundedRect(QRectF(dx[k] - 1.5, dy[k] - 1.5, 9, 9), 1, 1);
  } else if (DigitalInputs(id)) {
    for (int k = 0; k < 8; ++k) p.drawEllipse(QPointF(9, 22 + 6.375 * k + 1.5), 1.5, 1.5);
  }
  return image;
}

}  // namespace print

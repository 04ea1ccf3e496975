#include "modules/ModulePicturesQt.h"

#include <QPainter>

#include "model/Codes.h"
#include "modules/ModuleTypes.h"

namespace modules {
namespace {

struct Look {
  QColor body, edge, input;
};

Look LookOf(int type) {
  namespace it = model::itype;
  switch (type) {
    // Touch panels and screens: a light front with bezels around the buttons.
    case it::Panel2:
    case it::Panel4:
    case it::Panel5Lcd:
    case it::PanelItaly6:
    case it::Panel8:
    case it::PanelItaly5:
    case it::PanelItaly5Vfd:
    case it::Palven:
    case it::Orvex:
    case it::TvInterface:
    case it::QuinoLow:
    case it::QuinoHigh:
    case it::Remote: return {QColor(0xEE, 0xEB, 0xE2), QColor(0x8A, 0x86, 0x7A), QColor(0xB8, 0xB2, 0xA0)};
    // The central unit's own inputs: its grey housing with terminals.
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24:
    case it::Input25To32:
    case it::AnalogInput1And2: return {QColor(0xC8, 0xCC, 0xD0), QColor(0x50, 0x55, 0x5A), QColor(0x30, 0x60, 0x90)};
    // Audio and alarm interfaces: a dark housing.
    case it::AudioAccess:
    case it::Rc5:
    case it::Beo:
    case it::BoExtension:
    case it::AlarmPanel:
    case it::Bose:
    case it::BoseExtension:
    case it::IrAudio:
    case it::Xantech:
    case it::BoseX8Low:
    case it::BoseX8High:
    case it::Airzone: return {QColor(0x3C, 0x40, 0x46), QColor(0x18, 0x1A, 0x1E), QColor(0x9A, 0xA4, 0xB0)};
    // Input boards: a green board with terminals.
    default: return {QColor(0x5C, 0x8C, 0x5C), QColor(0x2E, 0x4E, 0x2E), QColor(0xD8, 0xC0, 0x60)};
  }
}

}  // namespace

void DrawModulePicture(QPainter& p, int type) {
  const auto size = ModulePictureSize(type);
  if (!size) return;
  const Look look = LookOf(type);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(look.edge, 2));
  p.setBrush(look.body);
  p.drawRoundedRect(QRectF(1, 1, size->width - 2, size->height - 2), 8, 8);

  // An input under every key the layouts of this picture show.
  p.setPen(QPen(look.edge, 1));
  p.setBrush(look.input);
  for (int t : TypesOfPicture(type))
    for (const std::optional<Box>& k : KeysOnPictureOf(t))
      if (k) p.drawRoundedRect(QRectF(k->left, k->top, k->width, k->height), 3, 3);
  p.restore();
}

QPixmap ModulePixmap(int type) {
  const auto size = ModulePictureSize(type);
  if (!size) return {};
  QPixmap pm(size->width, size->height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  DrawModulePicture(p, type);
  return pm;
}

}  // namespace modules

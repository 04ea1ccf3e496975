/*
 * Draws the editor's small icons with QPainter into transparent square pixmaps at run time. Each
 * public function makes a blank pixmap of its size, turns on antialiasing and sets a pen or brush
 * in the shared ink colour, then draws shapes in the pixmap's own pixel coordinates. KindPicture
 * picks one of the private drawing helpers by item kind; those helpers all draw for the 32-pixel
 * canvas.
 */
#include "modules/ScreenPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "model/Palven.h"

namespace modules {
namespace {

const QColor kInk(40, 50, 70);

QPixmap Blank(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  return pm;
}

// Each shape takes the brush set just before it: a yellow globe, then a grey base crossed by a
// line, with a short line below it.
void Bulb(QPainter& p) {
  p.setBrush(QColor(255, 214, 64));
  p.drawEllipse(QRectF(8, 3, 16, 16));
  p.setBrush(QColor(170, 170, 170));
  p.drawRect(QRectF(12, 19, 8, 7));
  p.drawLine(QPointF(12, 22.5), QPointF(20, 22.5));
  p.drawLine(QPointF(14, 28), QPointF(18, 28));
}

void Blind(QPainter& p) {
  p.setBrush(QColor(200, 215, 235));
  p.drawRect(QRectF(5, 4, 22, 17));
  // Slats run across the panel at y 8, 12, 16 and 20; the triangle under the panel points down.
  for (int y = 8; y < 21; y += 4) p.drawLine(QPointF(5, y), QPointF(27, y));
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(16, 31), QPointF(11, 25), QPointF(21, 25)}));
}

void Thermometer(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(13, 3, 6, 20), 3, 3);
  p.setBrush(QColor(220, 50, 40));
  p.drawEllipse(QRectF(10, 20, 12, 10));
  p.drawRect(QRectF(14.5, 10, 3, 12));
  for (int y = 6; y < 20; y += 4) p.drawLine(QPointF(19, y), QPointF(22, y));
}

void Television(QPainter& p) {
  p.setBrush(QColor(60, 70, 90));
  p.drawRoundedRect(QRectF(3, 6, 26, 18), 2, 2);
  p.setBrush(QColor(120, 180, 235));
  p.drawRect(QRectF(6, 9, 20, 12));
  p.drawLine(QPointF(12, 24), QPointF(9, 29));
  p.drawLine(QPointF(20, 24), QPointF(23, 29));
  p.drawLine(QPointF(12, 6), QPointF(9, 1));
  p.drawLine(QPointF(20, 6), QPointF(23, 1));
}

void Plug(QPainter& p) {
  p.setBrush(QColor(235, 235, 235));
  p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(10, 14, 4, 4));
  p.drawEllipse(QRectF(18, 14, 4, 4));
}

void Star(QPainter& p) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between outer radius 14 and inner radius 6, 36 degrees apart, starting
    // at the top (π/2); y is subtracted because the pixmap's y axis points down.
    const double r = i % 2 ? 6 : 14, a = M_PI / 2 + i * M_PI / 5;
    star << QPointF(16 + r * std::cos(a), 17 - r * std::sin(a));
  }
  p.setBrush(QColor(190, 120, 220));
  p.drawPolygon(star);
}

void Empty(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6, 6, 20, 20));
}

void Speaker(QPainter& p) {
  p.setBrush(kInk);
  p.drawPolygon(
      QPolygonF({QPointF(4, 12), QPointF(10, 12), QPointF(17, 5), QPointF(17, 27), QPointF(10, 20), QPointF(4, 20)}));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, so each arc spans from -60 to +60 degrees around
  // the rightward direction, drawing two waves beside the cone.
  p.drawArc(QRectF(14, 10, 10, 12), -60 * 16, 120 * 16);
  p.drawArc(QRectF(12, 6, 16, 20), -60 * 16, 120 * 16);
}

}  // namespace

QPixmap KindPicture(int kind) {
  QPixmap pm = Blank(32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  switch (kind) {
    case model::palvenkind::Lights: Bulb(p); break;
    case model::palvenkind::Motors: Blind(p); break;
    case model::palvenkind::Sensors: Thermometer(p); break;
    case model::palvenkind::Media: Television(p); break;
    case model::palvenkind::Devices: Plug(p); break;
    case model::palvenkind::Moods: Star(p); break;
    case model::palvenkind::Audio: Speaker(p); break;
    // A kind without a case, such as 6, gets an unfilled square outline.
    default: Empty(p); break;
  }
  return pm;
}

QPixmap ArrowPicture(Arrow direction) {
  QPixmap pm = Blank(20);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.translate(10, 10);
  // The triangle is drawn pointing right around the centre, and the turn, indexed in Arrow's order
  // Left, Right, Up, Down, rotates it clockwise on screen, so 90 points it down and 270 up.
  const int turn[] = {180, 0, 270, 90};
  p.rotate(turn[int(direction)]);
  p.drawPolygon(QPolygonF({QPointF(7, 0), QPointF(-5, -7), QPointF(-5, 7)}));
  return pm;
}

QPixmap PasswordPicture() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(Qt::NoBrush);
  // The shackle is the upper half of an ellipse with short legs down to the body; the body and
  // keyhole follow with a thinner pen.
  p.drawArc(QRectF(4, 1.5, 8, 9), 0, 180 * 16);
  p.drawLine(QPointF(4, 6), QPointF(4, 8));
  p.drawLine(QPointF(12, 6), QPointF(12, 8));
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(230, 180, 40));
  p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(7, 9.5, 2, 2));
  p.drawRect(QRectF(7.6, 11, 0.8, 2.5));
  return pm;
}

}  // namespace modules

/*
 * Draws the small pictures of the clock window with QPainter: the 11 by 20 marker icons of clock
 * lines, the 24 by 24 toolbar pictures and the colour of a day band. Each drawing function takes a
 * number and returns one picture; the public functions hand it, with that number, to
 * ui::KeptPicture.
 */
#include "clock/ClkPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "clock/ClkTexts.h"
#include "ui/Pictures.h"

namespace clk {
namespace {

QPixmap DrawClkIcon(int n) {
  QPixmap pm(11, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  static const QColor colours[] = {QColor(230, 170, 0), QColor(110, 110, 110), QColor(200, 80, 0),
                                   QColor(180, 0, 0),   QColor(120, 0, 160),   QColor(0, 120, 160),
                                   QColor(255, 190, 0), QColor(30, 30, 110),   QColor(80, 170, 230)};
  // The colour table is indexed by n - 1, one entry for each icon number up to kClkIconCount; any
  // other number draws in gray.
  QColor c = (n >= clkicon::On && n <= kClkIconCount) ? colours[n - 1] : QColor(Qt::gray);
  p.setPen(QPen(c.darker(140), 1));
  // The Off lamp is white inside with its colour only in the outline.
  p.setBrush(n == clkicon::Off ? QColor(Qt::white) : c);
  switch (n) {
    case clkicon::On:
    case clkicon::Off: p.drawEllipse(QRectF(1.5, 3.5, 8, 8)); break;  // a lamp, lit or not
    case clkicon::Buzzer: p.drawRect(QRectF(2.5, 4.5, 6, 6)); break;
    case clkicon::Message: p.drawRect(QRectF(1.5, 4.5, 8, 6)); break;
    case clkicon::Audio: p.drawPolygon(QPolygonF({{2, 6}, {5, 6}, {9, 2}, {9, 14}, {5, 10}, {2, 10}})); break;
    case clkicon::Sensor: p.drawRect(QRectF(4, 1.5, 3, 10)); break;                      // thermometer
    case clkicon::Day: p.drawEllipse(QRectF(2, 3, 7, 7)); break;                         // sun
    // QPainter angles count sixteenths of a degree: the chord starts at 60 degrees and spans 240.
    case clkicon::Night: p.drawChord(QRectF(1.5, 2.5, 8, 8), 60 * 16, 240 * 16); break;  // moon
    case clkicon::Frost:                                                                 // a cross
      p.drawLine(QPointF(5.5, 2), QPointF(5.5, 12));
      p.drawLine(QPointF(1, 7), QPointF(10, 7));
      break;
    // An unknown icon number leaves the pixmap transparent.
    default: break;
  }
  return pm;
}

QIcon DrawClkToolbarPicture(int k) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 60, 100), 1.5));
  switch (k) {
    case clktool::New:
      p.setBrush(Qt::white);
      p.drawRect(6, 3, 12, 17);
      break;  // a sheet
    case clktool::Receive:
      p.drawLine(12, 3, 12, 18);
      p.drawLine(7, 13, 12, 18);
      p.drawLine(17, 13, 12, 18);
      break;
    case clktool::Send:
      p.drawLine(12, 20, 12, 5);
      p.drawLine(7, 10, 12, 5);
      p.drawLine(17, 10, 12, 5);
      break;
    case clktool::Open:
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(3, 8, 18, 12);
      break;  // a folder
    case clktool::Save:
      p.setBrush(QColor(70, 100, 170));
      p.drawRect(4, 4, 16, 16);
      break;  // a disk
    case clktool::Print:
      p.setBrush(Qt::white);
      p.drawRect(5, 9, 14, 8);
      break;
    default: {
      // The table buttons: a triangle in the table's colour.
      static const QColor tables[] = {Qt::black, Qt::red, Qt::blue, Qt::green, Qt::yellow};
      // Table buttons are numbered on from FirstTable; t outside 0..4 leaves the picture empty.
      int t = k - clktool::FirstTable;
      if (t < 0 || t > 4) break;
      p.setPen(QPen(tables[t], 2.5));
      p.drawPolygon(QPolygonF({{5, 6}, {19, 6}, {12, 18}}));
      break;
    }
  }
  return QIcon(pm);
}

}  // namespace

// A marker shows its icon at every paint.
QPixmap ClkIconPicture(int n) { return ui::KeptPicture(DrawClkIcon, n); }

QIcon ClkToolbarPicture(int k) { return ui::KeptPicture(DrawClkToolbarPicture, k); }

// Pale yellow for workday bands, pale blue for the rest.
QColor DayBandColour(bool workday) { return workday ? QColor(255, 255, 225) : QColor(225, 235, 255); }

}  // namespace clk

/*
 * Draws the grid's markers on its surface without a widget per marker. MarkerRect turns a marker's
 * fractional place into whole pixels, and DrawMarker paints at the painter's origin, so the caller
 * moves the origin to that rectangle's top-left first. Where the widget keeps its last colour for
 * an unknown table, this drawing falls back to black.
 */
#include "clock/WeekPicture.h"

#include <cmath>

#include "clock/ClkPictures.h"

namespace clk {

int MouseButtonCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

QRect MarkerRect(const ClkMarker& m) {
  // std::lround rounds halves away from zero, so a Left of 4.5 gives x 5.
  return {int(std::lround(m.Left)), int(std::lround(m.Top)), ClkMarker::kWidth, ClkMarker::kHeight};
}

void DrawMarker(QPainter& p, const ClkMarker& m, const ClkLine& line, bool selected) {
  if (m.Icon > 0) p.drawPixmap(0, 0, ClkIconPicture(m.Icon));
  static const QColor tables[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0),
                                  QColor(255, 255, 0)};
  // The week draws no line of another table.
  p.setPen(QPen(line.Table < 5 ? tables[line.Table] : tables[0], 2));
  // The caller decides the selection; the upward triangle sits under the downward one.
  if (selected) {
    p.drawLine(2, 30, 5, 25);
    p.drawLine(5, 25, 8, 30);
    p.drawLine(8, 30, 2, 30);
  }
  p.drawLine(2, 20, 8, 20);
  p.drawLine(8, 20, 5, 25);
  p.drawLine(5, 25, 2, 20);
  // Only the marker carrying its spot's count, and only a count above 1, gets the number.
  if (m.ClkCount > 1) {
    QFont f("Arial", 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 32, ClkMarker::kWidth, ClkMarker::kHeight - 32), Qt::AlignLeft | Qt::AlignTop,
               QString::number(m.ClkCount));
  }
}

}  // namespace clk

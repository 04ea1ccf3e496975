/*
 * A marker widget that finds its clock line in the host's table through ClkIndex, paints that
 * line's icon, a triangle or two in the table's colour and the count of markers at its spot, and
 * passes mouse input on as signals. Each setter stores its value and emits PropertyChanged with
 * the property's name. Painting uses the icon taken at the last Refresh, so a marker shows no icon
 * until Refresh has found its line. Button and modifier states become bit codes before they leave
 * as signals.
 */
#include "clock/KlokControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "clock/ClkPictures.h"
#include "clock/ClkTexts.h"

namespace clk {

// The bits add up: left and right held together give 1 | 2 = 3; buttons other than these three add
// nothing.
int MouseButtonCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

KlokControl::KlokControl(const KlokHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(false);
}

void KlokControl::SetBackStyle(int v) {
  backStyle_ = v;
  emit PropertyChanged("BackStyle");
}

void KlokControl::SetBorderStyle(int v) {
  borderStyle_ = v;
  emit PropertyChanged("BorderStyle");
}

void KlokControl::SetEnabled(bool v) {
  setEnabled(v);
  emit PropertyChanged("Enabled");
}

void KlokControl::SetClkIndex(int v) {
  clkIndex_ = v;
  emit PropertyChanged("ClkIndex");
}

void KlokControl::SetClkCount(int v) {
  clkCount_ = v;
  emit PropertyChanged("ClkCount");
}

int KlokControl::Line() const {
  if (clkIndex_ >= 0 && clkIndex_ < kClkLineCount) return clkIndex_;
  if (clkIndex_ <= -2 && -2 - clkIndex_ < kClkLineCount) return -2 - clkIndex_;
  return -1;
}

const ClkLine* KlokControl::LineRecord() const {
  int l = Line();
  // With no line or no table of the host there is no record, and paintEvent then draws nothing.
  if (l < 0 || !host_.lines) return nullptr;
  return &(*host_.lines)[size_t(l)];
}

void KlokControl::Refresh() {
  // A free marker keeps the icon it had; it is hidden anyway.
  if (const ClkLine* line = LineRecord()) icon_ = ClkIcon(line->ClkFnc);
  update();
}

void KlokControl::paintEvent(QPaintEvent*) {
  const ClkLine* line = LineRecord();
  if (!line) return;
  QPainter p(this);
  // icon_ stays 0 until a Refresh finds a line.
  if (icon_ > 0) p.drawPixmap(0, 0, ClkIconPicture(icon_));
  static const QColor tables[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0),
                                  QColor(255, 255, 0)};
  // Another table number keeps the colour drawn last.
  if (line->Table < 5) fore_ = tables[line->Table];
  p.setPen(QPen(fore_, 2));
  int selected = host_.selectedClk ? host_.selectedClk() : 0;
  if (selected >= 1 && Line() == selected - 1) {
    p.drawLine(2, 30, 5, 25);
    p.drawLine(5, 25, 8, 30);
    p.drawLine(8, 30, 2, 30);
  }
  // The downward triangle, its tip at (5, 25), marks the exact moment.
  p.drawLine(2, 20, 8, 20);
  p.drawLine(8, 20, 5, 25);
  p.drawLine(5, 25, 2, 20);
  // The count, below the triangles from y 32, is written only where more than one marker shares
  // the spot.
  if (clkCount_ > 1) {
    QFont f("Arial", 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 32, kWidth, kHeight - 32), Qt::AlignLeft | Qt::AlignTop, QString::number(clkCount_));
  }
}

void KlokControl::mousePressEvent(QMouseEvent* e) {
  // Press and release report only the button that changed (button()), while a move reports every
  // button held (buttons()).
  emit MouseDown(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), float(e->position().x()),
                 float(e->position().y()));
}

void KlokControl::mouseMoveEvent(QMouseEvent* e) {
  emit MouseMove(MouseButtonCode(e->buttons()), ShiftCode(e->modifiers()), float(e->position().x()),
                 float(e->position().y()));
}

void KlokControl::mouseReleaseEvent(QMouseEvent* e) {
  emit MouseUp(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), float(e->position().x()),
               float(e->position().y()));
  // Click fires only when the release lands inside the marker.
  if (rect().contains(e->position().toPoint())) emit Click();
}

void KlokControl::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

}  // namespace clk

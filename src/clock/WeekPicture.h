#pragma once
// How the week grid draws a marker: the icon of its clock line's function, a triangle in the
// colour of the line's clock table whose tip is the exact moment, a second one when the line is
// the selected one, and how many markers share its spot. The grid draws every marker of the week
// on its own surface; the mouse there goes to the window's handlers.
#include <QPainter>
#include <QRect>

#include "clock/ClkLine.h"
#include "clock/WeekView.h"

namespace clk {

// Where marker `m` stands on the grid, in its pixels.
QRect MarkerRect(const ClkMarker& m);
// Draws marker `m` of `line` with its top-left corner at the painter's origin.
void DrawMarker(QPainter& p, const ClkMarker& m, const ClkLine& line, bool selected);

// Button and Shift as the window's handlers take them: 1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt.
int MouseButtonCode(Qt::MouseButtons b);
int ShiftCode(Qt::KeyboardModifiers m);

}  // namespace clk

#pragma once
// Windows inside the screen. A window laid out for a large screen runs past the edges of a
// small one, or of any screen at a large desktop scale, with its OK and Cancel out of reach:
// every window of the programs is fitted to the room its screen has before it shows.
#include <QMargins>
#include <QRect>
#include <QSize>

class QPushButton;
class QWidget;

namespace platform {

// What the window manager puts around a window: the frame that the window has once shown, and
// before that a title bar (TitleBarHeight) and thin borders.
QMargins WindowFrame(const QWidget& window);

// The part of the screen a window's own area may cover: the available area of the screen it
// opens on (panels and docks left out), less WindowFrame.
QRect WindowRoom(const QWidget& window);

// Makes a window fit WindowRoom. A window that fits keeps its size and form; one whose layout
// can shrink is made as large as the room. Any other shows its controls in a scrolling area as
// large as the room allows, with its OK and Cancel (the buttons whose names end in "OK" or
// "Cancel") in a row below it, always in sight; a main window scrolls its client area.
// ShowModal and ShowWindow call it as the window is shown; a second call only fits the size.
void FitWindowToScreen(QWidget& window);
// A button of a window that is shown in sight below a scrolling area, as the window's OK and
// Cancel are, where FitWindowToScreen puts the window's controls into one (the buttons of a
// dialog of Qt's own, which have no names).
void KeepInSight(QPushButton& button);
// A window that grows once shown (a dialog that shows more of itself) is fitted to its room
// again, and moved into it where it then reaches past its edges.
void FitAgainWhenGrown(QWidget& window);
// Scrolls the scrolling areas that hold `w` so that `part` of it (in its own coordinates) is in
// sight: where the keys stand inside a control larger than the area, a row of a list, a marker
// of a picture. Nothing moves where no area holds it. A list or grid inside the area a window
// was fitted into brings its current row into sight so itself.
void ShowInSight(QWidget& w, const QRect& part);
// The names of that scrolling area and of the widget it scrolls, the same in every window.
inline constexpr const char* kScreenArea = "ScreenArea";
inline constexpr const char* kScreenContent = "ScreenContent";

// Gives a window without a layout, whose controls are placed, the size they take: the window's
// own fixed size, or, where it was fitted into a scrolling area, the size of what that area
// scrolls.
void SetPlacedSize(QWidget& window, const QSize& size);

// Shows a window that is not modal (a main window, the splash window) fitted to its screen,
// centred in its room unless it was placed.
void ShowWindow(QWidget& window);

}  // namespace platform

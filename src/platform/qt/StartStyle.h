#pragma once
// The application's style, with the menu bar's and toolbars' extension arrows read when they are
// first drawn: Qt reads them from its PNG files at once, in the bar's constructor, and its format
// detection loads every image plugin there is (GIF, ICO, JPEG and the libraries behind them)
// before its own PNG reader; for two arrows that a window shows only when it is too narrow for
// its bar. The pictures are the base style's own.
#include <QProxyStyle>

namespace platform {

class StartStyle : public QProxyStyle {
 public:
  explicit StartStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

  // The style would keep what it drew of a control (for each size, state and palette) in Qt's
  // pixmap cache for the next paint, under a name made of them. The cache keeps the name of every
  // drawing it let go until that name is asked for again, and the editors' function rows give
  // their boxes a palette of their own each time an editor opens, so that every opening names its
  // drawings anew: whatever bound the drawings had, their names grew the heap by about 40 KB for
  // each time every editor and list was opened, without end. The cache keeps nothing, and so no
  // name: a control is drawn at each paint as at its first, and an icon scaled at each paint.
  static constexpr int kDrawingsKeptKb = 0;

  // The application's style wrapped in this one, and the drawings kept (none); no wrapping
  // when the style has no name to make it by.
  static void Install();
};

}  // namespace platform

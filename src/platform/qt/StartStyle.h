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

  // The style keeps what it drew of a control (for each size, state and palette) in Qt's pixmap
  // cache for the next paint. The editors' function rows give their boxes a palette of their own
  // each time an editor opens, so that every opening adds drawings: they are kept up to this
  // bound, past which the least recently used go. Over long use the heap grows by this much at
  // most, then no more.
  static constexpr int kDrawingsKeptKb = 10 * 1024;

  // The application's style wrapped in this one, and the bound of its drawings kept; no wrapping
  // when the style has no name to make it by.
  static void Install();
};

}  // namespace platform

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

  // The application's style wrapped in this one; nothing when it has no name to make it by.
  static void Install();
};

}  // namespace platform

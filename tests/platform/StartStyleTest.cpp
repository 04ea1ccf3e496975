// The start's style: the extension arrows are the base style's pictures, in either direction,
// and wrapping the application's style leaves its palette as it was.
#include "platform/qt/StartStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "support/TestApplication.h"

using platform::StartStyle;

TEST(StartStyle, TheExtensionArrowsAreTheBaseStylesPictures) {
  testsupport::App();
  const QString name = QApplication::style()->name();
  StartStyle style(QStyleFactory::create(name));
  std::unique_ptr<QStyle> base(QStyleFactory::create(name));
  for (QStyle::StandardPixmap sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
    for (Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption option;
      option.direction = dir;
      const QIcon later = style.standardIcon(sp, &option, nullptr);
      const QIcon now = base->standardIcon(sp, &option, nullptr);
      ASSERT_FALSE(now.isNull());
      EXPECT_FALSE(later.isNull());
      EXPECT_EQ(later.availableSizes(), now.availableSizes());
      for (int size : {16, 32})
        EXPECT_EQ(later.pixmap(size, size).toImage(), now.pixmap(size, size).toImage())
            << sp << " " << dir << " " << size;
    }
  // Every other picture is the base style's at once.
  EXPECT_EQ(style.standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage(),
            base->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage());
}

TEST(StartStyle, WrappingTheApplicationsStyleKeepsItsPaletteAndItsBars) {
  testsupport::App();
  const QString name = QApplication::style()->name();
  // Too narrow for its menus: the bar shows its extension arrow.
  auto narrowBar = [] {
    QMenuBar bar;
    bar.addMenu("&File");
    bar.addMenu("&Communication");
    bar.resize(60, 30);
    bar.show();
    QApplication::processEvents();
    return bar.grab().toImage();
  };
  const QImage plain = narrowBar();
  const QPalette before = QApplication::palette();
  StartStyle::Install();
  ASSERT_TRUE(dynamic_cast<StartStyle*>(QApplication::style()));
  EXPECT_EQ(QApplication::palette(), before);
  EXPECT_EQ(narrowBar(), plain);
  QApplication::setStyle(QStyleFactory::create(name));
}

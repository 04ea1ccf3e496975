// A failing comparison of Qt's values shows them as a maintainer reads them (support/Printers.h,
// which no test program's source includes by hand): texts by their letters, geometry by its
// numbers, colours and keys by their names.
#include <gtest/gtest.h>

#include <QColor>
#include <QKeySequence>
#include <QRect>
#include <QSize>
#include <QStringList>

TEST(FailureMessages, QtsValuesAreShownAsTheyRead) {
  using ::testing::PrintToString;
  EXPECT_EQ(PrintToString(QString("Open")), "\"Open\"");
  EXPECT_EQ(PrintToString(QStringList{"a", "b"}), "{ \"a\", \"b\" }");
  EXPECT_EQ(PrintToString(QChar('E')), "\"E\" (U+45)");
  EXPECT_EQ(PrintToString(QSize(683, 384)), "683 x 384");
  EXPECT_EQ(PrintToString(QRect(10, 20, 30, 40)), "30 x 40 at (10, 20)");
  EXPECT_EQ(PrintToString(QPoint(-3, 4)), "(-3, 4)");
  EXPECT_EQ(PrintToString(QColor(255, 0, 0)), "#ffff0000");
  EXPECT_EQ(PrintToString(QKeySequence(Qt::CTRL | Qt::Key_S)), "\"Ctrl+S\"");
}

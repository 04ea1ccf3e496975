// The font configuration's read at start, on a thread of its own where one can be had.
#include "platform/qt/FontWarmUp.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>

#include "support/NoThreads.h"
#include "support/TestApplication.h"

namespace {

// A desktop whose user has reached the limit of processes: the program starts all the same, and
// its texts measure in the machine's fonts.
TEST(FontWarmUp, WithNoThreadLeftTheProgramStartsAndItsTextsHaveTheirFonts) {
  {
    const testsupport::NoThreads none;
    platform::FontWarmUp fonts;
    fonts.Wait();
    EXPECT_EQ(none.Refused(), 1);
  }
  testsupport::App();
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
  EXPECT_GT(QFontMetricsF(QFont()).horizontalAdvance("Tramelo"), 0);
}

}  // namespace

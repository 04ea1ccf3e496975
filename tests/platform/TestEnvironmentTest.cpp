// Every test runs in the environment the test main gives it (support/TestMain.cpp), under ctest
// and by hand alike: the offscreen desktop's screen, the zone and locale, and the one font family
// of the run (TRAMELO_TEST_FONTS) as the application's font, the serif and the fixed font. Else
// the machine's screen, zone, locale and fonts decide a test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cstdlib>
#include <string>

#include "support/TestApplication.h"

TEST(TestEnvironment, EachRunHasTheZoneLocaleAndFontsItIsGiven) {
  EXPECT_EQ(std::string(std::getenv("TZ") ? std::getenv("TZ") : ""), "Europe/Amsterdam");
  EXPECT_EQ(std::string(std::getenv("LC_ALL") ? std::getenv("LC_ALL") : ""), "C.UTF-8");
  testsupport::App();
  EXPECT_EQ(QGuiApplication::platformName().toStdString(), "offscreen");
  EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
  const QString faces = qEnvironmentVariable("TRAMELO_TEST_FONTS");
  if (faces.isEmpty()) GTEST_SKIP() << "No font family of its own: this run has the machine's fonts";
  const QStringList want = faces.split(',');
  ASSERT_EQ(want.size(), 3) << faces.toStdString();
  QFont serif;
  serif.setFamily("serif");
  const QString got[] = {QFontInfo(QApplication::font()).family(), QFontInfo(serif).family(),
                         QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family()};
  for (int i = 0; i < 3; ++i)  // "Nimbus Sans [UKWN]": the family, then its foundry
    EXPECT_TRUE(got[i] == want[i] || got[i].startsWith(want[i] + " [")) << got[i].toStdString();
}

/*
 * Checks the main window's pure helpers: where the cover picture and the tree go for a given
 * client size and bar heights, the version, caption and about texts for each build stage, the
 * start dialog's button layout, and how command-line arguments become one path.
 */
#include "app/MainScreen.h"

#include <gtest/gtest.h>

#include "ShownVersion.h"

using namespace app;

// The picture takes at most 90% of each side of the room between the bars, so 6667 × 0.9 ≥ 6000
// and 3617 × 0.9 ≥ 3255 are the smallest room that still shows it at 6000 × 3255.
TEST(VoorbladLayout, ThePictureNeverGrowsPastItsNaturalSizeAndStaysCentred) {
  // 6667 x (3617 between the bars) is the least room for the full size.
  CoverLayout l = VoorbladLayout(6667, 3617 + 400 + 300, 400, 300);
  EXPECT_DOUBLE_EQ(*l.width, 6000);
  EXPECT_DOUBLE_EQ(*l.height, 3255);
  EXPECT_DOUBLE_EQ(l.left, 6667 / 2.0 - 3000);
  EXPECT_DOUBLE_EQ(l.top, (3617 + 700) / 2.0 - 3255 / 2.0);  // centred on the whole client area, bars included

  CoverLayout big = VoorbladLayout(15000, 12000, 600, 375);
  EXPECT_DOUBLE_EQ(*big.width, 6000);
  EXPECT_DOUBLE_EQ(*big.height, 3255);
  EXPECT_DOUBLE_EQ(big.left, 4500);
  // The centre is 12000 / 2 = 6000, so the top is that centre less half of 3255.
  EXPECT_DOUBLE_EQ(big.top, 6000 - 1627.5);
}

TEST(VoorbladLayout, AWideLowWindowFollowsTheHeightATallNarrowOneTheWidth) {
  const double ratio = 6000.0 / 3255.0;
  CoverLayout wide = VoorbladLayout(12000, 2700, 400, 300);
  // The room between the bars is 2700 − 700 = 2000, so the height is 2000 × 0.9 = 1800 and the
  // width follows from the ratio; in the tall window the width is 3000 × 0.9 = 2700 and left is
  // (3000 − 2700) / 2.
  EXPECT_DOUBLE_EQ(*wide.height, 2000 * 0.9);
  EXPECT_DOUBLE_EQ(*wide.width, 1800 * ratio);
  CoverLayout tall = VoorbladLayout(3000, 9000, 400, 300);
  EXPECT_DOUBLE_EQ(*tall.width, 2700);
  EXPECT_DOUBLE_EQ(*tall.height, 2700 / ratio);
  EXPECT_DOUBLE_EQ(tall.left, 150);
}

TEST(VoorbladLayout, TheTreeCoversTheAreaBetweenTheBars) {
  CoverLayout l = VoorbladLayout(9000, 6000, 420, 330);
  EXPECT_DOUBLE_EQ(l.tree.left, 0);
  EXPECT_DOUBLE_EQ(l.tree.top, 420);
  EXPECT_DOUBLE_EQ(l.tree.width, 9000);
  EXPECT_DOUBLE_EQ(l.tree.height, 6000 - 750);
  EXPECT_TRUE(l.treeHeightSet);
}

TEST(VoorbladLayout, AMinimisedWindowSetsNoNegativeSize) {
  CoverLayout l = VoorbladLayout(0, 0, 420, 330);
  // The room between the bars would be 0 − 750, so no size is set and the width and height stay
  // empty.
  EXPECT_FALSE(l.width);
  EXPECT_FALSE(l.height);
  EXPECT_FALSE(l.treeHeightSet);
}

TEST(ScreenInfo, VersionTextByBuildStage) {
  model::Env env;
  struct Case {
    int revision;
    const char* text;
  } cases[] = {{49, "Version 2.75 Alfa 49"},
               {50, "Version 2.75 Beta 0"},
               {99, "Version 2.75 Beta 49"},
               {100, "Version 2.75/0"},
               {116, "Version 2.75/16"}};
  // A revision below 50 is Alfa, 50 to 99 is Beta counted from 50, and from 100 on it is a release
  // counted from 100, so 116 shows as "/16".
  for (const Case& c : cases) EXPECT_EQ(VersionText(env, {2, 75, c.revision}), c.text);
  EXPECT_EQ(VersionText(env, model::kProgramVersion), "Version " + testsupport::ShownVersion());
}

TEST(ScreenInfo, CaptionAboutAndBuildStageWarning) {
  model::Env env;
  // An empty path still keeps the separator after the title.
  EXPECT_EQ(MainCaption(""), "VANTORIX Domotics - ");
  EXPECT_EQ(MainCaption("/home/ann/Villa.vuv"), "VANTORIX Domotics - /home/ann/Villa.vuv");
  EXPECT_EQ(AboutText(env, model::kProgramVersion),
            "VANTORIX Domotic Systems \nTramelo version " + testsupport::ShownVersion());
  // The version as the status bar shows it, in every build stage.
  EXPECT_EQ(AboutText(env, {3, 1, 145}), "VANTORIX Domotic Systems \nTramelo version 3.1/45");
  EXPECT_EQ(AboutText(env, {2, 75, 49}), "VANTORIX Domotic Systems \nTramelo version 2.75 Alfa 49");
  EXPECT_EQ(AboutText(env, {2, 75, 60}), "VANTORIX Domotic Systems \nTramelo version 2.75 Beta 10");
  EXPECT_EQ(BuildStageWarning({2, 75, 10}), "<SAVE> NOT AVAILABLE IN ALFA VERSION");
  EXPECT_EQ(BuildStageWarning({2, 75, 60}), "ATTENTION THIS IS A BETA VERSION");
  // A release build has no warning, so the result is empty.
  EXPECT_FALSE(BuildStageWarning(model::kProgramVersion));
}

TEST(StartDialog, ThreeModelButtonsOneBelowTheOther) {
  SelectActLayout l = LayOutSelectAct(3);
  // The buttons are 600 apart.
  EXPECT_EQ(l.buttonTops, (std::vector<double>{1200, 1800, 2400}));
  EXPECT_EQ(l.frameHeight, 3150);
  EXPECT_EQ(l.dialogHeight, 3725);
}

TEST(CommandLine, ArgumentsJoinedAndOnePairOfQuotesRemoved) {
  using V = std::vector<std::string>;
  EXPECT_EQ(CommandLinePath(V{}), "");
  EXPECT_EQ(CommandLinePath(V{"/p/Villa.vuv"}), "/p/Villa.vuv");
  EXPECT_EQ(CommandLinePath(V{"/p/My", "Villa.vuv"}), "/p/My Villa.vuv");
  EXPECT_EQ(CommandLinePath(V{"\"/p/My Villa.vuv\""}), "/p/My Villa.vuv");
  // Only the outer pair of quotes is removed, so inner quotes stay part of the path.
  EXPECT_EQ(CommandLinePath(V{"\"\"/p/a.vuv\"\""}), "\"/p/a.vuv\"");
}

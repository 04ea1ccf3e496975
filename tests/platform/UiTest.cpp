#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(Ui, LfCrShowsAsOneLineBreak) {
  EXPECT_EQ(DisplayText("Data will be lost!\n\rContinue?"), "Data will be lost!\nContinue?");
  EXPECT_EQ(DisplayText("a\r\nb\nc\rd\n\n\re"), "a\nb\nc\nd\n\ne");
}

TEST(Ui, AnUntitledBoxShowsTheApplicationTitle) {
  Box untitled{"x"};
  Box titled{"x", Buttons::OK, Icon::None, 1, std::string("VANTORIX Domotic systems")};
  Box emptyTitle{"x", Buttons::OK, Icon::None, 1, std::string()};
  EXPECT_EQ(ShownTitle(untitled), "VANTORIX");
  EXPECT_EQ(ShownTitle(titled), "VANTORIX Domotic systems");
  EXPECT_EQ(ShownTitle(emptyTitle), "");
}

TEST(Ui, DefaultAnswerFollowsTheDefaultButton) {
  EXPECT_EQ(DefaultAnswer({"", Buttons::YesNo, Icon::None, 2}), Answer::No);
  EXPECT_EQ(DefaultAnswer({"", Buttons::YesNoCancel, Icon::None, 1}), Answer::Yes);
  EXPECT_EQ(DefaultAnswer({"", Buttons::OKCancel, Icon::None, 2}), Answer::Cancel);
}

// A failing comparison of an answer or an icon names the values it compared (support/Printers.h,
// which no test program's source includes by hand), a value without a name by its number.
TEST(FailureMessages, AnEnumIsShownByItsValuesName) {
  EXPECT_EQ(::testing::PrintToString(Answer::No), "platform::Answer::No (7)");
  EXPECT_EQ(::testing::PrintToString(Icon::Critical), "platform::Icon::Critical (1)");
  EXPECT_EQ(::testing::PrintToString(static_cast<Icon>(90)), "platform::Icon(90)");
  EXPECT_EQ(::testing::PrintToString(std::vector<Icon>{Icon::None}), "{ platform::Icon::None (0) }");
}

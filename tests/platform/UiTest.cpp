#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <ostream>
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

// An enum a test prints its own way, by a PrintTo or an operator<< beside it, is printed so.
namespace printed {
enum class Side { Left, Right };
void PrintTo(Side side, std::ostream* os) { *os << (side == Side::Left ? "the left side" : "the right side"); }
enum class Turn { Clockwise, Back };
std::ostream& operator<<(std::ostream& os, Turn turn) { return os << (turn == Turn::Back ? "back" : "clockwise"); }
}  // namespace printed

TEST(FailureMessages, AnEnumsOwnPrinterIsKept) {
  EXPECT_EQ(::testing::PrintToString(printed::Side::Right), "the right side");
  EXPECT_EQ(::testing::PrintToString(printed::Turn::Back), "back");
  EXPECT_EQ(::testing::PrintToString(std::vector<printed::Side>{printed::Side::Left}), "{ the left side }");
}

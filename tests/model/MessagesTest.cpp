#include "model/Messages.h"

#include <algorithm>
#include <type_traits>

#include <gtest/gtest.h>

#include "model/MessageSigns.h"
#include "model/StdBoxes.h"
#include "support/ScriptedUi.h"

using namespace model;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {
// A small catalogue: English, a test block whose texts differ, and the Dutch block lacking 919.
const char kEnglish[] = "# test\n3\tThree\n600\tFile\n907\tis changed!\n908\tSave now?\n919\tNineteen\n1331\tAirzone\n";
const char kTest[] = "@base 20000\n3\tTrois\n600\tFichier\n";
const char kDutch[] = "@base 10000\n3\tDrie\n@absent 919\n";

// A message does not pass for a number nor a number for a message: a text is asked for by its
// name, or by msg::FromNumber where a table or a file gives the number.
static_assert(!std::is_convertible_v<msg::Id, int> && !std::is_convertible_v<int, msg::Id>);
static_assert(!std::is_invocable_v<decltype(&GetMsg), const Env&, int>);
static_assert(!std::is_invocable_v<decltype(&GetMsgWith), const Env&, int, std::string_view>);
static_assert(!std::is_invocable_v<decltype(&GetMsgIn), const Env&, int64_t, int>);
static_assert(msg::Nth(msg::Monday, msg::Sunday, 6) == msg::Sunday && msg::NumberOf(msg::FromNumber(906)) == 906);

Env EnvWith(const MessageCatalog& c, int32_t base) {
  Env env;
  env.messages = &c;
  env.prj.Options.LanguageBase = base;
  return env;
}
}  // namespace

TEST(GetMsg, LooksUpTheTextOfTheProjectsLanguage) {
  MessageCatalog c = MessageCatalog::FromFiles({kEnglish, kTest, kDutch}, Program::Configuration);
  EXPECT_EQ(GetMsg(EnvWith(c, 0), msg::FromNumber(3)), "Three");
  EXPECT_EQ(GetMsg(EnvWith(c, 20000), msg::FromNumber(3)), "Trois");
  EXPECT_EQ(GetMsg(EnvWith(c, 10000), msg::FromNumber(3)), "Drie");
  // A number the block does not translate shows the English text.
  EXPECT_EQ(GetMsg(EnvWith(c, 20000), msg::FromNumber(907)), "is changed!");
}

TEST(GetMsg, AMissingTextFallsBackToEnglishWithoutABox) {
  MessageCatalog c = MessageCatalog::FromFiles({kEnglish, kTest, kDutch}, Program::Configuration);
  testsupport::ScriptedUi ui;  // any box would fail the test
  Env dutch = EnvWith(c, 10000);
  dutch.ui = &ui;
  EXPECT_FALSE(c.Find(10000, msg::FromNumber(919)));
  EXPECT_EQ(GetMsg(dutch, msg::FromNumber(919)), "Nineteen");
  EXPECT_EQ(GetMsg(dutch, msg::FromNumber(919)), "Nineteen");
  Env invalid = EnvWith(c, 12345);
  invalid.ui = &ui;
  EXPECT_EQ(GetMsg(invalid, msg::FromNumber(3)), "Three");
  EXPECT_EQ(GetMsg(invalid, msg::FromNumber(4)), "");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(GetMsg, TheClockProgramHasNoAirzoneTexts) {
  MessageCatalog clock = MessageCatalog::FromFiles({kEnglish}, Program::Clock);
  MessageCatalog config = MessageCatalog::FromFiles({kEnglish}, Program::Configuration);
  EXPECT_EQ(clock.Text(0, msg::FromNumber(1331)), "");
  EXPECT_EQ(config.Text(0, msg::FromNumber(1331)), "Airzone");
}

TEST(GetMsg, TextsComeInTheProgramsCodePage) {
  MessageCatalog c = MessageCatalog::FromFiles({"5\tCaf\xc3\xa9 \xd0\x94\n"}, Program::Configuration);
  Env env = EnvWith(c, 0);
  EXPECT_EQ(GetMsg(env, msg::FromNumber(5)), "Caf\xe9 ?");
  env.codePage = platform::CodePage::Cp1251;
  EXPECT_EQ(GetMsg(env, msg::FromNumber(5)), "Caf? \xc4");
}

// French sets ":", "!", "?" and ";" behind a text with a no-break space; the others as given.
TEST(MessageSigns, FrenchPutsANoBreakSpaceBeforeTheSignsTheProgramAppends) {
  // Message 9 is the no-break space alone, in the encoding GetMsg gives.
  const char kSpaces[] = "9\t\xc2\xa0\n10\tName \n";
  MessageCatalog c = MessageCatalog::FromFiles({kEnglish, kSpaces, kTest, kDutch}, Program::Configuration);
  const Env french = EnvWith(c, 20000);
  const std::string nb = GetMsg(french, msg::FromNumber(9));
  struct Case {
    int32_t base;
    std::string_view sign;
    std::string want;
  };
  // clang-format off
  const Case cases[] = {
      {20000, ":", "Trois" + nb + ":"},  {20000, ": ", "Trois" + nb + ": "}, {20000, " ?", "Trois" + nb + "?"},
      {20000, "!", "Trois" + nb + "!"},  {20000, ";", "Trois" + nb + ";"},   {20000, ":\n", "Trois" + nb + ":\n"},
      {20000, " ...", "Trois ..."},       {20000, "", "Trois"},               {0, ":", "Three:"},
      {0, " ?", "Three ?"},               {0, ": ", "Three: "},               {10000, ":", "Drie:"},
  };
  // clang-format on
  for (const Case& k : cases) {
    const Env env = EnvWith(c, k.base);
    EXPECT_EQ(GetMsgWith(env, msg::FromNumber(3), k.sign), k.want) << k.base << " \"" << k.sign << "\"";
  }
  // A sign before a text, written with its blank; the blank a text ends in becomes the space.
  EXPECT_EQ(Sign(french, " : ") + "x", nb + ": x");
  EXPECT_EQ(Sign(EnvWith(c, 0), " : ") + "x", " : x");
  EXPECT_EQ(GetMsgWith(french, msg::FromNumber(10), ":"), "Name" + nb + ":");
  EXPECT_EQ(GetMsgWith(EnvWith(c, 0), msg::FromNumber(10), ":"), "Name :");
  EXPECT_EQ(WithSign(french, "Trois" + nb, ":"), "Trois" + nb + ":");
}

TEST(BuiltinMessages, EveryBlockHoldsTheSameNumbers) {
  const MessageCatalog& c = MessageCatalog::Builtin(Program::Configuration);
  std::vector<int32_t> numbers = c.Numbers();
  // The system's own texts end at 1334; ours come after them.
  auto own = [](const std::vector<int32_t>& v) {
    return std::count_if(v.begin(), v.end(), [](int32_t n) { return n <= 1334; });
  };
  ASSERT_EQ(own(numbers), 740);
  EXPECT_EQ(numbers.front(), 3);
  for (int32_t base : kLanguageBases) {
    EXPECT_TRUE(c.HasBlock(base)) << base;
    for (int32_t n : numbers) {
      if (base == 10000 && n == 919) {
        EXPECT_FALSE(c.Find(base, msg::FromNumber(n)));
      } else {
        EXPECT_TRUE(c.Find(base, msg::FromNumber(n))) << "message " << n << " in block " << base;
      }
    }
  }
  EXPECT_EQ(own(MessageCatalog::Builtin(Program::Clock).Numbers()), 736);
}

TEST(BuiltinMessages, EscapesAndTrailingBlanksAreKept) {
  const MessageCatalog& c = MessageCatalog::Builtin(Program::Configuration);
  EXPECT_EQ(c.Find(0, msg::FromNumber(167)).value(), "Continuous dimming ");
  EXPECT_EQ(c.Find(0, msg::FromNumber(1256)).value(), "Set to Heating only ");
  EXPECT_EQ(c.Find(0, msg::FromNumber(312)).value(), "Temperture sens.");
}

// The English texts keep the spellings the system has always shown (the three the message
// notes name), and have their plain typos mended: a letter tripled, dropped, swapped or mistyped.
TEST(BuiltinMessages, PlainTyposAreMendedAndTheKeptSpellingsStay) {
  const MessageCatalog& c = MessageCatalog::Builtin(Program::Configuration);
  const std::pair<int, const char*> texts[] = {
      {312, "Temperture sens."},
      {264, "Audio Acces interface"},
      {670, "Creating tabels"},
      {313, "Humidity sens."},
      {981, "Automatically adjust clock for daylight saving changes"},
      {1186, "Wrong address: following address is in use: "},
      {1694, "Schematic implementation"},
  };
  for (const auto& [number, text] : texts) EXPECT_EQ(c.Find(0, msg::FromNumber(number)).value(), text) << number;
}

class StdBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { env.ui = &ui; }
  const platform::Box& Only() {
    EXPECT_EQ(ui.boxes.size(), 1u);
    return ui.boxes.back();
  }
  testsupport::ScriptedUi ui;
  Env env;
};

TEST_F(StdBoxesTest, SaveQuestionWithAnEmptyName) {
  ui.Expect("", Answer::Cancel);
  EXPECT_EQ(AskSaveChanged(env, ""), Answer::Cancel);
  const platform::Box& b = Only();
  EXPECT_EQ(b.text, "File  is changed!\n\rSave now?");
  EXPECT_EQ(b.buttons, Buttons::YesNoCancel);
  EXPECT_EQ(b.icon, Icon::Question);
  EXPECT_EQ(b.defaultButton, 1);
  EXPECT_EQ(b.title, std::optional<std::string>("VANTORIX Domotic system"));
}

TEST_F(StdBoxesTest, SaveQuestionNamesTheFileItIsGiven) {
  ui.Expect("/home/x/week.clk", Answer::Yes);
  EXPECT_EQ(AskSaveChanged(env, "/home/x/week.clk"), Answer::Yes);
  EXPECT_EQ(Only().text, "File /home/x/week.clk is changed!\n\rSave now?");
}

TEST_F(StdBoxesTest, TheFileAndEditorBoxes) {
  struct Case {
    std::function<Answer()> show;
    std::string text;
    Buttons buttons;
    Icon icon;
    int defaultButton;
    Answer answer;
  } cases[] = {
      {[&] { return AskDataLost(env); }, "Data will be lost!\n\rContinue?", Buttons::YesNo, Icon::Exclamation, 2,
       Answer::No},
      {[&] {
         ShowWrongVersion(env, "/home/x/plan.vuv");
         return Answer::OK;
       },
       "Wrong version\n\r/home/x/plan.vuv", Buttons::OK, Icon::Critical, 1, Answer::OK},
      {[&] {
         ShowOldVersion(env, "/home/x/plan.vuv");
         return Answer::OK;
       },
       "Old version, use V2.32 or V2.15 for conversion\n\r/home/x/plan.vuv", Buttons::OK, Icon::Critical, 1,
       Answer::OK},
      {[&] { return ShowConversionNotice(env); },
       "File is from an earlier TRAMELO version and will be converted!\n\r(The file will no longer be usable by earlier TRAMELO version!)",
       Buttons::OKCancel, Icon::Exclamation, 1, Answer::Cancel},
      {[&] {
         ShowNoProjectFile(env, "/home/x/plan.vuv");
         return Answer::OK;
       },
       "No TRAMELO file!\n\r/home/x/plan.vuv", Buttons::OK, Icon::Critical, 1, Answer::OK},
      {[&] {
         ShowEnterName(env);
         return Answer::OK;
       },
       "Enter a name!", Buttons::OK, Icon::Critical, 1, Answer::OK},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    ui.Expect("", c.answer);
    EXPECT_EQ(c.show(), c.answer) << c.text;
    const platform::Box& b = Only();
    EXPECT_EQ(b.text, c.text);
    EXPECT_EQ(b.buttons, c.buttons) << c.text;
    EXPECT_EQ(b.icon, c.icon) << c.text;
    EXPECT_EQ(b.defaultButton, c.defaultButton) << c.text;
    EXPECT_EQ(b.title, std::optional<std::string>("VANTORIX Domotic systems")) << c.text;
  }
}

TEST(StdBoxes, WithNoOneToAskTheDefaultButtonAnswers) {
  Env env;
  EXPECT_EQ(AskDataLost(env), Answer::No);
  EXPECT_EQ(AskSaveChanged(env, "x"), Answer::Yes);
}

// Each "%n" of a message takes its value, and only the message's own marks are filled in: a
// value that holds a mark (a "%2" typed into a date box, a port or file named so) shows as it is.
// The second value had gone into the first where that held its mark, and its own mark stayed.
TEST(FillIn, FillsInTheMessagesMarksNotThoseAValueHolds) {
  EXPECT_EQ(FillIn("There is no date %1: the date stays %2.", {"%2", "18-12-2026"}),
            "There is no date %2: the date stays 18-12-2026.");
  EXPECT_EQ(FillIn("%1 to %2 of %3", {"%3%2", "%1", "x"}), "%3%2 to %1 of x");
  EXPECT_EQ(FillIn("A (%2) %1", {"b", "a"}), "A (a) b");
  EXPECT_EQ(FillIn("%1 and %1", "a"), "a and %1");
  EXPECT_EQ(FillIn("No mark", "a"), "No mark");
}

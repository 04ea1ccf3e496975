// What the preset editor computes: the channel plan, the texts of the codes, typed frequencies,
// the gap rule of the spinner and the DTMF codes.
#include "modules/PresetLists.h"

#include <gtest/gtest.h>

#include "model/TestTexts.h"
#include "support/MemoryControls.h"

using namespace modules;
using namespace modules::presettab;

TEST(PresetChannels, FollowTheChannelPlan) {
  const std::vector<Channel>& ch = Channels();
  // The plan has 104 channels; the cases check each change of series, e.g. S01 at index 3 follows
  // E4 and E5 at 16 follows S10.
  ASSERT_EQ(ch.size(), 104u);
  struct Case {
    size_t index;
    const char* name;
    int code;
  };
  for (const Case& c : {Case{0, "E2", 1394}, Case{2, "E4", 1618}, Case{3, "S01", 1730}, Case{6, "S1", 2306},
                        Case{15, "S10", 3314}, Case{16, "E5", 3426}, Case{24, "S11", 4322}, Case{34, "S21", 5474},
                        Case{54, "S41", 8034}, Case{55, "E21", 8162}, Case{103, "E69", 14306}}) {
    EXPECT_EQ(ch[c.index].name, c.name) << c.index;
    EXPECT_EQ(ch[c.index].code, c.code) << c.name;
  }
  model::Env env = modeltest::MakeShippedEnv();
  testsupport::MemoryList list;
  FillChannelList(env, list);
  // The list puts "-" with data 0 before the channels, so list index = channel index + 1.
  // ChannelIndexOf returns that list index, 1 for 1394, and 0 for a code not in the plan.
  ASSERT_EQ(list.ListCount(), 105);
  EXPECT_EQ(list.entries[0].text, "-");
  EXPECT_EQ(list.ItemData(0), 0);
  EXPECT_EQ(list.entries[1].text, "E2 (48.25 MHz)");
  EXPECT_EQ(list.entries[104].text, "E69 (855.25 MHz)");
  EXPECT_EQ(list.ItemData(104), 14306);
  // Filling the list leaves nothing selected.
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(ChannelIndexOf(1394), 1);
  EXPECT_EQ(ChannelIndexOf(1395), 0);
}

TEST(PresetFrequency, TextOfACode) {
  model::Env env = modeltest::MakeShippedEnv();
  struct Case {
    int tab, code;
    const char* text;
  };
  // Code 0 shows "None", and codes below a tab's lowest frequency show as CVBS inputs: up to 1963
  // on Radio, whose lowest frequency code is 1964.
  for (const Case& c :
       {Case{Tv, 0, "None"}, Case{Tv, 700, "CVBS input 700"}, Case{Tv, 1394, "48.25 MHz"}, Case{Tv, 2222, "100.00 MHz"},
        Case{Tv, 15000, "898.63 MHz"}, Case{Radio, 1963, "CVBS input 1963"}, Case{Radio, 1964, "87.50 MHz"},
        Case{Radio, 2374, "108.00 MHz"}, Case{Doors, 3, "CVBS input 3"}, Case{Doors, 14306, "855.25 MHz"}})
    EXPECT_EQ(FrequencyText(env, c.tab, c.code), c.text) << c.tab << " " << c.code;
  // The decimal separator comes from env.locale, so a comma locale writes "48,25".
  platform::FixedLocale comma(',');
  env.locale = &comma;
  EXPECT_EQ(FrequencyText(env, Tv, 1394), "48,25 MHz");
}

TEST(PresetFrequency, TypedTextGivesTheNearestCodeInRange) {
  const std::string huge(400, '9');
  struct Case {
    int tab;
    const char* text;
    std::optional<int> code;
  };
  // Comma, point, a trailing " MHz", leading spaces and "None" are all accepted. Frequencies
  // outside the tab's range, and a 400-digit number, give no code. The two halfway texts 48.28125
  // and 48.34375 are expected on the even codes 1394 and 1396. On Doors, "4" gives 686 while "2"
  // gives 2.
  for (const Case& c : {Case{Tv, "100", 2222}, Case{Tv, "48,25", 1394}, Case{Tv, "48.25 MHz", 1394},
                        Case{Tv, " 48.25", 1394}, Case{Tv, "48.28125", 1394}, Case{Tv, "48.34375", 1396},
                        Case{Tv, "0", 0}, Case{Tv, "None", 0}, Case{Tv, "900", std::nullopt},
                        Case{Tv, huge.c_str(), std::nullopt}, Case{Radio, "87.5", 1964}, Case{Radio, "108", 2374},
                        Case{Radio, "108.05", std::nullopt}, Case{Doors, "2", 2}, Case{Doors, "CVBS input 3", 3},
                        Case{Doors, "4", 686}, Case{Doors, "-3", std::nullopt}, Case{Doors, "855.25", 14306}})
    EXPECT_EQ(TypedFrequencyCode(c.tab, c.text), c.code) << c.tab << " '" << c.text << "'";
}

TEST(PresetFrequency, GapRuleJumpsOverTheCodesBelowTheLowestFrequency) {
  struct Case {
    int tab;
    std::optional<int> last;
    int v, expected;
  };
  // For Tv and Radio, a value below the lowest frequency code becomes that code when coming up
  // from 0 or none, and 0 otherwise, e.g. Tv from 1394 down to 1393 gives 0. Doors keeps 0 to 4: a
  // step up from 4 jumps to 1394, and any value in between reached from 1394 drops to 4.
  for (const Case& c :
       {Case{Tv, std::nullopt, 1, 1394}, Case{Tv, 0, 1, 1394}, Case{Tv, 1394, 1393, 0}, Case{Tv, 700, 701, 0},
        Case{Tv, 700, 699, 0}, Case{Tv, 1394, 0, 0}, Case{Tv, 1394, 1395, 1395}, Case{Radio, 0, 1, 1964},
        Case{Radio, 1964, 1963, 0}, Case{Doors, 0, 1, 1}, Case{Doors, 4, 5, 1394}, Case{Doors, 1394, 1393, 4},
        Case{Doors, 4, 3, 3}, Case{Doors, 1394, 686, 4}, Case{Doors, 3, 686, 1394}, Case{Doors, 5, 2, 2}})
    EXPECT_EQ(ApplyGapRule(c.tab, c.last, c.v), c.expected) << c.tab << " " << c.last.value_or(-1) << " " << c.v;
}

TEST(PresetDoors, KindAndItemLists) {
  model::Env env = modeltest::MakeShippedEnv();
  env.prj.LocalMoods[2].Name = "Welcome";
  testsupport::MemoryList kinds, items;
  // The door kinds list has four entries; the last carries item data 9.
  FillDoorKindList(env, kinds);
  ASSERT_EQ(kinds.ListCount(), 4);
  EXPECT_EQ(kinds.entries[1].text, "Timed function");
  EXPECT_EQ(kinds.ItemData(3), 9);
  FillDoorItemList(env, items, 8);
  ASSERT_EQ(items.ListCount(), 1);
  // Item data is kind * 256 + index, so mood 2 under kind 8 is 2050 and its text includes the
  // mood's name.
  EXPECT_EQ(items.ItemData(0), 8 * 256 + 2);
  EXPECT_NE(items.entries[0].text.find("Welcome"), std::string::npos);
  // SelectExactly returns -1 and leaves nothing selected when no entry carries that data, and the
  // row index when one does.
  EXPECT_EQ(SelectExactly(items, 8 * 256 + 3), -1);
  EXPECT_EQ(items.ListIndex(), -1);
  EXPECT_EQ(SelectExactly(items, 8 * 256 + 2), 0);
  FillDoorItemList(env, items, 0);
  EXPECT_EQ(items.ListCount(), 0);
}

TEST(PresetDoors, DtmfTextKeepsOnlyCodeCharacters) {
  const std::string typed = "09afAF#* g\t-\x16", kept = "09AFAF#*";
  std::string out;
  for (char c : typed)
    if (const std::optional<char32_t> k = DtmfCharacter(char32_t(uint8_t(c)))) out += char(*k);
  EXPECT_EQ(out, kept);
  EXPECT_FALSE(DtmfCharacter(U'\u00e9'));
  // DtmfCode trims surrounding spaces and keeps at most five characters, so "  12345678 " gives
  // "12345" and all spaces give "".
  EXPECT_EQ(DtmfCode("  12345678 "), "12345");
  EXPECT_EQ(DtmfCode("   "), "");
  EXPECT_EQ(DtmfCode(" 1# "), "1#");
}

#include "model/MessageBlock.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Messages.h"

using model::BlockLine;

TEST(MessageBlock, EachLineIsOneKind) {
  struct Case {
    std::string_view line;
    BlockLine::Kind kind;
    int32_t number;
    std::string_view text;
  };
  // clang-format off
  const Case cases[] = {
      {"12\tText", BlockLine::Text, 12, "Text"},
      {"12\tText\r", BlockLine::Text, 12, "Text"},               // a file written with CR LF
      {"12\tText\r\r", BlockLine::Text, 12, "Text\r"},           // only the line end's CR goes
      {"167\tContinuous dimming ", BlockLine::Text, 167, "Continuous dimming "},
      {"5\t  two\tTABs ", BlockLine::Text, 5, "  two\tTABs "},  // the text is the rest, blanks kept
      {"7\t", BlockLine::Text, 7, ""},
      {"007\tSeven", BlockLine::Text, 7, "Seven"},
      {"2147483647\tLast", BlockLine::Text, 2147483647, "Last"},
      {"13\tDelete %1\\n\\\\", BlockLine::Text, 13, "Delete %1\\n\\\\"},  // escapes read later
      {"", BlockLine::Empty, 0, ""},
      {"\r", BlockLine::Empty, 0, ""},
      {" \t ", BlockLine::Empty, 0, ""},
      {"# 12\tcomment", BlockLine::Empty, 0, ""},
      {"#", BlockLine::Empty, 0, ""},
      {"@base 10000", BlockLine::Base, 10000, ""},
      {"@base 10000\r", BlockLine::Base, 10000, ""},
      {"@absent 919", BlockLine::Absent, 919, ""},
      // A blank before the TAB, before the number or before the directive's number is no number.
      {"12 \tText", BlockLine::Bad, 0, ""},
      {" 12\tText", BlockLine::Bad, 0, ""},
      {"12 Text", BlockLine::Bad, 0, ""},
      {"12", BlockLine::Bad, 0, ""},
      {"\tText", BlockLine::Bad, 0, ""},
      {" # comment", BlockLine::Bad, 0, ""},
      {"-12\tText", BlockLine::Bad, 0, ""},
      {"+12\tText", BlockLine::Bad, 0, ""},
      {"0x12\tText", BlockLine::Bad, 0, ""},
      {"12a\tText", BlockLine::Bad, 0, ""},
      {"2147483648\tToo big", BlockLine::Bad, 0, ""},
      {"@base", BlockLine::Bad, 0, ""},
      {"@base  10000", BlockLine::Bad, 0, ""},
      {"@base 10000 ", BlockLine::Bad, 0, ""},
      {"@base -5", BlockLine::Bad, 0, ""},
      {"@absent 9x", BlockLine::Bad, 0, ""},
      {"@basement 3", BlockLine::Bad, 0, ""},
      {"@other 3", BlockLine::Bad, 0, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const BlockLine parsed = model::ParseBlockLine(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << '"' << c.line << '"';
    if (c.kind == BlockLine::Bad || c.kind == BlockLine::Empty) continue;
    EXPECT_EQ(parsed.number, c.number) << '"' << c.line << '"';
    EXPECT_EQ(parsed.text, c.text) << '"' << c.line << '"';
  }
}

TEST(MessageBlock, EscapesAreReadAndOtherBackslashesStay) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a\\nb", "a\nb"},  {"a\\rb", "a\rb"},    {"a\\tb", "a\tb"},    {"a\\\\nb", "a\\nb"},
      {"a\\xb", "a\\xb"}, {"ends\\", "ends\\"}, {"\\\\\\\\", "\\\\"}, {"plain ", "plain "},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(model::UnescapeBlockText(text), want) << text;
}

// The program's catalogue takes a message from the lines the generator of names takes, and from
// no other: a line the parser calls bad gives no text, whatever number it seems to hold.
TEST(MessageBlock, TheCatalogueReadsTheTextLinesOnly) {
  const char kFile[] =
      "# a block\n@base 20000\n3\tThree\r\n12 \tTwelve\n 13\tThirteen\n14\tFourteen\\n\n@absent 15\n15 Fifteen\n"
      "-16\tMinus\n17\tlast line, no line end";
  std::vector<int> lines;
  model::ForEachBlockLine(kFile, [&](int line, const BlockLine& parsed) {
    if (parsed.kind == BlockLine::Text) lines.push_back(line);
  });
  EXPECT_EQ(lines, (std::vector<int>{3, 6, 10}));

  const model::MessageCatalog c = model::MessageCatalog::FromFiles({kFile}, model::Program::Configuration);
  EXPECT_EQ(c.Find(20000, msg::FromNumber(3)), "Three");
  EXPECT_EQ(c.Find(20000, msg::FromNumber(14)), "Fourteen\n");
  EXPECT_EQ(c.Find(20000, msg::FromNumber(17)), "last line, no line end");
  for (int n : {12, 13, 15, 16}) EXPECT_FALSE(c.Find(20000, msg::FromNumber(n))) << n;
}

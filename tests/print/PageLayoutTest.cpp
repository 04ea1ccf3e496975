// The whole documentation of a project holding every kind, on devices with the line heights
// and character widths of real fonts: nothing below the text area, no text over another.
#include <gtest/gtest.h>

#include <sstream>

#include "EveryKind.h"
#include "PrintFixture.h"
#include "model/Messages.h"
#include "print/PrintRun.h"

namespace {

using printtest::PrintFixture;
using Text = testsupport::RecordingPrinter::Text;

std::optional<platform::PrintPicture> Picture(int type) { return platform::PrintPicture{type, 50, 74}; }

// Where a text puts ink: its blanks at either end take room but print nothing.
struct Ink {
  const Text* text;
  double left, right, top, bottom;
};

std::vector<Ink> Inks(const testsupport::RecordingPrinter& p) {
  std::vector<Ink> out;
  for (const Text& t : p.texts) {
    const size_t first = t.text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const size_t last = t.text.find_last_not_of(' ');
    const double perChar = p.widthMmPerPoint * t.font.size;
    out.push_back({&t, t.x + perChar * double(first), t.x + perChar * double(last + 1), t.y,
                   t.y + p.lineMmPerPoint * t.font.size});
  }
  return out;
}

std::string Where(const Ink& i) {
  std::ostringstream s;
  s << "page " << i.text->page << " x " << i.left << ".." << i.right << " y " << i.top << ".." << i.bottom << " \""
    << i.text->text << "\"";
  return s.str();
}

// The sections a print can hold, each ticked alone.
struct Section {
  std::string name;
  print::PrintChoices choices;
};

std::vector<Section> EverySection() {
  std::vector<Section> out;
  auto add = [&](std::string name, auto tick) {
    print::PrintChoices c;
    tick(c);
    out.push_back({std::move(name), c});
  };
  add("output modules", [](auto& c) { c.out[1] = true; });
  add("relays", [](auto& c) { c.out[2] = true; });
  add("dimmers", [](auto& c) { c.out[3] = true; });
  add("interfaces", [](auto& c) { c.input[1] = true; });
  add("interface data", [](auto& c) { c.input[2] = true; });
  for (int k : print::kFunctionSections) add("kind " + std::to_string(k), [k](auto& c) { c.fnc[size_t(k)] = true; });
  add("options", [](auto& c) { c.option = true; });
  return out;
}

void Print(PrintFixture& f, const print::PrintChoices& c) {
  ASSERT_EQ(print::RunPrint(f.run, c, print::DefaultSectionPrinters(Picture), [] { return false; }),
            print::RunResult::Printed);
}

// Pages from 240 to 300 mm high and two line heights put the blocks of every section at every
// height of a page; each text ends above the bottom limit.
TEST(PageLayout, NoTextOfAnySectionReachesBelowTheBottomLimit) {
  for (const Section& section : EverySection()) {
    SCOPED_TRACE(section.name);
    int below = 0;
    for (double lineMm : {0.42, 0.5}) {
      for (double height = 240; height <= 300; height += 5) {
        PrintFixture f;
        printtest::FillEveryKind(f.env, 40);
        f.printer.height = height;
        f.printer.lineMmPerPoint = lineMm;
        f.printer.widthMmPerPoint = 0.2;
        Print(f, section.choices);
        for (const Ink& i : Inks(f.printer))
          if (i.bottom > f.run.BottomLimit + 1e-6 && below++ < 3)
            ADD_FAILURE() << "page height " << height << ", " << lineMm << " mm/pt: " << Where(i) << " below "
                          << f.run.BottomLimit;
      }
    }
    EXPECT_EQ(below, 0);
  }
}

// Every section in three languages (Dutch and Russian texts run longer than English ones) and
// two character widths: no text prints over another.
TEST(PageLayout, NoTwoTextsOverlapInAnyLanguage) {
  struct Language {
    int32_t base;
    platform::CodePage page;
  };
  for (const Language lang : {Language{0, platform::CodePage::Cp1252}, Language{10000, platform::CodePage::Cp1252},
                              Language{25000, platform::CodePage::Cp1251}}) {
    for (double widthMm : {0.2, 0.25}) {
      SCOPED_TRACE(testing::Message() << "language " << lang.base << ", " << widthMm << " mm/pt");
      PrintFixture f;
      f.env.prj.Options.LanguageBase = lang.base;
      f.env.codePage = lang.page;
      model::FillTextTables(f.env);
      printtest::FillEveryKind(f.env, 25);
      f.printer.lineMmPerPoint = 0.45;
      f.printer.widthMmPerPoint = widthMm;
      print::PrintChoices all;
      all.out = {false, true, true, true, false};
      all.input = {false, true, true};
      for (int k : print::kFunctionSections) all.fnc[size_t(k)] = true;
      all.option = true;
      Print(f, all);
      const std::vector<Ink> inks = Inks(f.printer);
      int overlaps = 0;
      for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size() && inks[b].text->page == inks[a].text->page; ++b) {
          const Ink &i = inks[a], &j = inks[b];
          const bool rows = i.top < j.bottom - 1e-6 && j.top < i.bottom - 1e-6;
          const bool columns = i.left < j.right - 1e-6 && j.left < i.right - 1e-6;
          if (rows && columns && overlaps++ < 5) ADD_FAILURE() << Where(i) << "\n  over " << Where(j);
        }
      EXPECT_EQ(overlaps, 0);
    }
  }
}

}  // namespace

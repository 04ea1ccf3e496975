#include <gtest/gtest.h>

#include <map>

#include "PrintFixture.h"
#include "print/PrintRun.h"

namespace {

using printtest::PrintFixture;

// Section printers that only note what ran, so the run's order and cancelling show.
struct Journal {
  std::vector<std::string> log;
  print::SectionPrinters printers() {
    print::SectionPrinters p;
    p.moduleList = [this](print::PageRun& run, int kind) {
      print::PrintPageHeader(run, kind, true, "");
      log.push_back("list " + std::to_string(kind));
    };
    p.printerFnc = [this](print::PageRun& run, int kind, int item) {
      log.push_back(std::to_string(kind) + ":" + std::to_string(item));
      run.printer.Print("item " + std::to_string(item), true);
    };
    p.interfaceData = [this](print::PageRun&) { log.push_back("data"); };
    p.options = [this](print::PageRun&) { log.push_back("options"); };
    return p;
  }
};

TEST(PrintRun, NothingTickedMakesNoPageButEndsTheEmptyDocument) {
  PrintFixture f;
  Journal j;
  EXPECT_EQ(print::RunPrint(f.run, {}, j.printers(), [] { return false; }), print::RunResult::Printed);
  EXPECT_TRUE(f.printer.texts.empty());
  EXPECT_EQ(f.printer.ended, 1);
  EXPECT_EQ(f.printer.killed, 0);
}

TEST(PrintRun, EveryTickableSectionInItsOrderEachOnANewPage) {
  PrintFixture f;
  f.env.prj.TimedFncs[0].Name = "Stairs";
  Journal j;
  print::PrintChoices c;
  c.out = {false, true, true, true, false};  // the not-connected box cannot be ticked
  c.input = {false, true, true};
  for (int k : print::kFunctionSections) c.fnc[k] = true;
  c.option = true;
  ASSERT_EQ(print::RunPrint(f.run, c, j.printers(), [] { return false; }), print::RunResult::Printed);
  const std::vector<std::string> want = {"list 1", "list 6", "data", "5:0", "options"};
  EXPECT_EQ(j.log, want);
  // List 1, relays, dimmers, list 6 and the twelve function kinds: a page each.
  EXPECT_EQ(f.printer.Page(), 16);
  EXPECT_EQ(f.printer.OnPage(1).at(0).text, "VANTORIX domotic systems");
  EXPECT_EQ(f.printer.Find("item 0")->page, 5);
}

TEST(PrintRun, ItemsInIncreasingOrderWithABreakOnlyWhenTheBlockWouldReachTheBottom) {
  PrintFixture f;
  for (int i : {69, 3, 17, 0}) f.env.prj.TimedFncs.at(size_t(i)).Name = "T";
  Journal j;
  print::SectionPrinters p = j.printers();
  // Each item is one line, and the first one a block that alone fills the page.
  p.printerFnc = [&](print::PageRun& run, int, int item) {
    run.printer.Print("item " + std::to_string(item), false);
    run.printer.SetY(item == 0 ? 300 : run.printer.Y() + 4.4);
  };
  print::SetupPrinter(f.run);
  print::PrintSection(f.run, p, 5);
  std::vector<std::string> items;
  for (const auto& t : f.printer.texts)
    if (t.text.starts_with("item ")) items.push_back(t.text.substr(5) + "@" + std::to_string(t.page));
  // Item 0 stays under the first header; item 3 goes to a new page, 17 and 69 follow it.
  EXPECT_EQ(items, (std::vector<std::string>{"0@1", "3@2", "17@2", "69@2"}));
  EXPECT_EQ(f.printer.Page(), 2);
  EXPECT_EQ(f.printer.OnPage(2).at(0).text, "VANTORIX domotic systems");
}

TEST(PrintRun, ABreakComesOnceTheReserveNoLongerFitsAboveTheBottomLimit) {
  PrintFixture f;
  for (int i = 0; i < 70; ++i) f.env.prj.TimedFncs[size_t(i)].Name = "T";
  Journal j;
  print::SectionPrinters p = j.printers();
  p.printerFnc = [&](print::PageRun& run, int, int) {
    run.printer.Print("item", false);
    run.printer.SetY(run.printer.Y() + 10);
  };
  print::SetupPrinter(f.run);
  print::PrintSection(f.run, p, 5);
  std::vector<std::pair<int, double>> starts;  // page and y of each item
  for (const auto& t : f.printer.texts)
    if (t.text == "item") starts.emplace_back(t.page, t.y);
  ASSERT_EQ(starts.size(), 70u);
  // Reserve of a timed function: 2 lines of 4.4 mm, 9 mm; a block may start below 251.
  for (auto [page, y] : starts) EXPECT_LT(y, 260 - 9) << page;
  EXPECT_EQ(starts[0].second, starts[23].second);  // every page's first item under its header
  EXPECT_EQ(starts[23].first, 2);
  EXPECT_EQ(starts[22].first, 1);
}

// A block taller than the kind's reserve (six lines of a process, whose reserve is one line)
// starts the next page when it would reach below the bottom limit, and only then; the block
// is measured without printing it.
TEST(PrintRun, ABlockThatWouldReachBelowTheBottomLimitStartsTheNextPage) {
  PrintFixture f;
  for (int i = 0; i < 40; ++i) f.env.prj.Processes[size_t(i)].Name = "P";
  print::SectionPrinters p;
  p.printerFnc = [](print::PageRun& run, int, int item) {
    run.printer.SetFontSize(9);
    for (int line = 0; line < 6; ++line) run.printer.Print(std::to_string(item) + "." + std::to_string(line), true);
  };
  print::SetupPrinter(f.run);
  print::PrintSection(f.run, p, 3);
  const double line = 0.4 * 9;
  std::map<int, double> lowest;  // by page
  for (const auto& t : f.printer.texts) {
    EXPECT_LE(t.y + t.font.size * 0.4, f.run.BottomLimit + 1e-9) << t.text;
    if (t.text.find('.') != std::string::npos) lowest[t.page] = std::max(lowest[t.page], t.y + line);
    if (t.text.size() > 2 && t.text.substr(t.text.size() - 2) == ".5") {
      EXPECT_EQ(f.printer.Find(t.text.substr(0, t.text.size() - 1) + "0")->page, t.page) << "one block, one page";
    }
  }
  ASSERT_GE(lowest.size(), 2u);
  for (auto [page, bottom] : lowest)
    if (page < f.printer.Page()) {
      EXPECT_GT(bottom, f.run.BottomLimit - 6 * line) << "a block more would have fit";
    }
}

TEST(PrintRun, CancelFinishesTheSectionSkipsTheRestAndAbandonsTheDocument) {
  PrintFixture f;
  Journal j;
  print::PrintChoices c;
  c.out = {false, true, false, false, false};
  c.input = {false, true, true};
  c.option = true;
  bool cancel = false;
  print::SectionPrinters p = j.printers();
  p.moduleList = [&](print::PageRun& run, int kind) {
    print::PrintPageHeader(run, kind, true, "");
    cancel = true;  // as a Cancel click served inside the section
    run.printer.Print("rest of list " + std::to_string(kind), true);
  };
  EXPECT_EQ(print::RunPrint(f.run, c, p, [&] { return cancel; }), print::RunResult::Cancelled);
  EXPECT_NE(f.printer.Find("rest of list 1"), nullptr);
  EXPECT_EQ(f.printer.Find("rest of list 6"), nullptr);
  EXPECT_TRUE(j.log.empty());
  EXPECT_EQ(f.printer.killed, 1);
  EXPECT_EQ(f.printer.ended, 0);
}

TEST(PrintRun, ACancelDuringTheLastSectionStillAbandons) {
  PrintFixture f;
  print::PrintChoices c;
  c.option = true;
  bool cancel = false;
  print::SectionPrinters p;
  p.options = [&](print::PageRun&) { cancel = true; };
  EXPECT_EQ(print::RunPrint(f.run, c, p, [&] { return cancel; }), print::RunResult::Cancelled);
  EXPECT_EQ(f.printer.killed, 1);
}

TEST(PrintRun, AFailedDeviceEndsTheRunAndAbandonsTheDocument) {
  PrintFixture f;
  Journal j;
  print::PrintChoices c;
  c.input = {false, true, true};
  print::SectionPrinters p = j.printers();
  p.moduleList = [&](print::PageRun&, int) {
    f.printer.failed = true;
    j.log.push_back("list");
  };
  EXPECT_EQ(print::RunPrint(f.run, c, p, [] { return false; }), print::RunResult::PrinterFailed);
  EXPECT_EQ(j.log, std::vector<std::string>{"list"});
  EXPECT_EQ(f.printer.killed, 1);
  EXPECT_EQ(f.printer.ended, 0);
}

// A queue that takes no jobs refuses the document only when it is handed over, at its end.
TEST(PrintRun, ADocumentRefusedAsItEndsIsAFailure) {
  PrintFixture f;
  Journal j;
  print::PrintChoices c;
  c.fnc[5] = true;
  f.printer.refusesAtEnd = true;
  EXPECT_EQ(print::RunPrint(f.run, c, j.printers(), [] { return false; }), print::RunResult::PrinterFailed);
  EXPECT_EQ(f.printer.ended, 1);
  EXPECT_EQ(f.printer.killed, 0);
}

TEST(PrintRun, PageNumbersStartAgainInTheNextRun) {
  PrintFixture f;
  print::PrintChoices c;
  c.fnc[5] = true;
  c.fnc[6] = true;
  Journal j;
  print::RunPrint(f.run, c, j.printers(), [] { return false; });
  testsupport::RecordingPrinter second;
  print::PageRun run2{f.env, second, f.locale, f.clock, {}};
  print::RunPrint(run2, c, j.printers(), [] { return false; });
  EXPECT_NE(second.Find("Pg. 1"), nullptr);
  EXPECT_NE(second.Find("Pg. 2"), nullptr);
  EXPECT_EQ(second.Find("Pg. 3"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <ostream>
#include <set>
#include <tuple>

#include "EveryKind.h"
#include "EverydayHouses.h"
#include "FullLength.h"
#include "KeyMarks.h"
#include "PdfPages.h"
#include "PrintFixture.h"
#include "SmallFolder.h"
#include "platform/ForwardingPrinter.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrint.h"
#include "print/FrmPrinting.h"
#include "print/InterfaceData.h"
#include "modules/ModulePicturesQt.h"
#include "print/ModulePictures.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/StoragePage.h"
#include "messages/MessageIds.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/TextQt.h"
#include "support/CaptionFit.h"
#include "support/Environment.h"
#include "support/FakePlatform.h"
#include "support/Languages.h"
#include "support/ProgressWatch.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"

namespace {

using testsupport::App;

// A file in the test's own folder, named as the printer takes it.
QString FileIn(const testsupport::TempDir& dir, const QString& name) {
  return QString::fromStdString(dir / name.toStdString());
}

using printtest::PdfPages;


struct PrintDialog : ::testing::Test, printtest::PrintFixture {
  std::shared_ptr<testsupport::RecordingPrinter> device = std::make_shared<testsupport::RecordingPrinter>();
  std::unique_ptr<print::FrmPrint> Open() {
    App();
    return std::make_unique<print::FrmPrint>(
        env,
        [this] {
          return print::PrintTarget{device, {}};
        },
        print::ModulePicture);
  }
  static QCheckBox* Box(QWidget& w, const char* name) { return w.findChild<QCheckBox*>(name); }
};

TEST_F(PrintDialog, OpensWithEveryBoxClearAndTheNotConnectedBoxHidden) {
  auto dlg = Open();
  EXPECT_EQ(dlg->windowTitle(), "Print Vaduruda file");
  const auto boxes = dlg->findChildren<QCheckBox*>();
  EXPECT_EQ(boxes.size(), 4 + 2 + 12 + 1);
  for (QCheckBox* b : boxes) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_TRUE(Box(*dlg, "ChkOut_4")->isHidden());
  EXPECT_EQ(Box(*dlg, "ChkFnc_54")->text(), "Messages and Alarms");
  EXPECT_EQ(Box(*dlg, "ChkInt_2")->text(), "Interface data");
}

TEST_F(PrintDialog, OkPrintsTheTickedSectionsAsOneDocument) {
  env.prj.Modules[3].Name = "Hall";
  env.prj.Modules[3].Type = 2;
  auto dlg = Open();
  Box(*dlg, "ChkInt_1")->setChecked(true);
  Box(*dlg, "ChkInt_2")->setChecked(true);
  dlg->findChild<QPushButton*>("CmdOK")->click();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(device->Page(), 2);
  EXPECT_NE(device->Find("Touch panels, Inputs & Others"), nullptr);
  EXPECT_EQ(device->Find("Hall")->page, 2);
  EXPECT_EQ(device->ended, 1);
}

TEST_F(PrintDialog, CancelPrintsNothing) {
  auto dlg = Open();
  Box(*dlg, "ChkInt_1")->setChecked(true);
  dlg->findChild<QPushButton*>("CmdCancel")->click();
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  EXPECT_TRUE(device->texts.empty());
  EXPECT_EQ(device->ended + device->killed, 0);
}

// The dialog has no default button: Enter on a box prints nothing and leaves it open; Enter on a
// button presses it.
TEST_F(PrintDialog, EnterPressesTheFocusedButtonOnly) {
  auto dlg = Open();
  QCheckBox* box = Box(*dlg, "ChkInt_1");
  box->setChecked(true);
  EXPECT_EQ(testsupport::ButtonsClickedByKey(*dlg, *box, Qt::Key_Return), QStringList{});
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(testsupport::ButtonsClickedByKey(*dlg, *dlg->findChild<QPushButton*>("CmdOK"), Qt::Key_Return),
            QStringList{"CmdOK"});
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_NE(device->Find("Touch panels, Inputs & Others"), nullptr);
}

// A printer that fails: the message says where another printer or a PDF file is chosen, in the
// words of the menus.
TEST_F(PrintDialog, AFailedPrinterNamesPrinterSetup) {
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  device->failed = true;
  ui.Expect(
      "The printer could not print the document; nothing was printed.\n\r"
      "Choose another printer, or a PDF file, in File > Printer Setup.");
  auto dlg = Open();
  Box(*dlg, "ChkInt_1")->setChecked(true);
  dlg->findChild<QPushButton*>("CmdOK")->click();
  EXPECT_EQ(device->killed, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, std::optional<std::string>(model::kTitleSystems));  // as the program's other boxes
  env.prj.Options.LanguageBase = model::lang::Russian;
  env.codePage = platform::CodePage::Cp1251;
  EXPECT_NE(print::PrintFailedText(env, {}, "").find("Файл > Настройка принтера"), std::string::npos);
}

// A system without any printer: Qt's PDF printer without a file until Printer Setup names one.
struct PrintWithoutPrinter : ::testing::Test {
  QApplication& app = App();
  const testsupport::TempDir dir;
  const std::string folder = dir.path();
  printtest::PrintFixture f;
  const std::unique_ptr<QPrinter> made = platform::NewPrinter();
  QPrinter& printer = *made;
  testsupport::FakeFileDialogs dialogs;

  PrintWithoutPrinter() {
    f.env.prj.Modules[0].Name = "Panel";
    f.env.prj.Modules[0].Type = 8;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName({});
  }
  // File > Print with the list of input modules ticked, OK clicked `clicks` times;
  // `duringTheRun` runs at the run's first event pass.
  void PrintInputList(int clicks = 1, const std::function<void()>& duringTheRun = {}) {
    platform::SetModalHandler([&](QDialog& d) {
      d.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
      if (duringTheRun) QTimer::singleShot(0, duringTheRun);
      for (int i = 0; i < clicks; ++i) {
        d.findChild<QPushButton*>("CmdOK")->click();
        if (i + 1 < clicks) {
          EXPECT_EQ(d.result(), QDialog::Rejected) << "the dialog stays after a cancelled file box";
          EXPECT_TRUE(d.findChild<QCheckBox*>("ChkInt_1")->isChecked());
        }
      }
      return d.result();
    });
    print::ShowFrmPrint(f.env, printer, dialogs);
    platform::SetModalHandler(nullptr);
  }
};

// Each print asks for its PDF file: the project's name with ".pdf" is proposed, Cancel there
// keeps the dialog and its choices, and the printer keeps no file for the next print.
TEST_F(PrintWithoutPrinter, EachPrintAsksForItsPdfFile) {
  ASSERT_TRUE(platform::PrintsNowhere(printer));
  f.env.prj.ProjectFile = folder + "/Квартира Иванова.vuv";
  const std::string pdf = folder + "/Квартира Иванова.pdf";
  dialogs.AnswerSave(std::nullopt).AnswerSave(pdf);
  PrintInputList(2);
  ASSERT_EQ(dialogs.saved.size(), 2u);
  const platform::FileDialogSpec& spec = dialogs.saved[0];
  EXPECT_EQ(spec.fileName, pdf);
  ASSERT_EQ(spec.filters.size(), 1u);
  EXPECT_EQ(spec.filters[0].description, "PDF files (*.pdf) ");
  EXPECT_EQ(spec.filters[0].pattern, "*.pdf");
  EXPECT_EQ(spec.defaultExtension, "pdf");
  EXPECT_TRUE(spec.confirmOverwrite);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_TRUE(platform::PrintsNowhere(printer));

  const std::string second = folder + "/second.pdf";
  dialogs.AnswerSave(second);
  PrintInputList();
  EXPECT_EQ(dialogs.saved.size(), 3u);
  EXPECT_EQ(PdfPages(second), 1);
}

// A PDF file that cannot be written is named whole in the message, which comes when the
// progress box is gone from the screen.
TEST_F(PrintWithoutPrinter, APdfFileThatCannotBeWrittenIsNamed) {
  f.env.prj.Options.LanguageBase = model::lang::Russian;
  f.env.codePage = platform::CodePage::Cp1251;
  model::FillTextTables(f.env);
  testsupport::ProgressWatchingUi ui;
  f.env.ui = &ui;
  const std::string pdf = folder + "/нет/Café Jansen.pdf";
  ui.Expect(model::InUtf8(f.env, model::GetMsg(f.env, msg::ThePdfFileCouldNotBeWritten)) + "\n\r" + pdf);
  dialogs.AnswerSave(pdf);
  PrintInputList();
  ui.VerifyDone();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(ui.boxes[0].utf8);
  EXPECT_FALSE(ui.progressShown);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Printer Setup chose an existing PDF file, and Yes to replace it: the new document replaces it
// only once the run is done, as a save replaces a project, so Cancel on the way leaves it whole.
TEST_F(PrintWithoutPrinter, ACancelledPrintLeavesThePdfFileItWouldReplace) {
  const std::string old = "%PDF-1.4 the document printed last week";
  const std::string pdf = dir.Write("Villa.pdf", old);
  printer.setOutputFileName(QString::fromStdString(pdf));  // what the set-up's Print to File does
  PrintInputList(1, testsupport::CancelProgressBox);
  EXPECT_EQ(testsupport::ReadFile(pdf), old);
  PrintInputList();
  EXPECT_EQ(PdfPages(pdf), 1);
}

// The temporary folder the document is drawn in while a print runs.
struct SpoolFolder : PrintWithoutPrinter {
  // The list of input modules and their pages, printed through the print dialog as the program
  // prints them; `atTheEnd` runs as the document is handed over.
  void PrintEverything(const std::function<void()>& atTheEnd = {}) {
    struct AtTheEnd : platform::ForwardingPrinter {
      AtTheEnd(std::shared_ptr<platform::Printer> d, std::function<void()> f)
          : ForwardingPrinter(*d), device(std::move(d)), then(std::move(f)) {}
      void EndDoc() override {
        if (then) then();
        ForwardingPrinter::EndDoc();
      }
      std::shared_ptr<platform::Printer> device;
      std::function<void()> then;
    };
    print::FrmPrint dlg(
        f.env,
        [&]() -> print::PrintTarget {
          auto qt = std::make_shared<platform::QtPrinter>(printer, f.env.codePage, print::DrawModulePicture);
          return print::PrintTarget{
              std::make_shared<AtTheEnd>(qt, atTheEnd), QFile::encodeName(printer.outputFileName()).toStdString(), {}};
        },
        print::ModulePicture);
    dlg.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
    dlg.findChild<QCheckBox*>("ChkInt_2")->setChecked(true);
    dlg.CmdOK_Click();
  }
  // A project of thirty touch screens, printed into `pdf` in the temporary folder of now: the
  // document's bytes.
  std::string PrintThirtyPanels(const std::string& pdf) {
    for (int a = 1; a <= 30; ++a) {
      f.env.prj.Modules[size_t(a)].Name = "Panel " + std::to_string(a);
      f.env.prj.Modules[size_t(a)].Type = 8;
    }
    printer.setOutputFileName(QString::fromStdString(pdf));
    PrintEverything();
    return testsupport::ReadFile(pdf);
  }
};

// A temporary folder that fills up while the document is drawn: the PDF file the print would
// replace stays as it was, and the user is told which folder could not hold the document.
TEST_F(SpoolFolder, OneThatFillsUpLeavesThePdfFileAsItWasAndIsNamed) {
  const std::string pdf = folder + "/Villa.pdf";
  const std::string before = PrintThirtyPanels(pdf);
  ASSERT_EQ(PdfPages(pdf), 32);
  const printtest::SmallFolder tmp(folder + "/tmp", 64 * 1024);
  if (!tmp.problem.empty()) GTEST_SKIP() << tmp.problem;
  const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
  testsupport::ScriptedUi ui;
  f.env.ui = &ui;
  ui.Expect(model::GetMsg(f.env, msg::TheDocumentCouldNotBeMadeInTheTemporaryFolder) + "\n\r" + tmp.path() + ": " +
            std::strerror(ENOSPC));
  PrintEverything();
  ui.VerifyDone();
  EXPECT_EQ(testsupport::ReadFile(pdf), before);
}

// A temporary folder one page too small for the document: its last bytes, which the spool may
// still keep when the document ends, are written and checked before the document is handed
// over, and the folder is named; a folder of one page more takes the document.
TEST_F(SpoolFolder, OneThatLacksRoomForTheLastBytesIsNamedOneThatHasItTakesTheDocument) {
  const std::string pdf = folder + "/Villa.pdf";
  const std::string before = PrintThirtyPanels(pdf);
  ASSERT_EQ(PdfPages(pdf), 32);
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t pages = (before.size() + page - 1) / page;
  testsupport::ScriptedUi ui;
  f.env.ui = &ui;
  {
    const printtest::SmallFolder tmp(folder + "/short", (pages - 1) * page);
    if (!tmp.problem.empty()) GTEST_SKIP() << tmp.problem;
    const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
    ui.Expect(model::GetMsg(f.env, msg::TheDocumentCouldNotBeMadeInTheTemporaryFolder) + "\n\r" + tmp.path() + ": " +
              std::strerror(ENOSPC));
    PrintEverything();
    ui.VerifyDone();
    EXPECT_EQ(testsupport::ReadFile(pdf), before);
  }
  std::filesystem::remove(pdf);
  const printtest::SmallFolder tmp(folder + "/whole", pages * page);
  ASSERT_EQ(tmp.problem, "");
  const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
  PrintEverything();
  ui.VerifyDone();
  EXPECT_EQ(testsupport::ReadFile(pdf).size(), before.size());
}

// While the document is drawn and handed over, the temporary folder holds no file of it by
// name: a print that is killed on the way leaves nothing there.
TEST_F(SpoolFolder, HoldsNoFileOfTheDocumentWhileItIsMade) {
  const testsupport::TempDir tmp;
  const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
  const std::string pdf = folder + "/Villa.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf));
  std::vector<std::string> seen;
  bool looked = false;
  PrintEverything([&] {
    looked = true;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) seen.push_back(entry.path().string());
  });
  EXPECT_TRUE(looked);
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_EQ(PdfPages(pdf), 2);
}

// The texts of each page of a PDF, as pdftotext reads them; none where the machine lacks it.
std::optional<std::vector<std::string>> PageTexts(const std::string& pdf) {
  FILE* out = popen(("pdftotext -q '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (!out) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  if (pclose(out) != 0) return std::nullopt;
  std::vector<std::string> pages;
  for (size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
    pages.push_back(text.substr(at, end - at));
  return pages;
}

// A PDF file holds what the set-up asked of it: the pages of its range, every copy, collated or
// not, the last page first where asked.
TEST_F(SpoolFolder, APdfFileHoldsTheRangeAndTheCopiesTheSetUpAsked) {
  f.env.prj.Modules[4].Name = "Hall";
  f.env.prj.Modules[4].Type = 2;
  const std::string pdf = folder + "/Villa.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf));
  PrintEverything();
  const std::optional<std::vector<std::string>> all = PageTexts(pdf);
  if (!all) GTEST_SKIP() << "no pdftotext (package poppler-utils) to read the pages with";
  ASSERT_EQ(all->size(), 3u);
  ASSERT_NE((*all)[1], (*all)[2]);
  struct Case {
    int from, to, copies;
    bool collate, lastFirst;
    std::vector<int> pages;  // of the whole document, 1 the first
  };
  const Case cases[] = {
      {2, 3, 2, true, false, {2, 3, 2, 3}},
      {2, 3, 2, false, false, {2, 2, 3, 3}},
      {0, 0, 1, true, true, {3, 2, 1}},
      {3, 3, 1, true, false, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " x" << c.copies << (c.collate ? " collated" : "")
                                    << (c.lastFirst ? " last first" : ""));
    printer.setPrintRange(c.from ? QPrinter::PageRange : QPrinter::AllPages);
    if (c.from) printer.setFromTo(c.from, c.to);
    printer.setCopyCount(c.copies);
    printer.setCollateCopies(c.collate);
    printer.setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    PrintEverything();
    std::vector<std::string> expected;
    for (int page : c.pages) expected.push_back((*all)[size_t(page - 1)]);
    EXPECT_EQ(PageTexts(pdf), expected);
  }
}

TEST(FrmPrintingBox, CaptionLabelAndACancelFlagThatOnlyClicksSet) {
  App();
  printtest::PrintFixture f;
  print::FrmPrinting box(f.env);
  box.show();
  EXPECT_EQ(box.windowTitle(), "Printing ...");
  EXPECT_EQ(box.LblPrint()->text(), "Printing ... ...");
  EXPECT_FALSE(box.Cancelled());
  auto* cancel = box.findChild<QPushButton*>("CmdCancel");
  EXPECT_EQ(cancel->property("Tag").toString(), "False");
  cancel->click();
  cancel->click();
  EXPECT_TRUE(box.Cancelled());
  EXPECT_EQ(cancel->property("Tag").toString(), "True");
  EXPECT_TRUE(box.isVisible());  // the box stays until its owner unloads it
}

// The progress box shows its caption in the title bar and its texts whole, in every language and
// in a small and a large font; the owner's close() takes it from the screen.
TEST(FrmPrintingBox, FitsItsCaptionAndTextsInEveryLanguageAndFont) {
  App();
  const QFont before = QApplication::font();
  for (const double points : {7.0, 20.0}) {
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    for (const int32_t base : model::kLanguageBases) {
      SCOPED_TRACE(std::to_string(base) + " at " + std::to_string(points) + " pt");
      printtest::PrintFixture f;
      f.env.prj.Options.LanguageBase = base;
      f.env.codePage = model::LanguageCodePage(base).value_or(platform::CodePage::Cp1252);
      print::FrmPrinting box(f.env);
      box.show();
      QApplication::processEvents();
      EXPECT_EQ(box.windowTitle(), platform::ToQt(f.env.codePage, model::GetMsg(f.env, msg::Printing)));
      EXPECT_GE(box.width(), platform::TitleBarWidth(box.windowTitle()));
      EXPECT_EQ(testsupport::CutCaptions(box), std::vector<std::string>{});
      if (base == model::lang::Russian && points == 20.0) testsupport::SaveShot(box, "FrmPrinting-ru.png");
      box.close();
      EXPECT_FALSE(box.isVisible());
      EXPECT_FALSE(box.Cancelled());
    }
  }
  QApplication::setFont(before);
}

TEST(QtPrinter, APdfOfARunAndNoFileForARunThatPrintsNothing) {
  App();
  const testsupport::TempDir dir;
  printtest::PrintFixture f;
  f.env.prj.Modules[0].Name = "Kitchen panel";
  f.env.prj.Modules[0].Type = 8;
  f.env.prj.Modules[0].Key[0].EngraveTop = "LIGHT";
  f.env.prj.TimedFncs[1].Name = "Stairs";
  f.env.prj.TimedFncs[1].OutputFnc = {1, 0, 3, 255, 90};
  f.env.prj.Options.PrincipalName = "Jansen";
  auto pdf = [&](const QString& name, bool tick) {
    const std::unique_ptr<QPrinter> made = platform::NewPrinter();
    QPrinter& printer = *made;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(FileIn(dir, name));
    platform::QtPrinter device(printer, f.env.codePage, print::DrawModulePicture);
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::PrintChoices c;
    c.input = {false, tick, tick};
    c.fnc[5] = tick;
    c.option = tick;
    print::RunPrint(run, c, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; });
    // Real metrics: the limits come from the page, and the header ends below its title.
    EXPECT_GT(run.RightLimit, 150);
    EXPECT_GT(run.BottomLimit, 230);
    return FileIn(dir, name).toStdString();
  };
  const std::string printed = pdf("run.pdf", true);
  ASSERT_TRUE(std::filesystem::exists(printed));
  EXPECT_GT(std::filesystem::file_size(printed), 1000u);
  EXPECT_FALSE(std::filesystem::exists(pdf("empty.pdf", false)));
  testsupport::KeepFile(printed, "QtPrinter-run.pdf");
}

// Each text prints in the font the device had when it was printed: one set and set back
// again, one of the same size and face as texts before it, and each size and face after them.
TEST(QtPrinter, EachTextPrintsInTheFontTheDeviceHadForIt) {
  App();
  const testsupport::TempDir dir;
  const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(FileIn(dir, "fonts.pdf"));
  {
    platform::QtPrinter device(*printer, platform::CodePage::Cp1252);
    device.SetFontSize(10);
    auto line = [&](const std::string& text) { device.Print(text, true); };
    line("Plain1");
    device.SetBold(true);
    line("Heavy1");
    line("Heavy2");
    device.SetBold(false);
    line("Plain2");
    device.SetItalic(true);
    line("Slanted");
    device.SetItalic(false);
    device.SetFontSize(20);
    line("Large");
    device.SetFontSize(10);
    line("Plain3");
    device.NewPage();
    line("Plain4");
    device.SetBold(true);
    device.NewPage();
    line("Heavy3");
    device.EndDoc();
    ASSERT_FALSE(device.Failed()) << device.Problem();
  }
  // What poppler reads of each text: its face (bold and italic marked) and its size.
  FILE* out = popen(
      ("pdftohtml -xml -i -q -stdout '" + FileIn(dir, "fonts.pdf").toStdString() + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string xml;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) xml.append(buffer, n);
  if (pclose(out) != 0 || xml.empty()) GTEST_SKIP() << "no pdftohtml (package poppler-utils) to read the fonts with";
  std::map<std::string, std::string> sizes;  // fontspec id: size
  const std::regex spec(R"re(<fontspec id="(\d+)" size="(\d+)")re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), spec); it != std::sregex_iterator(); ++it)
    sizes[(*it)[1]] = (*it)[2];
  std::map<std::string, std::string> face;  // text: b, i or nothing, and its size
  const std::regex text(R"re(<text [^>]*font="(\d+)">(<b>|<i>)?(\w+)(</b>|</i>)?</text>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator(); ++it)
    face[(*it)[3]] = std::string((*it)[2]) + sizes[(*it)[1]];
  const std::string plain = face["Plain1"];  // its size alone: neither bold nor italic
  ASSERT_TRUE(!plain.empty() && std::isdigit(static_cast<unsigned char>(plain[0]))) << plain;
  for (const char* t : {"Plain2", "Plain3", "Plain4"}) EXPECT_EQ(face[t], plain) << t;
  for (const char* t : {"Heavy1", "Heavy2", "Heavy3"}) EXPECT_EQ(face[t], "<b>" + plain) << t;
  EXPECT_EQ(face["Slanted"], "<i>" + plain);
  EXPECT_EQ(face["Large"], std::to_string(2 * std::stoi(plain)));
}

// The image of a module type's picture at its printed size, as a picture that stands on many
// pages prints.
QImage PrintedImage(int type) { return platform::PictureImage(print::DrawModulePicture, *print::ModulePicture(type)); }

// The PDF's streams as they are written, the page contents inflated.
std::string PdfText(const QString& file) {
  std::ifstream in(file.toStdString(), std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text = pdf;
  const std::regex stream(R"(/FlateDecode[^>]*>>\s*stream\r?\n)");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
    const size_t begin = size_t(it->position() + it->length()), end = pdf.find("endstream", begin);
    if (end == std::string::npos) break;
    // qUncompress wants the length first; it grows its buffer when the guess is short.
    QByteArray packed(4, 0);
    const quint32 guess = quint32(end - begin) * 8;
    for (int i = 0; i < 4; ++i) packed[i] = char(guess >> (24 - 8 * i));
    packed.append(pdf.data() + begin, qsizetype(end - begin));
    text += qUncompress(packed).toStdString();
  }
  return text;
}

// A picture that stands on a few pages is drawn there as lines: each page holds its outline and
// the PDF no image. One that stands on many pages is drawn once a run into an image that the PDF
// holds once, and so is one that types of the same housing share. The images print opaque on the
// white paper, so the PDF holds no transparency mask beside them.
TEST(QtPrinter, APictureOnAFewPagesPrintsAsLinesOneOnManyPagesAsOneImage) {
  App();
  ASSERT_EQ(PrintedImage(2), PrintedImage(8));
  ASSERT_EQ(PrintedImage(4), PrintedImage(8));
  const testsupport::TempDir dir;
  const int many = platform::QtPrinter::kPlacesForAnImage;
  struct Case {
    std::vector<std::pair<int, int>> modules;  // type, how many of it
    int drawings, images;
  };
  const Case cases[] = {
      {{{8, 1}}, 1, 0},
      {{{8, 4}}, 4, 0},
      {{{8, many - 1}}, many - 1, 0},
      {{{8, many}}, 1, 1},
      {{{2, many}, {8, many}}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.modules));
    printtest::PrintFixture f;
    size_t a = 0;
    for (const auto& [type, count] : c.modules)
      for (int i = 0; i < count; ++i, ++a) {
        f.env.prj.Modules.at(a).Name = "Panel";
        f.env.prj.Modules.at(a).Type = type;
      }
    const std::unique_ptr<QPrinter> made = platform::NewPrinter();
    QPrinter& printer = *made;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = FileIn(dir, "pictures.pdf");
    printer.setOutputFileName(file);
    int drawn = 0;
    platform::QtPrinter device(printer, f.env.codePage, [&](QPainter& p, const platform::PrintPicture& picture) {
      ++drawn;
      print::DrawModulePicture(p, picture);
    });
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::PrintChoices choices;
    choices.input = {false, false, true};
    EXPECT_EQ(print::RunPrint(run, choices, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; }),
              print::RunResult::Printed);
    EXPECT_EQ(drawn, c.drawings);
    const std::string pdf = PdfText(file);
    EXPECT_FALSE(std::regex_search(pdf, std::regex(R"(/SMask\s+\d)")));
    const std::regex image(R"(/Subtype\s*/Image)");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), image), std::sregex_iterator()), c.images);
    // A panel's front, filled in its colour (0xEE, 0xEB, 0xE2) on every page that draws it as lines.
    const std::regex front(R"(0\.9333\d* 0\.9215\d* 0\.8862\d* scn)");
    const auto fronts = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), front), std::sregex_iterator());
    EXPECT_EQ(fronts, c.images ? 0 : a);
  }
}

// The printed picture is the editor's, in a box that also holds the inputs some layouts put
// beside it: at the editor's place in that box it shows what the editor shows.
TEST(ModulePictures, EveryTypePrintsThePictureTheEditorShows) {
  App();
  for (int type = 0; type <= 43; ++type) {
    SCOPED_TRACE(type);
    const QPixmap editor = modules::ModulePixmap(type);
    const auto picture = print::ModulePicture(type);
    ASSERT_EQ(picture.has_value(), !editor.isNull());
    if (!picture) continue;
    const modules::Box box = modules::PictureExtent(type);
    EXPECT_LE(box.left, 0);
    EXPECT_LE(box.top, 0);
    EXPECT_GE(box.left + box.width, editor.width());
    EXPECT_GE(box.top + box.height, editor.height());
    EXPECT_NEAR(picture->widthMm, box.width * 25.4 / 96, 1e-9);
    EXPECT_NEAR(picture->heightMm, box.height * 25.4 / 96, 1e-9);
    const QImage whole = PrintedImage(type);
    const double px = whole.width() / box.width;
    const QImage printed =
        whole.copy(QRectF(-box.left * px, -box.top * px, editor.width() * px, editor.height() * px).toAlignedRect())
            .scaled(editor.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    const QImage shown = editor.toImage().convertToFormat(QImage::Format_ARGB32);
    double difference = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor a = shown.pixelColor(x, y), b = printed.pixelColor(x, y);
        difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
                      std::abs(a.alpha() - b.alpha());
      }
    EXPECT_LT(difference / (shown.width() * shown.height()), 12) << "mean difference per pixel";
  }
}

// The picture of every type as the page draws it as lines, on paper larger than its box: nothing
// of it lies outside the box the page places, it is the image that a picture on many pages
// prints, and every input of its layouts stands inside it, drawn.
TEST(ModulePictures, EveryInputStandsInsideThePicturesBoxAsLinesAndAsAnImage) {
  App();
  constexpr int kPxPerMm = 10, kMargin = 20;  // millimetres round the box
  for (int type = 1; type <= 42; ++type) {
    const auto picture = print::ModulePicture(type);
    if (!picture) continue;
    SCOPED_TRACE(type);
    const QImage image = platform::PictureImage(print::DrawModulePicture, *picture);
    QImage paper(image.width() + 2 * kMargin * kPxPerMm, image.height() + 2 * kMargin * kPxPerMm, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
      QPainter p(&paper);
      p.scale(kPxPerMm, kPxPerMm);
      p.translate(kMargin, kMargin);
      print::DrawModulePicture(p, *picture);
    }
    // The image is of whole pixels; a pixel the box's edge runs through is the box's.
    const QRect box(kMargin * kPxPerMm, kMargin * kPxPerMm, image.width(), image.height());
    const QRect reach = QRectF(box.topLeft(), QSizeF(picture->widthMm, picture->heightMm) * kPxPerMm).toAlignedRect();
    int outside = 0;
    for (int y = 0; y < paper.height(); ++y)
      for (int x = 0; x < paper.width(); ++x)
        if (!reach.contains(x, y) && paper.pixel(x, y) != qRgb(255, 255, 255)) ++outside;
    EXPECT_EQ(outside, 0) << "pixels drawn outside the box";
    EXPECT_EQ(paper.copy(box), image) << "the lines and the image differ";
    // Each input of the picture's layouts is drawn inside it, filled in its colour.
    const modules::Box extent = modules::PictureExtent(type);
    const double scale = image.width() / extent.width;
    int inputs = 0;
    for (int t : modules::TypesOfPicture(type))
      for (const std::optional<modules::Box>& k : modules::KeysOnPictureOf(t)) {
        if (!k) continue;
        ++inputs;
        const QPoint centre(int((k->left + k->width / 2 - extent.left) * scale),
                            int((k->top + k->height / 2 - extent.top) * scale));
        EXPECT_TRUE(image.rect().contains(centre) && image.pixel(centre) != qRgb(255, 255, 255))
            << "an input at " << k->left << ", " << k->top;
      }
    EXPECT_GT(inputs, 0);
  }
}

// Notes where each text puts ink, by the metrics of a real device. Painting, it passes
// everything on to the device; else it only moves as the device would and prints nothing, which
// is much quicker than making the document. Where told the device's resolution and code page, it
// notes too where the letters of every text put ink, measured in the face of their font by Qt
// itself.
class InkRecorder : public platform::ForwardingPrinter {
 public:
  struct Ink {
    int page;
    double x, left, right, top, bottom;
    std::string text;
    double advance;  // where the text leaves the position when it keeps the line
    bool onPicture;  // a mark written onto a module picture
    double points;
    printtest::LettersBox letters;  // where its letters put ink, or its line where they are not measured
    bool utf8;                      // the text is UTF-8, not the page's bytes
  };
  struct Picture {
    int page;
    platform::PrintPicture picture;
    double x, y;
  };
  // `courier`, where given, is the face that stands in for Courier, as on a desktop without one.
  InkRecorder(platform::Printer& device, bool paint, std::string courier = {})
      : ForwardingPrinter(device), paint_(paint), courier_(std::move(courier)) {}
  std::vector<Ink> inks;
  std::vector<Picture> pictures;

  void MeasureLetters(int resolution, platform::CodePage page) {
    lettersOn_.emplace(&lettersBuffer_);
    lettersOn_->setResolution(resolution);
    codePage_ = page;
  }
  // The font the device prints in now, on the device's resolution, and as Qt measures it there.
  QFont Font() const {
    QFont font(QString::fromStdString(font_), -1, -1, italic_);
    font.setPointSizeF(FontSize());
    font.setBold(bold_);
    if (lettersOn_) font = QFont(font, &*lettersOn_);
    return font;
  }
  QFontMetricsF Metrics() const { return QFontMetricsF(Font(), lettersOn_ ? &*lettersOn_ : nullptr); }
  // A text as the device shows it.
  QString Shown(const std::string& text) const {
    return (utf8_ ? QString::fromStdString(text) : platform::ToQt(codePage_, text)).replace('\t', ' ');
  }

  void SetFontName(const std::string& name) override {
    onPicture_ = name == "Courier";
    font_ = onPicture_ && !courier_.empty() ? courier_ : name;
    ForwardingPrinter::SetFontName(font_);
  }
  void SetBold(bool on) override {
    bold_ = on;
    ForwardingPrinter::SetBold(on);
  }
  void SetItalic(bool on) override {
    italic_ = on;
    ForwardingPrinter::SetItalic(on);
  }
  void SetUtf8(bool on) override {
    utf8_ = on;
    ForwardingPrinter::SetUtf8(on);
  }

  double X() const override { return paint_ ? ForwardingPrinter::X() : x_; }
  double Y() const override { return paint_ ? ForwardingPrinter::Y() : y_; }
  void SetX(double x) override { paint_ ? ForwardingPrinter::SetX(x) : void(x_ = x); }
  void SetY(double y) override { paint_ ? ForwardingPrinter::SetY(y) : void(y_ = y); }
  int Page() const override { return paint_ ? ForwardingPrinter::Page() : page_; }
  void Print(const std::string& text, bool endLine) override {
    const size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) {
      const size_t last = text.find_last_not_of(' ');
      // The ink ends where the text up to its last letter ends, kerned after the blanks before it.
      const double left = X() + TextWidth(text.substr(0, first)), right = X() + TextWidth(text.substr(0, last + 1));
      printtest::LettersBox letters{left, Y(), right, Y() + TextHeight(text)};
      if (lettersOn_) {
        // Drawn with its baseline the font's ascent below the position: the outlines of its
        // letters and of the marks over and under them. A text of marks that print nothing (a
        // zero-width one, a soft hyphen) keeps its line.
        const QFontMetricsF metrics = Metrics();
        QPainterPath outlines;
        outlines.addText(0, 0, Font(), Shown(text));
        const QRectF ink = outlines.boundingRect();
        const double pxPerMm = lettersOn_->resolution() / 25.4;
        if (!outlines.isEmpty())
          letters = {X() + ink.left() / pxPerMm, Y() + (metrics.ascent() + ink.top()) / pxPerMm,
                     X() + ink.right() / pxPerMm, Y() + (metrics.ascent() + ink.bottom()) / pxPerMm};
      }
      inks.push_back({Page(), X(), left, right, Y(), Y() + TextHeight(text), text, X() + TextWidth(text), onPicture_,
                      FontSize(), letters, utf8_});
    }
    if (paint_) return ForwardingPrinter::Print(text, endLine);
    if (endLine) {
      x_ = 0;
      y_ += TextHeight("Test");
    } else {
      x_ += TextWidth(text);
    }
  }
  void Rectangle(double x1, double y1, double x2, double y2) override {
    if (paint_) ForwardingPrinter::Rectangle(x1, y1, x2, y2);
  }
  void DrawPicture(const platform::PrintPicture& p, double x, double y) override {
    pictures.push_back({Page(), p, x, y});
    if (paint_) ForwardingPrinter::DrawPicture(p, x, y);
  }
  void NewPage() override {
    if (paint_) return ForwardingPrinter::NewPage();
    ++page_;
    x_ = y_ = 0;
  }
  void EndDoc() override {
    if (paint_) ForwardingPrinter::EndDoc();
  }
  void KillDoc() override {
    if (paint_) ForwardingPrinter::KillDoc();
  }

 private:
  bool paint_;
  std::string courier_;
  bool onPicture_ = false;
  std::string font_;
  bool bold_ = false, italic_ = false, utf8_ = false;
  QBuffer lettersBuffer_;
  std::optional<QPdfWriter> lettersOn_;
  platform::CodePage codePage_ = platform::CodePage::Cp1252;
  double x_ = 0, y_ = 0;
  int page_ = 1;
};

// The texts of a page printed at one x, top to bottom, joined without their blanks and hyphens:
// a name that continues on the lines below its start reads whole in it.
std::vector<std::string> Columns(const std::vector<InkRecorder::Ink>& inks, int page) {
  std::map<long, std::vector<const InkRecorder::Ink*>> at;
  for (const auto& i : inks)
    if (i.page == page) at[std::lround(i.x * 100)].push_back(&i);
  std::vector<std::string> out;
  for (auto& [x, texts] : at) {
    std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->top < b->top; });
    std::string joined;
    for (const auto* t : texts)
      for (char c : t->text)
        if (c != ' ' && c != '-') joined += c;
    out.push_back(joined);
  }
  return out;
}

// The words of a text as lines may end between them: at blanks and tabs, and after a hyphen or
// a slash inside a word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    word += c;
    if ((c == '-' || c == '/') && word.size() > 1) words.push_back(std::move(word)), word.clear();
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A picture that a two-line title puts lower and smaller on some of its pages is still one image
// in the PDF, drawn at its own size and scaled into the smaller place.
TEST(QtPrinter, APictureShownAtTwoSizesIsOneImageAtItsOwnSize) {
  App();
  const testsupport::TempDir dir;
  printtest::PrintFixture f;
  for (int a = 0; a < platform::QtPrinter::kPlacesForAnImage; ++a) {
    f.env.prj.Modules.at(size_t(a)).Name = a % 2 ? "Hall" : std::string(50, 'W');
    f.env.prj.Modules.at(size_t(a)).Type = model::itype::DigitalInput;
  }
  const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
  printer->setOutputFormat(QPrinter::PdfFormat);
  const QString file = FileIn(dir, "sizes.pdf");
  printer->setOutputFileName(file);
  platform::QtPrinter qt(*printer, f.env.codePage, print::DrawModulePicture);
  InkRecorder device(qt, true);
  print::PageRun run{f.env, device, f.locale, f.clock, {}};
  print::PrintChoices choices;
  choices.input = {false, false, true};
  ASSERT_EQ(print::RunPrint(run, choices, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; }),
            print::RunResult::Printed);
  std::set<double> widths;
  for (const InkRecorder::Picture& p : device.pictures) widths.insert(p.picture.widthMm);
  ASSERT_EQ(widths.size(), 2u) << "the picture stands at two sizes";
  const std::string pdf = PdfText(file);
  const std::regex image(R"(/Subtype\s*/Image)");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), image), std::sregex_iterator()), 1);
  const int ownWidth = PrintedImage(model::itype::DigitalInput).width();
  EXPECT_TRUE(std::regex_search(pdf, std::regex("/Width " + std::to_string(ownWidth) + "\\b"))) << ownWidth;
}

// A word wider than this at 12 points, the list's size, may be too long for a column of any
// layout; every shorter one fits a column of a sensible width.
constexpr double kSensibleColumn = 60;

// Prints every section of the run's project, each of its lists.
print::RunResult PrintEverySection(print::PageRun& run) {
  print::PrintChoices all;
  all.out = {false, true, true, true, false};
  all.input = {false, true, true};
  for (int k : print::kFunctionSections) all.fnc[size_t(k)] = true;
  all.option = true;
  return print::RunPrint(run, all, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; });
}

// Prints the whole project of the fixture on the paper with the machine's fonts: every text ends
// inside the text area, its letters too, none prints over another, nor do the letters of a line,
// as Qt measures them in the face they print in, over those of the lines above and below where
// they reach beyond their line; and every name of `names` stands whole on
// paper; each word of them that fits a sensible column prints whole in one text, and a longer
// one broken between its letters carries a hyphen at every break. Texts side by side on a line
// keep the gutter between them, but for a text that goes on where another left the line behind
// a blank. The layout measures its texts on the device, so this holds whatever fonts stand in
// for Arial. Where TRAMELO_SHOTS names a folder, the document is kept there as <name>.pdf, for a
// look. Returns the number of hyphenated breaks.
int PrintsInsideTheTextArea(printtest::PrintFixture& f, QPageSize::PageSizeId paper, const std::string& name,
                            const std::vector<std::string>& names, int* pages = nullptr) {
  SCOPED_TRACE(name);
  const testsupport::TempDir dir;
  const std::unique_ptr<QPrinter> made = platform::NewPrinter();
  QPrinter& printer = *made;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(paper));
  const QString file = FileIn(dir, QString::fromStdString(name + ".pdf"));
  printer.setOutputFileName(file);
  platform::QtPrinter qt(printer, f.env.codePage, print::DrawModulePicture);
  const bool keep = testsupport::ShotsFolder().has_value();
  InkRecorder device(qt, keep);
  device.MeasureLetters(printer.resolution(), f.env.codePage);
  print::PageRun run{f.env, device, f.locale, f.clock, {}};
  EXPECT_EQ(PrintEverySection(run), print::RunResult::Printed);
  int faults = 0;
  auto where = [](const InkRecorder::Ink& i) {
    return "page " + std::to_string(i.page) + " x " + std::to_string(i.left) + ".." + std::to_string(i.right) + " y " +
           std::to_string(i.top) + ".." + std::to_string(i.bottom) + " (its letters " + std::to_string(i.letters.top) +
           ".." + std::to_string(i.letters.bottom) + ") \"" + i.text + "\"";
  };
  // Texts come page by page: each is compared with the texts of its own page only.
  for (size_t a = 0; a < device.inks.size(); ++a) {
    const auto& i = device.inks[a];
    // The limits are single-precision numbers.
    if (std::max(i.bottom, i.letters.bottom) > run.BottomLimit + 1e-4 && faults++ < 10)
      ADD_FAILURE() << "below the limit: " << where(i);
    if ((i.left < -1e-4 || i.right > run.RightLimit + 1e-4) && faults++ < 10)
      ADD_FAILURE() << "beyond the text area (0.." << run.RightLimit << "): " << where(i);
    for (size_t b = a + 1; b < device.inks.size() && device.inks[b].page == i.page; ++b) {
      const auto& j = device.inks[b];
      // Texts on lines one above the other: the letters of neither over those of the other.
      const bool sameLine = i.top < j.bottom - 1e-6 && j.top < i.bottom - 1e-6;
      const printtest::LettersBox &u = i.letters, &v = j.letters;
      if (!sameLine && u.top < v.bottom - 1e-6 && v.top < u.bottom - 1e-6 && u.left < v.right - 1e-6 &&
          v.left < u.right - 1e-6 && faults++ < 10)
        ADD_FAILURE() << "letters over letters: " << where(i) << "\n  over " << where(j);
      if (!sameLine || i.onPicture || j.onPicture) continue;
      if (i.left < j.right - 1e-6 && j.left < i.right - 1e-6 && faults++ < 10)
        ADD_FAILURE() << where(i) << "\n  over " << where(j);
      const auto& [l, r] = i.left < j.left ? std::pair(i, j) : std::pair(j, i);
      const bool goesOn = std::abs(r.x - l.advance) < 1e-6 && (l.text.back() == ' ' || r.text.front() == ' ');
      if (r.left >= l.right - 1e-6 && r.left - l.right < print::kGutter - 1e-6 && !goesOn && faults++ < 10)
        ADD_FAILURE() << "without the gutter: " << where(l) << "\n  beside " << where(r);
    }
  }
  std::vector<std::string> columns;
  for (int page = 1; page <= device.Page(); ++page)
    for (std::string& c : Columns(device.inks, page)) columns.push_back(std::move(c));
  std::set<std::string> printed;
  for (const auto& i : device.inks)
    if (!i.onPicture)
      for (std::string& w : Words(i.text)) printed.insert(std::move(w));
  int hyphenated = 0;
  qt.SetFontName("Arial");
  qt.SetFontSize(12);
  // The words too long for a sensible column: a piece of one of them breaks no shorter word.
  std::vector<std::string> longWords;
  for (const std::string& n : names)
    for (std::string& w : Words(n))
      if (qt.TextWidth(w) > kSensibleColumn) longWords.push_back(std::move(w));
  for (const std::string& n : names) {
    std::string joined = n;
    std::erase(joined, ' ');
    std::erase(joined, '-');
    if (std::none_of(columns.begin(), columns.end(), [&](const std::string& c) { return c.find(joined) != c.npos; }) &&
        faults++ < 10)
      ADD_FAILURE() << "not whole on paper: \"" << n << "\"";
    for (const std::string& w : Words(n)) {
      const bool holdable = qt.TextWidth(w) <= kSensibleColumn;
      if (holdable && !printed.contains(w) && faults++ < 10)
        ADD_FAILURE() << "not whole anywhere: \"" << w << "\" of \"" << n << "\"";
      // The pieces a word is broken into: a longer one carries a hyphen at every break and keeps
      // a third of a sensible column on each line; one that fits a sensible column is never
      // broken, wherever it prints.
      for (const auto& i : device.inks) {
        if (i.onPicture) continue;
        const size_t first = i.text.find_first_not_of(' ');
        const std::string text = i.text.substr(first, i.text.find_last_not_of(' ') + 1 - first);
        const bool hyphen = text.ends_with('-');
        const std::string piece = hyphen ? text.substr(0, text.size() - 1) : text;
        if (piece.size() < 2 || piece.size() >= w.size() || piece + "-" == w || w.find(piece) == w.npos) continue;
        if (holdable) {
          const bool ofLonger = std::any_of(longWords.begin(), longWords.end(),
                                            [&](const std::string& l) { return l.find(piece) != l.npos; });
          if (hyphen && !ofLonger && faults++ < 10) ADD_FAILURE() << "broken: " << where(i) << " of \"" << w << "\"";
          continue;
        }
        if (piece.size() < 4 || w.ends_with(piece)) continue;
        hyphenated += hyphen;
        if (!hyphen && faults++ < 10) ADD_FAILURE() << "broken without a hyphen: " << where(i) << " of \"" << w << "\"";
        if (hyphen && i.right - i.left < kSensibleColumn / 3 && faults++ < 10)
          ADD_FAILURE() << "broken into short pieces: " << where(i) << " of \"" << w << "\"";
      }
    }
  }
  EXPECT_EQ(faults, 0);
  if (pages) *pages = device.Page();
  if (keep) {
    EXPECT_EQ(PdfPages(file.toStdString()), qt.Page());
    testsupport::KeepFile(file.toStdString(), name + ".pdf");
  }
  return hyphenated;
}

void SetLanguage(printtest::PrintFixture& f, int32_t base) {
  f.env.prj.Options.LanguageBase = base;
  f.env.codePage = model::LanguageCodePage(base).value_or(platform::CodePage::Cp1252);
  model::FillTextTables(f.env);
}

struct Paper {
  const char* name;
  QPageSize::PageSizeId id;
};
void PrintTo(const Paper& p, std::ostream* os) { *os << p.name; }
constexpr Paper kPapers[] = {{"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};

// One case per language and paper, so that a failure names both and the cases run side by side.
class QtPrinterOnPaper : public ::testing::TestWithParam<std::tuple<testsupport::Language, Paper>> {};

// A project of every kind with every text at its full length.
TEST_P(QtPrinterOnPaper, AProjectOfFullLengthTextsStaysInsideTheTextArea) {
  App();
  const auto& [language, paper] = GetParam();
  printtest::PrintFixture f;
  SetLanguage(f, language.base);
  const std::vector<std::string> names = printtest::FillFullLength(f.env, 6);
  PrintsInsideTheTextArea(f, paper.id, std::to_string(language.base) + "-" + paper.name, names);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndPapers, QtPrinterOnPaper,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kLanguages), ::testing::ValuesIn(kPapers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A house of an everyday project in a language of the western code page, on one paper.
struct EverydayHouse {
  const char* name;
  const printtest::HouseNames* names;
  testsupport::Language language;
  Paper paper;
};
void PrintTo(const EverydayHouse& h, std::ostream* os) {
  *os << h.name << " " << h.language.name << " " << h.paper.name;
}

std::vector<EverydayHouse> EverydayHouses() {
  namespace lang = model::lang;
  const struct {
    const char* name;
    const printtest::HouseNames& names;
    std::vector<int32_t> languages;
  } houses[] = {
      {"house", printtest::kDutchHouse, {lang::Dutch, lang::English}},
      {"haus",
       printtest::kGermanHouse,
       {lang::English, lang::French, lang::Spanish, lang::Italian, lang::Portuguese, lang::German, lang::Dutch}}};
  std::vector<EverydayHouse> out;
  for (const auto& house : houses)
    for (const int32_t base : house.languages)
      for (const Paper& paper : kPapers)
        out.push_back({house.name, &house.names, testsupport::LanguageOf(base), paper});
  return out;
}

class QtPrinterEveryday : public ::testing::TestWithParam<EverydayHouse> {};

// The houses of everyday Dutch and German projects: their zone and sensor names print whole, in
// columns a gutter apart; a word that some layout holds whole is broken nowhere, and the one name
// too long for the zone column of any layout of the interface list is broken there with hyphens,
// into pieces of the room the other columns leave.
TEST_P(QtPrinterEveryday, NamesPrintWholeInColumnsAGutterApart) {
  App();
  const EverydayHouse& house = GetParam();
  printtest::PrintFixture f;
  SetLanguage(f, house.language.base);
  std::vector<std::string> names = printtest::FillHouse(f.env, *house.names);
  const char* unholdable = house.names->unholdable;
  if (unholdable) names.push_back(platform::EncodeFromUtf8(f.env.codePage, unholdable));
  const std::string name = std::string(house.name) + "-" + std::to_string(house.language.base) + "-" + house.paper.name;
  const int hyphenated = PrintsInsideTheTextArea(f, house.paper.id, name, names);
  if (unholdable) {
    EXPECT_GT(hyphenated, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(HousesLanguagesAndPapers, QtPrinterEveryday, ::testing::ValuesIn(EverydayHouses()),
                         [](const auto& info) {
                           return std::string(info.param.name) + "_" + info.param.language.name + "_" +
                                  info.param.paper.name;
                         });

// A word of a PDF page as pdftotext reads it, and where it stands, in points from the page's
// upper left corner.
struct PdfWord {
  QString text;
  double left, top, right, bottom;
};

// The words of each page of a PDF; none where the machine lacks pdftotext.
std::optional<std::vector<std::vector<PdfWord>>> PdfWords(const std::string& pdf) {
  FILE* out = popen(("pdftotext -q -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (!out) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  if (pclose(out) != 0) return std::nullopt;
  std::vector<std::vector<PdfWord>> pages;
  const std::regex word(
      R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  for (auto m = std::sregex_iterator(text.begin(), text.end(), word); m != std::sregex_iterator(); ++m) {
    if ((*m)[1].length() == 0) {
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) continue;
    QString shown = QString::fromStdString((*m)[5].str());
    shown.replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    pages.back().push_back({shown, std::stod((*m)[1].str()), std::stod((*m)[2].str()), std::stod((*m)[3].str()),
                            std::stod((*m)[4].str())});
  }
  return pages;
}

// The letters and digits of a text, in no order: a word reads the same whichever way it runs.
QString LettersOf(const QString& text) {
  QString letters;
  for (const QChar c : text)
    if (c.isLetterOrNumber()) letters += c;
  std::sort(letters.begin(), letters.end());
  return letters;
}

// A Hebrew house (code page 1255) on A4 and Letter, as the PDF holds it: the letters of every
// stored text that runs right to left start where the page places the text, in its column of a
// list or at its place on a data page, as a text that runs left to right does, and end inside
// the text area (the zone names of the interface list, the name in the data column, the
// engravings and comments of the key rows, the sensors, every name of the other sections); and
// the house's names print whole in columns a gutter apart, as the western houses' do.
TEST(QtPrinter, AHebrewHousePrintsEachTextFromItsPlaceToInsideTheRightEdge) {
  App();
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    printtest::PrintFixture f;
    SetLanguage(f, model::lang::Hebrew);
    ASSERT_EQ(f.env.codePage, platform::CodePage::Cp1255);
    const std::vector<std::string> names = printtest::FillHouse(f.env, printtest::kHebrewHouse);
    PrintsInsideTheTextArea(f, paper.id, std::string("hebrew-house-") + paper.name, names);

    const testsupport::TempDir dir;
    const std::unique_ptr<QPrinter> made = platform::NewPrinter();
    QPrinter& printer = *made;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper.id));
    const QString file = FileIn(dir, "hebrew.pdf");
    printer.setOutputFileName(file);
    platform::QtPrinter qt(printer, f.env.codePage, print::DrawModulePicture);
    InkRecorder device(qt, true);
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    ASSERT_EQ(PrintEverySection(run), print::RunResult::Printed);
    const auto words = PdfWords(file.toStdString());
    if (!words) GTEST_SKIP() << "no pdftotext (package poppler-utils) to read the pages with";
    ASSERT_EQ(int(words->size()), device.Page());
    // From the device's millimetres to the page's points.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    constexpr double kPointsPerMm = 72 / 25.4;
    auto across = [&](double mm) { return area.left() + (mm - device.OriginLeft()) * kPointsPerMm; };
    auto down = [&](double mm) { return area.top() + (mm - device.OriginTop()) * kPointsPerMm; };
    int checked = 0, faults = 0;
    for (const InkRecorder::Ink& ink : device.inks) {
      const QString shown = ink.utf8 ? QString::fromStdString(ink.text) : platform::ToQt(f.env.codePage, ink.text);
      if (!std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.script() == QChar::Script_Hebrew; }))
        continue;
      const double place = across(ink.x);
      // The words of the text's line in the order they stand, and of them the run that holds the
      // text's letters, the one nearest the text's place where the line holds them more than once
      // (pdftotext reads a word that runs right to left letter by letter).
      std::vector<const PdfWord*> line;
      for (const PdfWord& p : (*words)[size_t(ink.page - 1)])
        if ((p.top + p.bottom) / 2 > down(ink.top) && (p.top + p.bottom) / 2 < down(ink.bottom)) line.push_back(&p);
      std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->left < b->left; });
      const QString letters = LettersOf(shown);
      double left = 1e9, right = -1e9;
      for (size_t first = 0; first < line.size(); ++first) {
        QString held;
        double end = -1e9;
        for (size_t last = first; last < line.size() && held.size() < letters.size(); ++last) {
          held += LettersOf(line[last]->text);
          end = std::max(end, line[last]->right);
          if (LettersOf(held) == letters && std::abs(line[first]->left - place) < std::abs(left - place)) {
            left = line[first]->left;
            right = end;
          }
        }
      }
      const bool found = left < 1e8;
      const std::string where = "page " + std::to_string(ink.page) + " at x " + std::to_string(ink.x) + " mm: \"" +
                                shown.toStdString() + "\"";
      if (!found && faults++ < 10) ADD_FAILURE() << "not on its line: " << where;
      if (!found) continue;
      ++checked;
      if ((left < place - 0.5 * kPointsPerMm || left > place + 1.5 * kPointsPerMm) && faults++ < 10)
        ADD_FAILURE() << "its letters start at " << (left - place) / kPointsPerMm << " mm from its place, " << where;
      if (right > across(run.RightLimit) + 0.3 * kPointsPerMm && faults++ < 10)
        ADD_FAILURE() << "its letters end " << (right - across(run.RightLimit)) / kPointsPerMm
                      << " mm beyond the text area, " << where;
    }
    EXPECT_EQ(faults, 0);
    EXPECT_GT(checked, 200);
  }
}

// A module of each page layout with the texts of everyday projects (engravings and comments of
// every length, the sensors of the analog inputs), in English, Dutch and Russian on A4: with
// these the rounding of the key rows' positions once put a function line over the engraving
// above it in some fonts.
TEST(QtPrinter, AProjectOfEveryKindPrintsWithinThePageAndWithoutOverlapInThreeLanguages) {
  App();
  for (const int32_t base : {0, 10000, 25000}) {
    printtest::PrintFixture f;
    SetLanguage(f, base);
    printtest::FillEveryKind(f.env, 10, {2, 8, 9, 11, 14, 21, 30, 38, 39, 42});
    PrintsInsideTheTextArea(f, QPageSize::A4, "every-" + std::to_string(base), {});
  }
}

// The letters of a code page that reach highest and lowest in the face Arial prints in, plain,
// bold and italic: accented capitals, letters with descenders or with a comma below.
std::string ReachingLetters(platform::CodePage page) {
  QPdfWriter writer(new QBuffer(qApp));
  writer.setResolution(1200);
  std::string letters;
  for (const bool bold : {false, true})
    for (const bool italic : {false, true}) {
      if (bold && italic) continue;
      QFont font("Arial");
      font.setPointSizeF(12);
      font.setBold(bold);
      font.setItalic(italic);
      const QFontMetricsF metrics(font, &writer);
      auto ink = [&](char letter) { return metrics.tightBoundingRect(platform::ToQt(page, {letter})); };
      char highest = 'A', lowest = 'g';
      for (int b = 0x41; b <= 0xFF; ++b) {
        const QString shown = platform::ToQt(page, std::string(1, char(b)));
        if (shown.size() != 1 || !shown[0].isLetter()) continue;
        if (ink(char(b)).top() < ink(highest).top()) highest = char(b);
        if (ink(char(b)).bottom() > ink(lowest).bottom()) lowest = char(b);
      }
      for (const char c : {highest, lowest})
        if (letters.find(c) == std::string::npos) letters += c;
    }
  return letters;
}

class QtPrinterLetters : public ::testing::TestWithParam<testsupport::Language> {};

// A project of every kind whose every text is made of the letters of the language's code page
// that reach highest and lowest, at its full length, with the language's own texts: wherever lines
// stand one under another (the header, the cells of a table, a text that continues below, the
// key rows, the detail lines of a function), a line whose letters reach beyond it stands apart
// from the next as far as they reach, so that no letter of one line prints over one of another,
// in the face each prints in (in the run "without-rules" the one Arial falls to there).
TEST_P(QtPrinterLetters, LettersReachingBeyondTheirLinesPrintOverNoOtherLine) {
  App();
  printtest::PrintFixture f;
  SetLanguage(f, GetParam().base);
  const std::string letters = ReachingLetters(f.env.codePage);
  SCOPED_TRACE("the letters " + platform::DecodeToUtf8(f.env.codePage, letters));
  // Its names are the same few letters over and over: where each stands is not looked at.
  printtest::FillFullLength(f.env, 2, {}, letters);
  PrintsInsideTheTextArea(f, QPageSize::A4, "letters-" + std::to_string(GetParam().base), {});
}

// Texts of Greek or Cyrillic letters beside signs that every script shares (a rule, a bar, a
// micro sign, brackets, digits) and Latin letters: the room the printer keeps for each above and
// below its line holds its ink as a painter draws it, in the faces Arial and Courier print in,
// plain, bold and italic. A font may print such letters in another face than Latin ones, and the
// signs beside them then print in that face too (as in the run "without-rules", where Arial falls
// to a face that lacks them).
TEST(QtPrinter, TheRoomATextKeepsBeyondItsLineHoldsItsInkBesideGreekAndCyrillicLetters) {
  App();
  const char* const texts[] = {"_\u0386",
                               "\u0414|",
                               "\u00B5\u0403\u00B5\u0403   ",
                               "(\u0429)",
                               "\u0429_ \u00B5",
                               "|\u03B1",
                               "\u0388\u03BB\u03B1 1-2 (\u03C9)",
                               "\u0122\u0384",
                               "g\u040Eg\u040E",
                               "\u0421\u0442\u0440\u043E\u043A\u0430 2: Second line"};
  const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
  printer->setOutputFormat(QPrinter::PdfFormat);
  platform::QtPrinter device(*printer, platform::CodePage::Cp1252);
  device.SetUtf8(true);
  QPdfWriter on(new QBuffer(qApp));
  on.setResolution(printer->resolution());
  const double pxPerMm = on.resolution() / 25.4;
  for (const char* name : {"Arial", "Courier"})
    for (const double points : {9.0, 12.0})
      for (const auto& [bold, italic] : {std::pair(false, false), std::pair(true, false), std::pair(false, true)}) {
        device.SetFontName(name);
        device.SetFontSize(points);
        device.SetBold(bold);
        device.SetItalic(italic);
        QFont font(name, -1, -1, italic);
        font.setPointSizeF(points);
        font.setBold(bold);
        font = QFont(font, &on);
        const QFontMetricsF metrics(font, &on);
        for (const char* text : texts) {
          QPainterPath outlines;
          outlines.addText(0, 0, font, QString::fromUtf8(text));
          const QRectF ink = outlines.boundingRect();
          const platform::Printer::Overhang room = device.TextOverhang(text);
          SCOPED_TRACE(testing::Message()
                       << name << " " << points << (bold ? " bold" : "") << (italic ? " italic" : "") << " in "
                       << QFontInfo(font).family().toStdString() << ": \"" << text << "\"");
          EXPECT_GE(room.above, (-ink.top() - metrics.ascent()) / pxPerMm - 1e-6);
          EXPECT_GE(room.below, (ink.bottom() - metrics.descent()) / pxPerMm - 1e-6);
        }
      }
}

// Every text of a project of every kind at its full length made of characters that print little
// or nothing by themselves, or that stand over or under the letter before them: the points of a
// Hebrew word, stacked on one letter, leading a word or standing alone; marks of direction and
// soft hyphens, which print nothing; control characters. Their ink, as a painter draws them, stays
// inside the text area and off the other lines, and the pages are no more than those of the same
// project in wide letters.
TEST(QtPrinter, MarksAndCharactersThatPrintNothingStayOnTheirLines) {
  App();
  const struct {
    const char* name;
    int32_t language;
    std::string letters;
  } cases[] = {
      {"points", model::lang::Hebrew, "\xE0\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCB\xCC\xCD\xCF\xD1\xD2"},
      {"points-alone", model::lang::Hebrew, "\xC8\xC9\xC4"},
      {"directions", model::lang::Hebrew, "\xFD\xFE"},
      {"soft-hyphens", model::lang::English, "\xAD"},
      {"controls", model::lang::English, "\x01\x1F\x7F"},
      {"letters-and-controls", model::lang::Latvian, "\x01\xAA\x0B\xEC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int plain = 0, pages = 0;
    for (const bool odd : {false, true}) {
      printtest::PrintFixture f;
      SetLanguage(f, c.language);
      printtest::FillFullLength(f.env, 2, {}, odd ? c.letters : std::string("W"));
      PrintsInsideTheTextArea(f, QPageSize::A4, std::string(c.name) + (odd ? "" : "-plain"), {}, odd ? &pages : &plain);
    }
    EXPECT_LE(pages, plain);
  }
}

// A project saved in folders whose names stack accents on a letter, 75 on each of 16 of them,
// which reach far above the lines of the file name in the pages' header: the header stays on the
// sheet, its lines apart, and every text inside the text area.
TEST(QtPrinter, MarksAndCharactersStackedFarAboveTheirLineKeepTheHeaderOnTheSheet) {
  App();
  std::string folders = "/home/u";
  for (int i = 0; i < 16; ++i) {
    folders += "/" + std::string(100, 'a');
    for (int mark = 0; mark < 75; ++mark) folders += "\xCC\x81";  // a combining acute
  }
  printtest::PrintFixture f;
  printtest::FillFullLength(f.env, 2, {}, "W");
  f.env.prj.ProjectFile = folders + "/huis.vuv";
  PrintsInsideTheTextArea(f, QPageSize::A4, "stacked-marks", {});
}

INSTANTIATE_TEST_SUITE_P(Languages, QtPrinterLetters, ::testing::ValuesIn(testsupport::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

// The marks written onto the picture of every type that shows them, in every language: on pages
// of everyday texts with the engravings of the everyday houses; on pages whose engravings are the
// letters of the language's code page that reach highest and lowest in the face (an accented
// capital, a letter with a descender), each line four of them in turn; and on pages of
// full-length texts (whose header puts the picture lower and smaller) with each line the widest
// letter of the language's code page seven times over, the field's length; in the face that
// Courier is drawn in and in the family's proportional face put in its place by name (a desktop
// without a monospaced face). A picture shows every key's engraving, its two lines one under the
// other, or, where it cannot hold them readable, every key's number, whose engraving its key row
// prints: at 6 points or more, inside the picture, by the key's own input, clear of the marks of
// other keys by 1 mm side by side and not over them above and below, measured in the font the
// page prints them in; and no line's letters, as Qt measures them in that face, over another's.
// The everyday houses show their engravings in the face Courier is drawn in, whatever the family;
// in the run without fontconfig's rules (the run "without-rules") that face is
// proportional, as on a desktop where no rule puts a monospaced face in Courier's place.
void KeyMarksAreReadableAndApart(QPageSize::PageSizeId paper) {
  App();
  std::vector<int> types;  // those whose pictures show marks
  for (int type = 1; type <= 42; ++type)
    if (print::ShowsKeyMarks(type)) types.push_back(type);
  ASSERT_EQ(types, (std::vector<int>{2, 4, 8, 9, 10, 30, 31, 34, 38}));
  const std::string proportional = QFontInfo(QFont("sans-serif")).family().toStdString();
  const QFontInfo courierFace{QFont("Courier")};
  SCOPED_TRACE("Courier drawn in " + courierFace.family().toStdString());
  if (qEnvironmentVariable("TRAMELO_TEST_RUN") == "without-rules") {
    ASSERT_FALSE(courierFace.fixedPitch());
  }
  const testsupport::TempDir dir;
  std::set<std::pair<bool, bool>> shown;  // which pages showed engravings and which numbers
  // The everyday houses, the letters that reach highest and lowest (in the Dutch house), then the
  // full-length texts.
  struct Page {
    const printtest::HouseNames* house;
    bool reaching;
  };
  const Page pages[] = {{&printtest::kDutchHouse, false},
                        {&printtest::kGermanHouse, false},
                        {&printtest::kDutchHouse, true},
                        {nullptr, false}};
  for (const int32_t base : model::kLanguageBases) {
    for (const auto& [house, reaching] : pages) {
      const bool full = !house;
      for (const std::string& courier : {std::string(), proportional}) {
        SCOPED_TRACE(testing::Message() << "language " << base
                                        << (full       ? ", full-length texts"
                                            : reaching ? ", the letters reaching highest and lowest"
                                                       : ", the house of " + std::string(house->principal))
                                        << (courier.empty() ? "" : ", Courier shown in ") << courier);
        printtest::PrintFixture f;
        SetLanguage(f, base);
        const std::unique_ptr<QPrinter> made = platform::NewPrinter();
        QPrinter& printer = *made;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        printer.setOutputFileName(FileIn(dir, "marks.pdf"));
        platform::QtPrinter qt(printer, f.env.codePage, print::DrawModulePicture);
        InkRecorder device(qt, false, courier);
        device.MeasureLetters(printer.resolution(), f.env.codePage);
        device.SetFontName("Courier");
        char widest = 'W', highest = 'A', lowest = 'g';
        const QFontMetricsF metrics = device.Metrics();
        auto ink = [&](char letter) { return metrics.tightBoundingRect(platform::ToQt(f.env.codePage, {letter})); };
        for (int b = 0x21; b <= 0xFF; ++b) {
          const std::string letter(1, char(b));
          const QString shownLetter = platform::ToQt(f.env.codePage, letter);
          if (shownLetter.size() != 1 || !shownLetter[0].isPrint()) continue;
          if (device.TextWidth(letter) > device.TextWidth(std::string(1, widest))) widest = char(b);
          if (!shownLetter[0].isLetter()) continue;
          if (ink(char(b)).top() < ink(highest).top()) highest = char(b);
          if (ink(char(b)).bottom() > ink(lowest).bottom()) lowest = char(b);
        }
        if (full) printtest::FillFullLength(f.env, 1, types);
        else printtest::FillHouse(f.env, *house);
        for (size_t a = 0; a < f.env.prj.Modules.size(); ++a) {
          model::ModuleRecord& m = f.env.prj.Modules[a];
          if (a >= types.size()) {
            m.Name = model::NotUsedName;
            continue;
          }
          m.Type = int16_t(types[a]);
          for (model::KeyRecord& k : m.Key) {
            if (full) k.EngraveTop = k.EngraveBottom = std::string(7, widest);
            if (reaching) k.EngraveTop = k.EngraveBottom = std::string{lowest, highest, lowest, highest};
          }
        }
        print::PageRun run{f.env, device, f.locale, f.clock, {}};
        print::SetupPrinter(run);
        print::PrintInterfaceData(run, print::ModulePicture);
        ASSERT_EQ(device.pictures.size(), types.size());
        for (const InkRecorder::Picture& pic : device.pictures) {
          const int type = pic.picture.id;
          SCOPED_TRACE(testing::Message() << "type " << type);
          const model::ModuleRecord& m = f.env.prj.Modules[size_t(pic.page - 1)];
          ASSERT_EQ(m.Type, type);
          std::vector<int> keys;  // in the order their marks print
          for (int k = 0; k < 8; ++k)
            if (model::KeysInUseByType(k, type)) keys.push_back(k);
          std::vector<const InkRecorder::Ink*> inks;
          for (const auto& i : device.inks)
            if (i.page == pic.page && i.onPicture) inks.push_back(&i);
          const bool numbers = inks.size() == keys.size();
          ASSERT_EQ(inks.size(), numbers ? keys.size() : 2 * keys.size());
          shown.insert({full, numbers});
          if (!full && courier.empty()) {
            EXPECT_FALSE(numbers) << "the numbers instead of the everyday engravings";
          }
          std::vector<printtest::MarkInk> marks;
          for (size_t a = 0; a < inks.size(); ++a) {
            const InkRecorder::Ink& i = *inks[a];
            const int k = keys[numbers ? a : a / 2];
            const model::KeyRecord& key = m.Key[size_t(k)];
            EXPECT_EQ(i.text, numbers ? std::to_string(modules::KeyNumber(type, k))
                                      : (a % 2 ? key.EngraveBottom : key.EngraveTop).Str());
            marks.push_back({i.left, i.top, i.right, i.bottom, i.points, k, i.letters});
          }
          printtest::ExpectMarksReadableAndApart(marks, pic.picture, pic.x, pic.y);
        }
      }
    }
  }
  // Both kinds of picture came.
  EXPECT_TRUE(shown.contains({false, false}));
  EXPECT_TRUE(shown.contains({true, true}));
}

TEST(QtPrinter, KeyMarksOnEveryPictureAreReadableAndApartInEveryLanguageOnA4) {
  KeyMarksAreReadableAndApart(QPageSize::A4);
}
TEST(QtPrinter, KeyMarksOnEveryPictureAreReadableAndApartInEveryLanguageOnLetter) {
  KeyMarksAreReadableAndApart(QPageSize::Letter);
}

// On a machine without a printer Qt hands a PDF printer without a file: the print fails, and
// the printer set-up's "Print to File (PDF)" must still take, so the next print makes the file.
TEST(QtPrinter, AFailedPrintLeavesThePrinterReadyForTheNextChoice) {
  App();
  const testsupport::TempDir dir;
  printtest::PrintFixture f;
  for (int a : {0, 4}) {
    f.env.prj.Modules[size_t(a)].Name = "Panel";
    f.env.prj.Modules[size_t(a)].Type = 8;
  }
  const std::unique_ptr<QPrinter> made = platform::NewPrinter();
  QPrinter& printer = *made;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName({});
  auto print = [&] {
    platform::QtPrinter device(printer, f.env.codePage, print::DrawModulePicture);
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::PrintChoices c;
    c.input = {false, true, true};
    c.option = true;
    const auto result = print::RunPrint(run, c, print::DefaultSectionPrinters(print::ModulePicture),
                                        [] { return false; });
    return std::pair{result, device.Page()};
  };
  EXPECT_EQ(print().first, print::RunResult::PrinterFailed);
  EXPECT_NE(printer.printerState(), QPrinter::Active);
  const QString file = FileIn(dir, "chosen.pdf");
  printer.setOutputFileName(file);  // what choosing the PDF in the set-up dialog does
  ASSERT_EQ(printer.outputFileName(), file);
  const auto [result, pages] = print();
  EXPECT_EQ(result, print::RunResult::Printed);
  EXPECT_EQ(pages, 4);  // the list, two module pages, the options
  EXPECT_EQ(PdfPages(file.toStdString()), pages);
}

}  // namespace

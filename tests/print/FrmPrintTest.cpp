#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>

#include "PrintFixture.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrint.h"
#include "print/FrmPrinting.h"
#include "print/ModulePictures.h"
#include "support/TestApplication.h"

namespace {

using testsupport::App;

struct PrintDialog : ::testing::Test, printtest::PrintFixture {
  std::shared_ptr<testsupport::RecordingPrinter> device = std::make_shared<testsupport::RecordingPrinter>();
  std::unique_ptr<print::FrmPrint> Open() {
    App();
    return std::make_unique<print::FrmPrint>(env, [this] { return device; }, print::ModulePicture);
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

TEST(QtPrinter, APdfOfARunAndNoFileForARunThatPrintsNothing) {
  App();
  QTemporaryDir dir;
  printtest::PrintFixture f;
  f.env.prj.Modules[0].Name = "Kitchen panel";
  f.env.prj.Modules[0].Type = 8;
  f.env.prj.Modules[0].Key[0].EngraveTop = "LIGHT";
  f.env.prj.TimedFncs[1].Name = "Stairs";
  f.env.prj.TimedFncs[1].OutputFnc = {1, 0, 3, 255, 90};
  f.env.prj.Options.PrincipalName = "Jansen";
  auto pdf = [&](const QString& name, bool tick) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(name));
    platform::QtPrinter device(printer, f.env.codePage, print::ModulePictureImage);
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::PrintChoices c;
    c.input = {false, tick, tick};
    c.fnc[5] = tick;
    c.option = tick;
    print::RunPrint(run, c, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; });
    // Real metrics: the limits come from the page, and the header ends below its title.
    EXPECT_GT(run.RightLimit, 150);
    EXPECT_GT(run.BottomLimit, 230);
    return dir.filePath(name).toStdString();
  };
  const std::string printed = pdf("run.pdf", true);
  ASSERT_TRUE(std::filesystem::exists(printed));
  EXPECT_GT(std::filesystem::file_size(printed), 1000u);
  EXPECT_FALSE(std::filesystem::exists(pdf("empty.pdf", false)));
  if (const char* keep = std::getenv("TRAMELO_KEEP_PDF")) std::filesystem::copy_file(printed, keep,
      std::filesystem::copy_options::overwrite_existing);
}

// The pages of a PDF as Qt writes it: one page object each.
int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page(R"(/Type\s*/Page[^s])");
  return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// On a machine without a printer Qt hands a PDF printer without a file: the print fails, and
// the printer set-up's "Print to File (PDF)" must still take, so the next print makes the file.
TEST(QtPrinter, AFailedPrintLeavesThePrinterReadyForTheNextChoice) {
  App();
  QTemporaryDir dir;
  printtest::PrintFixture f;
  for (int a : {0, 4}) {
    f.env.prj.Modules[size_t(a)].Name = "Panel";
    f.env.prj.Modules[size_t(a)].Type = 8;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName({});
  auto print = [&] {
    platform::QtPrinter device(printer, f.env.codePage, print::ModulePictureImage);
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::PrintChoices c;
    c.input = {false, true, true};
    c.option = true;
    const auto result =
        print::RunPrint(run, c, print::DefaultSectionPrinters(print::ModulePicture), [] { return false; });
    return std::pair{result, device.Page()};
  };
  EXPECT_EQ(print().first, print::RunResult::PrinterFailed);
  EXPECT_NE(printer.printerState(), QPrinter::Active);
  const QString file = dir.filePath("chosen.pdf");
  printer.setOutputFileName(file);  // what choosing the PDF in the set-up dialog does
  ASSERT_EQ(printer.outputFileName(), file);
  const auto [result, pages] = print();
  EXPECT_EQ(result, print::RunResult::Printed);
  EXPECT_EQ(pages, 4);  // the list, two module pages, the options
  EXPECT_EQ(PdfPages(file.toStdString()), pages);
}

}  // namespace

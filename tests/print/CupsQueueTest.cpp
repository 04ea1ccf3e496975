#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "CupsServer.h"
#include "PdfPages.h"
#include "PrintFixture.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrint.h"
#include "support/FakePlatform.h"
#include "support/ProgressWatch.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"

namespace {

using printtest::CupsServer;

constexpr const char* kRefused = "The printer could not print the document; nothing was printed.\n\r";

// File > Print into a queue of a print server of the test's own, which the program finds as
// the desktop's default printer. Where that server cannot start, the tests say why and skip.
struct CupsQueue : ::testing::Test {
  QApplication& app = testsupport::App();
  CupsServer server;
  printtest::PrintFixture f;
  testsupport::ScriptedUi ui;
  testsupport::FakeFileDialogs dialogs;
  std::unique_ptr<QPrinter> printer;

  void SetUp() override {
    if (!server.problem.empty()) GTEST_SKIP() << "no print server of the test's own: " << server.problem;
    printer = platform::NewPrinter();
    ASSERT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    ASSERT_EQ(printer->printerName().toStdString(), CupsServer::kQueue);
    f.env.ui = &ui;
    f.env.prj.ProjectFile = "/home/installer/Villa Jansen.vuv";
    f.env.prj.Modules[0].Name = "Panel";
    f.env.prj.Modules[0].Type = 8;
  }

  // The list of input modules and their data pages ticked, OK; `duringTheRun` runs at the
  // run's first event pass.
  void PrintFromTheDialog(const std::function<void()>& duringTheRun = {}) {
    platform::SetModalHandler([&](QDialog& d) {
      d.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
      d.findChild<QCheckBox*>("ChkInt_2")->setChecked(true);
      if (duringTheRun) QTimer::singleShot(0, duringTheRun);
      d.findChild<QPushButton*>("CmdOK")->click();
      return d.result();
    });
    print::ShowFrmPrint(f.env, *printer, dialogs);
    platform::SetModalHandler(nullptr);
  }
};

TEST_F(CupsQueue, AFinishedRunIsOneJobOfItsPagesTitledByTheProjectFile) {
  PrintFromTheDialog();
  const std::vector<CupsServer::Job> jobs = server.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Villa Jansen.vuv");
  EXPECT_EQ(printtest::PdfPages(jobs[0].document), 2);
}

// Cancel in the progress box while the first section is drawn: the queue gets nothing of it.
TEST_F(CupsQueue, ACancelledRunSendsTheQueueNothing) {
  PrintFromTheDialog(testsupport::CancelProgressBox);
  EXPECT_TRUE(server.Jobs().empty());
}

// A queue that refuses jobs, and a server that has gone since the queue was chosen: the user
// is told, with the queue's name and the server's reason, once the progress box is gone.
TEST_F(CupsQueue, ARefusedJobIsToldWithTheQueueAndTheServersReason) {
  ASSERT_TRUE(server.Command("cupsreject")) << server.problem;
  ui.Expect(std::string(kRefused) + CupsServer::kQueue + ": ");
  PrintFromTheDialog();
  ui.VerifyDone();
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string& text = ui.boxes[0].text;
  const size_t reason = text.find(": ") + 2, end = text.find("\n\r", reason);
  EXPECT_GT(end, reason) << text;
  EXPECT_NE(text.find("Choose another printer, or a PDF file, in File > Printer Setup."), std::string::npos) << text;
  EXPECT_TRUE(server.Jobs().empty());
}

// The server's own address comes with its reason: that is where it is looked for.
TEST_F(CupsQueue, AServerThatHasGoneIsTold) {
  server.Stop();
  ui.Expect(std::string(kRefused) + CupsServer::kQueue + ": " + cupsServer() + ": ");
  PrintFromTheDialog();
  ui.VerifyDone();
}

// A paused queue takes the job and holds it until it goes on: that is no failure.
TEST_F(CupsQueue, APausedQueueHoldsTheJob) {
  ASSERT_TRUE(server.Command("cupsdisable")) << server.problem;
  PrintFromTheDialog();
  const std::vector<CupsServer::Job> jobs = server.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].state, IPP_JSTATE_PENDING);
}

}  // namespace

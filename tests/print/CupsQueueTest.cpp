#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "CupsServer.h"
#include "PdfPages.h"
#include "PrintFixture.h"
#include "SmallFolder.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "platform/ForwardingPrinter.h"
#include "platform/qt/Modal.h"
#include "platform/qt/PrintQueue.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrint.h"
#include "print/ModulePictures.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/FakePlatform.h"
#include "support/InSight.h"
#include "support/NoThreads.h"
#include "support/ProgressWatch.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/WhenShown.h"

namespace {

using printtest::CupsServer;

constexpr const char* kRefused = "The printer could not print the document; nothing was printed.\n\r";
// What the set-up says where the print server did not answer.
constexpr const char* kNoAnswer =
    "The print server did not answer within %1 seconds. Its printers cannot be listed now; a PDF file can be chosen.";
// The printer set-up's texts, with what it says below a print server that does not answer.
const platform::PrinterSetupSpec kSetUp{"Printer Setup", "OK", "Cancel", kNoAnswer};
// The time limit the tests give the print server at each step: the program's, shortened.
constexpr int kLimit = 3;

// What the user is told where the server at `server` did not answer within the tests' limit.
std::string Unanswered(const std::string& server) {
  return server + "\n\rThe print server did not answer within " + std::to_string(kLimit) +
         " seconds.\n\rChoose a PDF file in File > Printer Setup.";
}

// A socket bound to a port of this computer's loopback that the system chose, and that address;
// -1 (errno says why) where none could be had.
int LoopbackSocket(sockaddr_in& address) {
  const int bound = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bound >= 0 && (bind(bound, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
                     getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size) != 0)) {
    const int err = errno;
    close(bound);
    errno = err;
    return -1;
  }
  return bound;
}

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

  // The list of input modules and their data pages ticked, OK, on `on` (else the test's
  // printer); `duringTheRun` runs at the run's first event pass.
  void PrintFromTheDialog(const std::function<void()>& duringTheRun = {}, QPrinter* on = nullptr) {
    platform::SetModalHandler([&](QDialog& d) {
      d.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
      d.findChild<QCheckBox*>("ChkInt_2")->setChecked(true);
      if (duringTheRun) QTimer::singleShot(0, duringTheRun);
      d.findChild<QPushButton*>("CmdOK")->click();
      return d.result();
    });
    print::ShowFrmPrint(f.env, on ? *on : *printer, dialogs, nullptr, kLimit);
    platform::SetModalHandler(nullptr);
  }

  // Modules enough that their pages make a document of some hundred kilobytes.
  void AddModules(int count) {
    for (int a = 1; a <= count; ++a) {
      f.env.prj.Modules[size_t(a)].Name = "Panel " + std::to_string(a);
      f.env.prj.Modules[size_t(a)].Type = 8;
    }
  }
};

TEST_F(CupsQueue, AFinishedRunIsOneJobOfItsPagesTitledByTheProjectFile) {
  PrintFromTheDialog();
  const std::vector<CupsServer::Job> jobs = server.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Villa Jansen.vuv");
  EXPECT_EQ(server.Attribute(jobs[0].id, "document-name-supplied"), "Villa Jansen.vuv");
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

// The server's own address comes with its reason: that is where it is looked for. The reason is
// the system's: not what the library's clean-up left in the system's error, nor the library's
// "Host is down" for whatever took no connection at once (a server that is not running, a port
// of a computer that is up where nothing listens).
TEST_F(CupsQueue, AServerThatHasGoneIsTold) {
  const std::string own = cupsServer();
  server.Stop();
  const int gone = access(own.c_str(), F_OK) == 0 ? ECONNREFUSED : ENOENT;
  {
    SCOPED_TRACE("the server's socket");
    ui.Expect(std::string(kRefused) + CupsServer::kQueue + ": " + own + ": " + std::strerror(gone) + "\n\r");
    PrintFromTheDialog();
    ui.VerifyDone();
  }
  // A port where nothing listens, by each way of writing an address.
  sockaddr_in address;
  const int unused = LoopbackSocket(address);
  ASSERT_GE(unused, 0) << std::strerror(errno);
  close(unused);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const int unused6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in6 address6{};
  address6.sin6_family = AF_INET6;
  address6.sin6_addr = in6addr_loopback;
  socklen_t size6 = sizeof address6;
  const bool hasIpv6 = unused6 >= 0 && bind(unused6, reinterpret_cast<sockaddr*>(&address6), size6) == 0 &&
                       getsockname(unused6, reinterpret_cast<sockaddr*>(&address6), &size6) == 0;
  if (unused6 >= 0) close(unused6);
  const std::string port6 = std::to_string(ntohs(address6.sin6_port));
  for (const auto& [named, told] :
       {std::pair<std::string, std::string>{"127.0.0.1:" + port, "127.0.0.1"}, {"[::1]:" + port6, "[::1]"}}) {
    SCOPED_TRACE(named);
    if (told == "[::1]" && !hasIpv6) continue;  // this computer's loopback has no IPv6
    const testsupport::ScopedEnv env("CUPS_SERVER", named);
    cupsSetServer(nullptr);  // this thread's own look-up of the server reads it anew
    testsupport::ScriptedUi said;
    f.env.ui = &said;
    said.Expect(std::string(kRefused) + CupsServer::kQueue + ": " + told + ": " + std::strerror(ECONNREFUSED) + "\n\r");
    PrintFromTheDialog();
    said.VerifyDone();
    cupsSetServer(nullptr);
  }
}

constexpr const char* kWaits = "The document waits in the printer's queue:\n\r";

// A paused queue takes the job and holds it until it goes on: that is no failure, and the user
// is told, with the server's reason, as without or with one given by who paused it.
TEST_F(CupsQueue, APausedQueueHoldsTheJobAndIsTold) {
  for (const std::vector<std::string>& reason : {std::vector<std::string>{}, {"-r", "Paper jam in tray 2"}}) {
    SCOPED_TRACE(reason.empty() ? "no reason" : reason[1]);
    ASSERT_TRUE(server.Command("cupsdisable", reason)) << server.problem;
    const std::string said = server.PrinterAttribute(CupsServer::kQueue, "printer-state-message");
    ASSERT_FALSE(said.empty());
    if (!reason.empty()) {
      EXPECT_EQ(said, reason[1]);
    }
    const size_t before = server.Jobs().size();
    testsupport::ScriptedUi told;
    f.env.ui = &told;
    told.Expect(std::string(kWaits) + CupsServer::kQueue + ": " + said);
    PrintFromTheDialog();
    told.VerifyDone();
    const std::vector<CupsServer::Job> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), before + 1);
    EXPECT_EQ(jobs.back().state, IPP_JSTATE_PENDING);
    EXPECT_EQ(told.boxes.at(0).icon, platform::Icon::Exclamation);
  }
}

// A temporary folder that fills up while the document is drawn, or takes no file at all: the
// queue gets nothing, and the user is told which folder could not hold the document, not that
// the printer failed.
TEST_F(CupsQueue, ATemporaryFolderThatCannotHoldTheDocumentSendsNothingAndIsNamed) {
  AddModules(30);
  const testsupport::TempDir dir;
  for (const auto& [readOnly, err] : {std::pair(false, ENOSPC), std::pair(true, EROFS)}) {
    const printtest::SmallFolder tmp(dir / (readOnly ? "ro" : "full"), 64 * 1024, readOnly);
    if (!tmp.problem.empty()) GTEST_SKIP() << tmp.problem;
    const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
    testsupport::ScriptedUi told;
    f.env.ui = &told;
    told.Expect(model::GetMsg(f.env, msg::TheDocumentCouldNotBeMadeInTheTemporaryFolder) + "\n\r" + tmp.path() + ": " +
                std::strerror(err));
    PrintFromTheDialog();
    told.VerifyDone();
    ASSERT_EQ(told.boxes.size(), 1u);
    EXPECT_EQ(told.boxes[0].text.find(CupsServer::kQueue), std::string::npos) << told.boxes[0].text;
    EXPECT_TRUE(server.Jobs().empty());
  }
}

// A print server that hangs: a PDF file is drawn and written without a word to it, and a print
// to its queue says, once the time limit is past, that the server did not answer, and that a PDF
// file can be chosen.
TEST_F(CupsQueue, AServerThatHangsHoldsUpNoFileAndIsToldWhenTheQueueWaitsForIt) {
  const testsupport::Deadline deadline(4 * kLimit + 60);
  server.Pause();
  ui.Expect(std::string(kRefused) + CupsServer::kQueue + ": " + Unanswered(cupsServer()));
  PrintFromTheDialog();
  ui.VerifyDone();
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(pdf));
  PrintFromTheDialog();
  EXPECT_EQ(printtest::PdfPages(pdf), 2);
  server.Resume();
  EXPECT_TRUE(server.Jobs().empty());
}

// Passes everything on to the program's device. Where `click` is set, a click on the progress
// box's Cancel is queued as the last section ends, so that only a look at the events after the
// drawing serves it; as the document is handed over, notes whether the box still offered Cancel.
class HandOverWatch : public platform::ForwardingPrinter {
 public:
  HandOverWatch(std::shared_ptr<platform::Printer> device, bool click)
      : ForwardingPrinter(*device), device_(std::move(device)), click_(click) {}
  void Print(const std::string& text, bool endLine) override {
    drawn_ = true;
    ForwardingPrinter::Print(text, endLine);
  }
  // The run asks between sections whether the device failed; after the drawn one, the click.
  bool Failed() const override {
    if (drawn_ && click_ && !clicked_)
      if (QPushButton* cancel = Cancel()) {
        clicked_ = true;
        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
      }
    return ForwardingPrinter::Failed();
  }
  void EndDoc() override {
    QPushButton* cancel = Cancel();
    cancelOffered = cancel && cancel->isVisible() && cancel->isEnabled();
    ForwardingPrinter::EndDoc();
  }
  bool cancelOffered = false;

 private:
  static QPushButton* Cancel() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FrmPrinting" && w->isVisible()) return w->findChild<QPushButton*>("CmdCancel");
    return nullptr;
  }
  std::shared_ptr<platform::Printer> device_;
  bool click_;
  bool drawn_ = false;
  mutable bool clicked_ = false;
};

// Cancel is read until the document is handed over: a click that the drawing left unserved still
// stops it, and the queue gets nothing. From then on the progress box offers no Cancel.
TEST_F(CupsQueue, CancelCountsUntilTheHandOverAndIsThenNoLongerOffered) {
  for (const bool click : {true, false}) {
    SCOPED_TRACE(click ? "clicked as the drawing ends" : "not clicked");
    std::shared_ptr<HandOverWatch> watch;
    print::FrmPrint dlg(
        f.env,
        [&] {
          watch = std::make_shared<HandOverWatch>(
              std::make_shared<platform::QtPrinter>(*printer, f.env.codePage, print::DrawModulePicture), click);
          return print::PrintTarget{watch, {}, CupsServer::kQueue};
        },
        print::ModulePicture);
    dlg.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
    dlg.CmdOK_Click();
    ASSERT_TRUE(watch);
    EXPECT_EQ(server.Jobs().size(), click ? 0u : 1u);
    if (!click) {
      EXPECT_FALSE(watch->cancelOffered);
    }
  }
}

// An entry of a box picked as a user picks it: the list opened, moved to the entry, Enter; an
// entry is picked so even where the box showed it already.
void PickEntry(QComboBox& box, const QString& start, Qt::MatchFlags match = Qt::MatchStartsWith) {
  const int at = box.findText(start, match);
  ASSERT_GE(at, 0) << start.toStdString();
  testsupport::PressKey(box, Qt::Key_F4);
  QAbstractItemView& list = *box.view();
  for (int row = box.currentIndex(); row != at; row += at > row ? 1 : -1)
    testsupport::PressKey(list, at > row ? Qt::Key_Down : Qt::Key_Up);
  testsupport::PressKey(list, Qt::Key_Return);
  ASSERT_EQ(box.currentIndex(), at);
}

// The printer set-up of `setUp` on its first printer named `printer`, and what it gave;
// `inSetUp` runs in it before its OK, and `inProperties` in its properties, which open only where
// it is given.
platform::PrinterSetupResult SetUpThePrinter(platform::QtFileDialogs& setUp, const char* printer,
                                             const std::function<void(QDialog&)>& inSetUp,
                                             const std::function<void(QWidget&)>& inProperties = {},
                                             const platform::PrinterSetupSpec& spec = kSetUp) {
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& shown) {
    QPrintDialog* dlg = &shown;
    auto* printers = dlg->findChild<QComboBox*>("printers");
    const int at = printers->findText(printer, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << printer;
    printers->setCurrentIndex(at);
    if (inSetUp) inSetUp(*dlg);
    if (inProperties) {
      // Once the server has answered and they show.
      testsupport::WhenShown<QDialog>(
          [&](QDialog& properties) {
            inProperties(properties);
            properties.accept();
          },
          dlg);
      dlg->findChild<QPushButton*>("properties")->click();
    }
    // Unless a step closed it.
    if (dlg->isVisible()) dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  return setUp.PrinterSetup(spec);
}

// A queue's properties, its driver's options among them, fit the screen as the set-up does, their
// OK and Cancel in sight (at a desktop scale of 200 %, "@laptop200", they grew past its bottom).
TEST_F(CupsQueue, AQueuesPropertiesFitTheScreenAsTheSetUpDoes) {
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  bool looked = false;
  SetUpThePrinter(setUp, CupsServer::kQueue, {}, [&](QWidget& properties) {
    looked = true;
    testsupport::ExpectFitsItsScreen(properties);
  });
  EXPECT_TRUE(looked);
}

// The set-up's choices go with the job, as the server keeps them: the paper, the copies and the
// pages per sheet the user chose, even where that is what the set-up showed (one page per
// sheet), and in the set-ups after it that show it; and where the user left them as the set-up
// showed them, the queue's instance keeps its own.
TEST_F(CupsQueue, TheSetUpsChoicesReachTheJobAndWhatItLeftIsTheInstancesOwn) {
  server.AddInstance("two", "number-up=2");
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  struct Case {
    const char* printer;
    int copies;
    const char* perSheet;  // the start of an entry of the pages per sheet, or none
    const char* paper;
    std::string copiesSent, numberUp, media;
  };
  // Each set-up opens on what the one before chose: a choice once made stays while the set-ups
  // after it show it.
  const Case cases[] = {
      {"Tramelo_PDF/two", 1, nullptr, nullptr, "1", "2", "A4"},
      {"Tramelo_PDF/two", 1, nullptr, "Letter", "1", "2", "Letter"},
      {"Tramelo_PDF/two", 1, "1", nullptr, "1", "1", "Letter"},
      {"Tramelo_PDF/two", 1, nullptr, nullptr, "1", "1", "Letter"},
      {"Tramelo_PDF", 2, "4", "A4", "2", "4", "A4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printer) + " " + (c.perSheet ? c.perSheet : "-"));
    SetUpThePrinter(
        setUp, c.printer, [&](QDialog& dlg) { dlg.findChild<QSpinBox*>("copies")->setValue(c.copies); },
        c.perSheet || c.paper ? std::function<void(QWidget&)>([&](QWidget& properties) {
          if (c.perSheet) PickEntry(*properties.findChild<QComboBox*>("pagesPerSheetCombo"), c.perSheet);
          if (c.paper) PickEntry(*properties.findChild<QComboBox*>("pageSizeCombo"), c.paper, Qt::MatchContains);
        })
                              : std::function<void(QWidget&)>());
    printer.reset();
    const size_t before = server.Jobs().size();
    platform::SetModalHandler([&](QDialog& d) {
      d.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
      d.findChild<QPushButton*>("CmdOK")->click();
      return d.result();
    });
    print::ShowFrmPrint(f.env, *setUp.Printer(), dialogs);
    platform::SetModalHandler(nullptr);
    const std::vector<CupsServer::Job> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), before + 1);
    const int job = jobs.back().id;
    EXPECT_EQ(server.Attribute(job, "number-up"), c.numberUp);
    EXPECT_EQ(server.Attribute(job, "media"), c.media);
    EXPECT_EQ(server.Attribute(job, "copies"), c.copiesSent);
  }
}

// The job the print of `setUp`'s printer makes: the list of input modules, OK.
int PrintAJob(CupsQueue& t, platform::QtFileDialogs& setUp, const std::string& queue = CupsServer::kQueue) {
  const size_t before = t.server.Jobs(queue).size();
  platform::SetModalHandler([&](QDialog& d) {
    d.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
    d.findChild<QPushButton*>("CmdOK")->click();
    return d.result();
  });
  print::ShowFrmPrint(t.f.env, *setUp.Printer(), t.dialogs, nullptr, kLimit);
  platform::SetModalHandler(nullptr);
  const std::vector<CupsServer::Job> jobs = t.server.Jobs(queue);
  EXPECT_EQ(jobs.size(), before + 1);
  return jobs.size() > before ? jobs.back().id : 0;
}

// A set-up opens on the choice in force, the PDF file among them, and its Cancel leaves the
// printer as it was whatever was chosen in it: the next print goes where the last OK chose.
TEST_F(CupsQueue, ACancelledSetUpLeavesThePrinterAsItWasAndOpensOnTheChoiceInForce) {
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  SetUpThePrinter(setUp, "Print to File",
                  [&](QDialog& dlg) { dlg.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf)); });
  ASSERT_EQ(setUp.Printer()->outputFormat(), QPrinter::PdfFormat);
  // In force: the file, then the queue; chosen and cancelled: the queue, then the file.
  for (const bool toFile : {true, false}) {
    SCOPED_TRACE(toFile ? "a PDF file in force" : "a queue in force");
    QString shown, file;
    testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& dlg) {
      auto* printers = dlg.findChild<QComboBox*>("printers");
      shown = printers->currentText();
      file = dlg.findChild<QLineEdit*>("filename")->text();
      PickEntry(*printers, toFile ? CupsServer::kQueue : "Print to File");
      dlg.reject();
    });
    setUp.PrinterSetup(kSetUp);
    EXPECT_EQ(shown.toStdString(), toFile ? "Print to File (PDF)" : CupsServer::kQueue);
    if (toFile) {
      EXPECT_EQ(file.toStdString(), pdf);
    }
    std::filesystem::remove(pdf);
    const size_t jobs = server.Jobs().size();
    PrintFromTheDialog({}, setUp.Printer());
    EXPECT_EQ(std::filesystem::exists(pdf), toFile);
    EXPECT_EQ(server.Jobs().size(), jobs + (toFile ? 0 : 1));
    if (toFile) SetUpThePrinter(setUp, CupsServer::kQueue, {});
  }
}

// Two-sided printing and the pages per sheet chosen on a queue stay with the printer: a set-up
// opened again and OKed as it shows them, or with its properties looked at and OKed, prints as
// the first did.
TEST_F(CupsQueue, ASetUpOkedUntouchedKeepsTheSidesAndPagesPerSheetItShows) {
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  SetUpThePrinter(
      setUp, CupsServer::kQueue,
      [](QDialog& dlg) {
        auto* sides = dlg.findChild<QRadioButton*>("duplexLong");
        ASSERT_TRUE(sides);
        sides->click();
      },
      [](QWidget& properties) { PickEntry(*properties.findChild<QComboBox*>("pagesPerSheetCombo"), "4"); });
  for (const char* again : {"chosen", "OKed as shown", "its properties OKed as shown", "OKed as shown once more"}) {
    SCOPED_TRACE(again);
    if (again[0] == 'O') {
      bool longSide = false;
      SetUpThePrinter(setUp, CupsServer::kQueue,
                      [&](QDialog& dlg) { longSide = dlg.findChild<QRadioButton*>("duplexLong")->isChecked(); });
      EXPECT_TRUE(longSide);
    } else if (again[0] == 'i') {
      QString perSheet;
      SetUpThePrinter(setUp, CupsServer::kQueue, {}, [&](QWidget& properties) {
        perSheet = properties.findChild<QComboBox*>("pagesPerSheetCombo")->currentText();
      });
      EXPECT_TRUE(perSheet.startsWith("4")) << perSheet.toStdString();
    }
    const int job = PrintAJob(*this, setUp);
    EXPECT_EQ(server.Attribute(job, "sides"), "two-sided-long-edge");
    EXPECT_EQ(server.Attribute(job, "number-up"), "4");
  }
}

// A queue's instance prints as the system's print command prints to it, whatever the options
// this computer keeps for the queue itself: the job's attributes are those of `lp -d` to the same
// destination, the instance's number-up, and not the queue's sides.
TEST_F(CupsQueue, AnInstancesJobCarriesWhatTheSystemsPrintCommandSendsForIt) {
  server.KeepOptions(CupsServer::kQueue, "sides=two-sided-long-edge");
  server.AddInstance("inst", "number-up=2");
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(pdf));
  PrintFromTheDialog();
  for (const char* destination : {"Tramelo_PDF/inst", CupsServer::kQueue}) {
    SCOPED_TRACE(destination);
    ASSERT_TRUE(server.Lp(destination, pdf)) << server.problem;
    const int byLp = server.Jobs().back().id;
    platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
    SetUpThePrinter(setUp, destination, {});
    const int ours = PrintAJob(*this, setUp);
    for (const char* attribute : {"sides", "number-up", "job-sheets", "job-priority", "copies"})
      EXPECT_EQ(server.Attribute(ours, attribute), server.Attribute(byLp, attribute)) << attribute;
    const bool instance = std::string(destination).find('/') != std::string::npos;
    EXPECT_EQ(server.Attribute(ours, "number-up"), instance ? "2" : "1");
    EXPECT_EQ(server.Attribute(ours, "sides"), instance ? "" : "two-sided-long-edge");
  }
}

// A queue whose printer nobody answers (a printer that is switched off): once the server has
// tried it for longer than the limit, a print into it is told, with the server's reason; the
// jobs wait in the queue.
TEST_F(CupsQueue, APrinterThatIsOffIsToldWithTheServersReason) {
  const testsupport::Deadline deadline(120);
  sockaddr_in address;
  const int unused = LoopbackSocket(address);
  ASSERT_GE(unused, 0) << std::strerror(errno);
  close(unused);
  const std::string off = "Tramelo_Off";
  ASSERT_TRUE(server.AddQueue(off, "socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port)))) << server.problem;
  printer->setPrinterName(QString::fromStdString(off));
  ui.AnswerAllWithDefault();
  PrintFromTheDialog();
  // The server tries the printer, and says what it found; the job stays on it past the limit.
  std::string said;
  const int first = server.Jobs(off).at(0).id;
  for (int look = 0;; ++look) {
    ASSERT_LT(look, 900) << "the server said nothing of the printer";
    said = server.PrinterAttribute(off, "printer-state-message");
    const std::string since = server.Attribute(first, "time-at-processing");
    if (!said.empty() && !since.empty() &&
        std::stol(server.PrinterAttribute(off, "printer-up-time")) - std::stol(since) > kLimit)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  testsupport::ScriptedUi told;
  f.env.ui = &told;
  told.Expect(std::string(kWaits) + off + ": " + said);
  PrintFromTheDialog();
  told.VerifyDone();
  const std::vector<CupsServer::Job> jobs = server.Jobs(off);
  ASSERT_EQ(jobs.size(), 2u);
  for (const CupsServer::Job& job : jobs) EXPECT_LT(job.state, IPP_JSTATE_STOPPED);
}

// With no thread to be had, the printer set-up and a print still ask the print server, within
// its limit, on the window's thread: the set-up opens, and the job reaches the queue.
TEST_F(CupsQueue, WithNoThreadLeftTheSetUpOpensAndThePrintGoesOn) {
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  const testsupport::NoThreads none;
  ui.AnswerAllWithDefault();
  const size_t before = server.Jobs().size();
  PrintFromTheDialog({}, setUp.Printer());
  EXPECT_EQ(server.Jobs().size(), before + 1);
  bool opened = false;
  testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& dlg) {
    opened = true;
    dlg.reject();
  });
  setUp.PrinterSetup(kSetUp);
  EXPECT_TRUE(opened);
  EXPECT_GT(none.Refused(), 0);
}

// Copies into a PDF file are drawn while Cancel still counts, the window's events going on: a
// Cancel while they are drawn leaves the file as it was, and the queue gets nothing.
TEST_F(CupsQueue, CopiesIntoAPdfFileAreDrawnWhileCancelCountsAndCancelLeavesTheFile) {
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  dir.Write("Villa Jansen.pdf", "the print before");
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(pdf));
  printer->setCopyCount(300);
  // Passes on everything; as the copies are drawn, notes whether Cancel is offered, and clicks it
  // a few pages in, as a user would.
  class CopiesWatch : public platform::ForwardingPrinter {
   public:
    explicit CopiesWatch(std::shared_ptr<platform::Printer> device)
        : ForwardingPrinter(*device), device_(std::move(device)) {}
    bool DrawKept(const std::function<bool()>& goOn) override {
      return ForwardingPrinter::DrawKept([&] {
        if (++pages == 5)
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmPrinting" && w->isVisible()) {
              auto* cancel = w->findChild<QPushButton*>("CmdCancel");
              offered = cancel->isVisible() && cancel->isEnabled();
              QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
            }
        return goOn();
      });
    }
    int pages = 0;
    bool offered = false;

   private:
    std::shared_ptr<platform::Printer> device_;
  };
  std::shared_ptr<CopiesWatch> watch;
  print::FrmPrint dlg(
      f.env,
      [&] {
        watch = std::make_shared<CopiesWatch>(
            std::make_shared<platform::QtPrinter>(*printer, f.env.codePage, print::DrawModulePicture));
        return print::PrintTarget{watch, pdf, {}};
      },
      print::ModulePicture);
  dlg.findChild<QCheckBox*>("ChkInt_1")->setChecked(true);
  dlg.CmdOK_Click();
  ASSERT_TRUE(watch);
  EXPECT_TRUE(watch->offered);
  EXPECT_GE(watch->pages, 5);
  EXPECT_LT(watch->pages, 300);
  EXPECT_EQ(testsupport::ReadFile(pdf), "the print before");
}

// A page range that the document does not reach sends the queue nothing and leaves a PDF file
// as it was, and the user is told the range and where the document ends; one that it reaches in
// part prints the pages it has.
TEST_F(CupsQueue, APageRangeBeyondTheDocumentPrintsNothingAndIsTold) {
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  dir.Write("Villa Jansen.pdf", "the print before");
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  struct Case {
    const char* printer;
    int from, to;
    int pages;  // printed; 0: nothing
  };
  const Case cases[] = {{"Tramelo_PDF", 3, 5, 0}, {"Print to File", 3, 5, 0}, {"Tramelo_PDF", 2, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printer) + " " + std::to_string(c.from) + "-" + std::to_string(c.to));
    SetUpThePrinter(setUp, c.printer, [&](QDialog& dlg) {
      dlg.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf));
      // The set-up asks before it chooses a file that is there.
      if (dlg.findChild<QLineEdit*>("filename")->isEnabled())
        testsupport::WhenShown<QMessageBox>([](QMessageBox& ask) { ask.button(QMessageBox::Yes)->click(); });
      auto* range = dlg.findChild<QRadioButton*>("printRange");
      testsupport::MouseClick(*range, range->rect().center());
      ASSERT_TRUE(range->isChecked());
      dlg.findChild<QSpinBox*>("to")->setValue(c.to);
      dlg.findChild<QSpinBox*>("from")->setValue(c.from);
    });
    testsupport::ScriptedUi told;
    f.env.ui = &told;
    if (!c.pages)
      told.Expect("The page range 3-5 holds no page of the document, which ends on page 2; nothing was printed.");
    const size_t before = server.Jobs().size();
    PrintFromTheDialog({}, setUp.Printer());
    told.VerifyDone();
    EXPECT_EQ(told.boxes.size(), c.pages ? 0u : 1u);
    const std::vector<CupsServer::Job> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), before + (c.pages ? 1 : 0));
    if (c.pages) {
      EXPECT_EQ(printtest::PdfPages(jobs.back().document), c.pages);
    }
    EXPECT_EQ(testsupport::ReadFile(pdf), "the print before");
  }
}

// The print server stopped, as one that hangs, from `Stop` until the end of the step: where
// the program still waits on it when `seconds` are past, it is let go on so that the test ends,
// and the step has waited on it. A timer of the event loop counts its turns meanwhile.
class StoppedServer {
 public:
  StoppedServer(CupsServer& server, int seconds)
      : StoppedServer([&server] { server.Pause(); }, [&server] { server.Resume(); }, seconds) {}
  // A server stopped by `stop` and let go on by `resume`.
  StoppedServer(const std::function<void()>& stop, std::function<void()> resume, int seconds) {
    stop();
    turns_.start(10);
    QObject::connect(&turns_, &QTimer::timeout, [this] { ++turned; });
    guard_ = std::thread([this, seconds, resume = std::move(resume)] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) waited = true;
      resume();
    });
  }
  ~StoppedServer() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    guard_.join();
  }
  std::atomic<bool> waited = false;
  int turned = 0;

 private:
  QTimer turns_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread guard_;
};

// A print server that hangs holds up no step of the set-up or of a print: the first printer of
// the session, the set-up, its OK, a print to a file asked for. The window's events go on while
// the server is asked, and the user is told that it did not answer: the set-up that opens then
// lists none of its printers, says so, and offers a PDF file; one that was open is closed.
TEST_F(CupsQueue, AServerThatHangsHoldsUpNoStepOfTheSetUpAndIsTold) {
  const testsupport::Deadline deadline(8 * kLimit + 60);
  const int guard = 2 * kLimit + 15;
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  server.AddInstance("two", "number-up=2");
  const testsupport::TempDir dir;
  {
    SCOPED_TRACE("the first print of the session");
    ui.Expect(std::string(kRefused) + Unanswered(cupsServer()));
    const StoppedServer stopped(server, guard);
    print::ShowFrmPrint(f.env, setUp, nullptr);
    EXPECT_FALSE(stopped.waited);
    EXPECT_GT(stopped.turned, 0);
    ui.VerifyDone();
  }
  {
    SCOPED_TRACE("the first set-up of the session");
    const StoppedServer stopped(server, guard);
    QStringList listed;
    QString said;
    testsupport::WhenShown<QPrintDialog>([&](QPrintDialog& dlg) {
      auto* printers = dlg.findChild<QComboBox*>("printers");
      for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
      if (auto* label = dlg.findChild<QLabel*>(platform::kNoAnswerLabel)) said = label->text();
      dlg.reject();
    });
    const platform::PrinterSetupResult result = setUp.PrinterSetup(kSetUp);
    EXPECT_FALSE(stopped.waited);
    EXPECT_GT(stopped.turned, 0);
    EXPECT_EQ(listed, QStringList{"Print to File (PDF)"});
    EXPECT_EQ(said.toStdString(), std::string(cupsServer()) + "\nThe print server did not answer within " +
                                      std::to_string(kLimit) +
                                      " seconds. Its printers cannot be listed now; a PDF file can be chosen.");
    EXPECT_EQ(result.silentServer, cupsServer());
    EXPECT_EQ(result.answerSeconds, kLimit);
    EXPECT_FALSE(result.closed);
  }
  {
    SCOPED_TRACE("the set-up's OK");
    std::optional<StoppedServer> stopped;
    const platform::PrinterSetupResult result = SetUpThePrinter(setUp, CupsServer::kQueue,
                                                                [&](QDialog&) { stopped.emplace(server, guard); });
    EXPECT_FALSE(stopped->waited);
    EXPECT_GT(stopped->turned, 0);
    EXPECT_EQ(result.silentServer, cupsServer());
    EXPECT_TRUE(result.closed);
  }
  // Another printer chosen, and the printer's properties, read the printer's settings from the
  // server; a PDF file chosen and taken needs none.
  for (const char* step : {"another printer chosen", "the printer's properties", "a PDF file chosen"}) {
    SCOPED_TRACE(step);
    const bool toFile = step[0] == 'a' && step[2] == 'P';
    std::optional<StoppedServer> stopped;
    const platform::PrinterSetupResult result = SetUpThePrinter(setUp, CupsServer::kQueue, [&](QDialog& dlg) {
      stopped.emplace(server, guard);
      auto* printers = dlg.findChild<QComboBox*>("printers");
      if (step[0] == 't') {
        dlg.findChild<QPushButton*>("properties")->click();
      } else {
        PickEntry(*printers, toFile ? "Print to File" : "Tramelo_PDF/two");
        if (toFile) dlg.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(dir / "set up.pdf"));
      }
    });
    EXPECT_FALSE(stopped->waited);
    if (!toFile) {
      EXPECT_GT(stopped->turned, 0);
    }
    EXPECT_EQ(result.silentServer, toFile ? "" : cupsServer());
    EXPECT_EQ(result.closed, !toFile);
    stopped.reset();
    // A closed set-up chose nothing: the printer is the default one, made once the server answers.
    ASSERT_TRUE(setUp.Printer());
    EXPECT_EQ(setUp.Printer()->outputFormat(), toFile ? QPrinter::PdfFormat : QPrinter::NativeFormat);
  }
  {
    SCOPED_TRACE("a print to a file asked for");
    setUp.Printer()->setOutputFileName({});
    const std::string pdf = dir / "Villa Jansen.pdf";
    setUp.Printer()->setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(platform::PrintsNowhere(*setUp.Printer()));
    dialogs.AnswerSave(pdf);
    const StoppedServer stopped(server, guard);
    PrintFromTheDialog({}, setUp.Printer());
    EXPECT_FALSE(stopped.waited);
    EXPECT_EQ(printtest::PdfPages(pdf), 2);
    EXPECT_TRUE(platform::PrintsNowhere(*setUp.Printer()));
  }
}

// With a print server that hangs from the start, a PDF file is still made: the set-up lists the
// file, which is chosen there, and the print writes it without a word to the server.
TEST_F(CupsQueue, AServerThatHangsStillLetsAPdfFileBeChosenAndMade) {
  const testsupport::Deadline deadline(4 * kLimit + 60);
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  const testsupport::TempDir dir;
  const std::string pdf = dir / "Villa Jansen.pdf";
  const StoppedServer stopped(server, 4 * kLimit + 15);
  const platform::PrinterSetupResult result = SetUpThePrinter(
      setUp, "Print to File",
      [&](QDialog& dlg) { dlg.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf)); }, {});
  EXPECT_EQ(result.silentServer, cupsServer());
  EXPECT_FALSE(result.closed);
  PrintFromTheDialog({}, setUp.Printer());
  EXPECT_FALSE(stopped.waited);
  EXPECT_EQ(printtest::PdfPages(pdf), 2);
}

// A print server on a computer that takes no connection (switched off behind its network, here
// a port whose backlog is full): the connection's time limit counts as no answer, so that Qt's
// print support does not wait on it at every call.
TEST_F(CupsQueue, AServerWhoseComputerTakesNoConnectionHoldsNothingUpAndIsTold) {
  const testsupport::Deadline deadline(6 * kLimit + 60);
  sockaddr_in address;
  const int listening = LoopbackSocket(address);
  ASSERT_GE(listening, 0) << std::strerror(errno);
  ASSERT_EQ(listen(listening, 0), 0) << std::strerror(errno);
  const socklen_t size = sizeof address;
  // The connections that fill the backlog: the next is not taken.
  std::vector<int> waiting;
  for (int c = 0; c < 3; ++c) {
    waiting.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    connect(waiting.back(), reinterpret_cast<sockaddr*>(&address), size);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  const testsupport::ScopedEnv named("CUPS_SERVER", host);
  cupsSetServer(nullptr);  // this thread's own look-up of the server reads it anew
  platform::QtFileDialogs setUp([] { return platform::CodePage::Cp1252; }, kLimit);
  ui.Expect(std::string(kRefused) + Unanswered("127.0.0.1"));
  {
    // Let go on, the port refuses: what still waits on it ends.
    const StoppedServer stopped([] {}, [&] { shutdown(listening, SHUT_RDWR); }, 2 * kLimit + 15);
    print::ShowFrmPrint(f.env, setUp, nullptr);
    EXPECT_FALSE(stopped.waited);
    EXPECT_GT(stopped.turned, 0);
  }
  ui.VerifyDone();
  for (const int c : waiting) close(c);
  close(listening);
  cupsSetServer(nullptr);
}

}  // namespace

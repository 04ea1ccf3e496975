// The transfer dialog driven by its control names, offscreen, against the simulated unit on the
// virtual clock.
#include "link/FrmCom.h"

#include <gtest/gtest.h>

#include "support/TestApplication.h"

#include <signal.h>

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "LinkRig.h"
#include "model/TextTables.h"
#include "platform/AtomicFile.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtEventLoop.h"
#include "support/EndingSignals.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "support/UserInput.h"

namespace linktest {
namespace {

using testsupport::App;

template <class W>
W* Control(QDialog& d, const char* name) {
  W* w = d.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

struct FrmComTest : ::testing::Test {
  FrmComTest() {
    App();
    model::Project& prj = rig.env.prj;
    prj = testsupport::ScreenEnv().prj;
    prj.Options.LinkBaudrate = 9600;
    model::FillTextTables(rig.env);
    rig.env.IniComPort = 3;
    rig.env.IniBaudrate = 19200;
    rig.unit->model = prj.SystemType;
  }
  ~FrmComTest() override { platform::SetModalHandler({}); }
  // Shows the dialog and lets `drive` act on it; the result of the modal run.
  int Show(std::function<void(QDialog&)> drive) {
    platform::SetModalHandler([drive](QDialog& d) {
      drive(d);
      return d.result();
    });
    return comm::ShowTransferDialog(rig.env, *rig.blocks, {*rig.loop, *rig.port, kLogin});
  }
  Rig rig;
};

TEST_F(FrmComTest, OpensOnTheSettingsPortAndTheProjectsSpeedAndListsTheScreens) {
  Show([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Communication");
    EXPECT_EQ(Control<QLabel>(d, "lblProgress")->text(), "Progress:");
    EXPECT_EQ(Control<QGroupBox>(d, "FraCom")->title(), "Select Baudrate && Port:");
    EXPECT_EQ(Control<QComboBox>(d, "cboPort")->currentText(), "COM3");
    EXPECT_EQ(Control<QComboBox>(d, "cboBaudrate")->currentText(), "9600");
    EXPECT_TRUE(Control<QCheckBox>(d, "ChkAll")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(d, "ChkPalven")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(d, "ChkClocks")->isEnabled());
    auto* list = Control<QListWidget>(d, "LstDisp");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(0)->text().startsWith("I 05  SCR Hall screen"));
    Control<QComboBox>(d, "cboBaudrate")->setCurrentIndex(0);
    Control<QPushButton>(d, "cmdSendCancel")->click();
  });
  // Loading took the project's speed as the program's; the user's pick went to both.
  EXPECT_EQ(rig.env.IniComPort, 3);
  EXPECT_EQ(rig.env.prj.Options.LinkBaudrate, 2400);
  EXPECT_EQ(rig.env.IniBaudrate, 2400);
}

// While the user chose no port, the port the dialog opens on is the one in use, not a choice; one
// picked in its list is the user's.
TEST_F(FrmComTest, APortPickedIsTheUsersChoiceThePortShownIsNot) {
  rig.env.ComPortFollowsDevices = true;
  const auto show = [this](int pick) {
    Show([pick](QDialog& d) {
      if (pick >= 0) Control<QComboBox>(d, "cboPort")->setCurrentIndex(pick);
      Control<QPushButton>(d, "cmdSendCancel")->click();
    });
  };
  show(-1);
  EXPECT_TRUE(rig.env.ComPortFollowsDevices);
  show(0);
  EXPECT_EQ(rig.env.IniComPort, 1);
  EXPECT_FALSE(rig.env.ComPortFollowsDevices);
}

// Enter presses the focused button; the dialog opens without a default button, so Enter in its
// lists starts nothing.
TEST_F(FrmComTest, EnterPressesTheFocusedButtonOnly) {
  Show([](QDialog& d) {
    EXPECT_EQ(testsupport::ButtonsClickedByKey(d, *Control<QComboBox>(d, "cboPort"), Qt::Key_Return), QStringList{});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(testsupport::ButtonsClickedByKey(d, *Control<QPushButton>(d, "cmdSendCancel"), Qt::Key_Return),
              QStringList{"cmdSendCancel"});
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(rig.unit->received.empty());
}

TEST_F(FrmComTest, ASpeedOutsideTheListSelectsNothingAndChangesNothing) {
  rig.env.prj.Options.LinkBaudrate = 38400;
  rig.env.prj.Modules[5] = {};
  Show([](QDialog& d) {
    EXPECT_EQ(Control<QComboBox>(d, "cboBaudrate")->currentIndex(), -1);
    EXPECT_FALSE(Control<QCheckBox>(d, "ChkPalven")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(d, "ChkPalven")->isChecked());
    d.reject();
  });
  EXPECT_EQ(rig.env.IniBaudrate, 19200);
  EXPECT_EQ(rig.env.prj.Options.LinkBaudrate, 38400);
}

TEST_F(FrmComTest, SendTransfersEverythingAndCloses) {
  rig.env.prj.Options.LinkBaudrate = 19200;
  rig.env.prj.Modem.ModemUsed = 1;
  int r = Show([](QDialog& d) {
    // The modem box goes into the project when the command starts: unticked, no dialling.
    EXPECT_TRUE(Control<QCheckBox>(d, "ChkModem")->isChecked());
    Control<QCheckBox>(d, "ChkModem")->setChecked(false);
    Control<QPushButton>(d, "cmdSendOK")->click();
  });
  EXPECT_EQ(rig.env.prj.Modem.ModemUsed, 0);
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(rig.unit->tables.size(), 22u);
  EXPECT_EQ(rig.unit->devices.count(5), 1u);
  EXPECT_EQ(rig.port->PortNumber(), 3);
  EXPECT_FALSE(rig.port->IsOpen());
}

TEST_F(FrmComTest, AFailedSendOffersARetryAndStaysOpen) {
  rig.env.prj.Options.LinkBaudrate = 19200;
  rig.unit->Always(peers::Step::Identifier, peers::Answer::Silent());
  rig.ui.Expect("Communication problem:\nNo answer");
  int r = Show([](QDialog& d) {
    Control<QPushButton>(d, "cmdSendOK")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Control<QPushButton>(d, "cmdSendOK")->text(), "Retry");
    EXPECT_TRUE(Control<QPushButton>(d, "cmdSendOK")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(d, "CmdRcv")->isEnabled());
    EXPECT_EQ(Control<QLabel>(d, "lblProgress")->text(), "Progress: 0%");
    // The tables had not gone: they stay chosen for the retry.
    EXPECT_TRUE(Control<QCheckBox>(d, "ChkAll")->isChecked());
    Control<QPushButton>(d, "cmdSendCancel")->click();
  });
  EXPECT_EQ(r, QDialog::Rejected);
  EXPECT_EQ(rig.ui.beeps, 5);
}

TEST_F(FrmComTest, CancelOrTheCloseBoxDuringATransferStopsItQuietlyAndCancelThenCloses) {
  rig.env.prj.Options.LinkBaudrate = 19200;
  for (bool closeBox : {false, true}) {
    rig.unit = std::make_unique<peers::SimulatedUnit>(*rig.loop, *rig.peer, kLogin, rig.env.prj.SystemType);
    int r = Show([&](QDialog& d) {
      // The user acts while the screen's block is on its way.
      rig.unit->onStep = [&](peers::Step step) {
        if (step != peers::Step::DeviceReady) return;
        rig.loop->Post([&] {
          if (closeBox) {
            // The close box refuses while the transfer runs.
            EXPECT_FALSE(d.close());
          } else {
            Control<QPushButton>(d, "cmdSendCancel")->click();
          }
          EXPECT_TRUE(d.isVisible());
        });
      };
      Control<QPushButton>(d, "cmdSendOK")->click();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(Control<QPushButton>(d, "cmdSendOK")->text(), "OK");
      EXPECT_TRUE(Control<QPushButton>(d, "cmdSendOK")->isEnabled());
      Control<QPushButton>(d, "cmdSendCancel")->click();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_TRUE(rig.unit->devices.empty());
    EXPECT_FALSE(rig.port->IsOpen());
  }
}

// A shutdown or a logout while a transfer runs (SIGTERM, as the programs take it): the
// transfer stops at the wait it is in as Cancel stops it, quietly, and the dialog ends with its
// port; the unit is not kept busy past the end, nor the end held up by the transfer. On the
// window loop the programs run it on, over a pseudo-terminal to the simulated unit.
TEST(TransferDialogEnd, AShutdownDuringATransferStopsItAsCancelDoes) {
  App();
  platform::QtEventLoop loop;
  peers::PtyLine pty(loop);
  peers::PtyCarrierPort port(loop, [path = pty.SlavePath()](int n) { return n == 1 ? path : std::string(); });
  testsupport::ScriptedUi ui;
  model::Env env;
  env.ui = &ui;
  env.prj = testsupport::ScreenEnv().prj;
  env.prj.Options.LinkBaudrate = 19200;
  env.IniComPort = 1;
  model::FillTextTables(env);
  peers::SimulatedUnit unit(loop, pty, kLogin, env.prj.SystemType);
  centraltables::TableBlocks blocks;
  int r = -1;
  bool stillOpen = false;
  {
    const testsupport::EndingSignals ending;
    unit.onStep = [&](peers::Step step) {
      if (step == peers::Step::DeviceReady) raise(SIGTERM);
    };
    platform::SetModalHandler([&](QDialog& d) {
      Control<QPushButton>(d, "cmdSendOK")->click();
      stillOpen = d.isVisible();
      return d.result();
    });
    r = comm::ShowTransferDialog(env, blocks, {loop, port, kLogin});
    platform::SetModalHandler({});
    EXPECT_TRUE(ending.Ending());
  }
  EXPECT_EQ(r, QDialog::Rejected);
  EXPECT_TRUE(stillOpen) << "the transfer did not stop";
  EXPECT_TRUE(unit.devices.empty()) << "the transfer went on";
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(port.IsOpen());
}

// A receive that replaces the project first asks whether the project may go (the save question:
// a refusal opens no port), and afterwards the received project counts as changed.
TEST_F(FrmComTest, ReceiveAsksBeforeReplacingTheProjectAndMarksItChanged) {
  rig.env.prj.Options.LinkBaudrate = 19200;
  // What a send leaves in the unit comes back.
  Show([](QDialog& d) { Control<QPushButton>(d, "cmdSendOK")->click(); });
  rig.unit->holds = rig.unit->tables;
  int asked = 0, replaced = 0;
  bool mayReplace = false;
  comm::TransferServices services{*rig.loop, *rig.port, kLogin};
  services.mayReplaceProject = [&] {
    ++asked;
    return mayReplace;
  };
  services.projectReplaced = [&] { ++replaced; };
  platform::SetModalHandler([&](QDialog& d) {
    Control<QPushButton>(d, "CmdRcv")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Control<QPushButton>(d, "CmdRcv")->isEnabled());
    // Without the tables nothing is replaced: no question, and the project stays unchanged.
    Control<QCheckBox>(d, "ChkAll")->setChecked(false);
    Control<QPushButton>(d, "CmdRcv")->click();
    EXPECT_EQ(asked, 1);
    return d.result();
  });
  EXPECT_EQ(comm::ShowTransferDialog(rig.env, *rig.blocks, services), QDialog::Accepted);
  EXPECT_EQ(rig.memory->Opens(), 2) << "the send and the receive without tables";
  EXPECT_EQ(replaced, 0);

  mayReplace = true;
  platform::SetModalHandler([&](QDialog& d) {
    Control<QPushButton>(d, "CmdRcv")->click();
    return d.result();
  });
  EXPECT_EQ(comm::ShowTransferDialog(rig.env, *rig.blocks, services), QDialog::Accepted);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(replaced, 1);
}

TEST_F(FrmComTest, TheExportWritesWebSrvTxtOrSaysWhyNot) {
  const testsupport::TempDir folder;
  const std::string& dir = folder.path();
  for (bool writable : {true, false}) {
    std::string target = writable ? dir : dir + "/missing";
    if (!writable) rig.ui.Expect("Could not write the file");
    platform::SetModalHandler([](QDialog& d) {
      Control<QPushButton>(d, "ComWebSrv")->click();
      EXPECT_TRUE(d.isVisible());
      d.reject();
      return d.result();
    });
    comm::ShowTransferDialog(rig.env, *rig.blocks, {*rig.loop, *rig.port, kLogin, target});
  }
  std::string text = platform::ReadWholeFile(dir + "/WebSrv.txt").value_or("");
  EXPECT_EQ(text.substr(0, 22), "VANTORIX WEBSRV V100\r\n");
  EXPECT_EQ(rig.memory->Opens(), 0);
}

}  // namespace
}  // namespace linktest

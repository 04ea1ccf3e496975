// The transfer dialog in the clock program's modes, offscreen, against the simulated unit on
// the virtual clock.
#include "clock/ClkCom.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "../link/LinkRig.h"
#include "ClockFixtures.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "platform/qt/Modal.h"
#include "support/TestApplication.h"

namespace {

using testsupport::Child;

struct ClockCom : ::testing::Test {
  ClockCom() {
    testsupport::App();
    model::SetSystemModel(rig.env, 1);
    model::FillTextTables(rig.env);
    rig.env.prj.Options.LinkBaudrate = 19200;
    rig.env.IniComPort = 2;
    rig.unit->model = rig.env.prj.SystemType;
    ctx.clock = &clock;
    ctx.state.ClkLines[3] = clocktest::Line(0, 3, 1, clocktest::At(2026, 12, 14, 7, 30));
  }
  ~ClockCom() override { platform::SetModalHandler({}); }
  // Installs a modal handler that shows the dialog, runs drive on it while it is modal and returns
  // its result. The mode string chooses send (CLKTRANS) or receive (CLKRCV), and the clock
  // transfer commands are built from ctx, which the assertions then inspect.
  int Show(const char* mode, std::function<void(QDialog&)> drive) {
    platform::SetModalHandler([drive](QDialog& d) {
      d.show();
      drive(d);
      return d.result();
    });
    comm::TransferServices services{*rig.loop, *rig.port, linktest::kLogin};
    services.clock = clk::ClockTransferCommandsFor(ctx);
    return comm::ShowTransferDialog(rig.env, *rig.blocks, services, mode);
  }
  static bool Enabled(QDialog& d, const char* name) { return Child<QWidget>(d, name)->isEnabled(); }

  linktest::Rig rig;
  platform::FixedWallClock clock{clocktest::At(2026, 12, 16, 14, 35)};
  clk::ClockContext ctx;
};

TEST_F(ClockCom, SendOffersOnlyTheClockTableKeepsTheTimeBoxAndCloses) {
  int r = Show("CLKTRANS", [](QDialog& d) {
    EXPECT_FALSE(Child<QWidget>(d, "CmdRcv")->isVisibleTo(&d));
    EXPECT_TRUE(Child<QWidget>(d, "ChkTimeSet")->isVisibleTo(&d));
    EXPECT_FALSE(Enabled(d, "ChkAll") || Enabled(d, "ChkPalven"));
    EXPECT_TRUE(Child<QCheckBox>(d, "ChkClocks")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "ChkTimeSet")->isChecked());
    Child<QCheckBox>(d, "ChkTimeSet")->setChecked(true);
    Child<QPushButton>(d, "cmdSendOK")->click();
  });
  // Ticking the time box sets TimeSet to 1, only table 18 reaches the unit, and after the end echo
  // the modified flag is cleared.
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(ctx.TimeSet, 1);
  ASSERT_EQ(rig.unit->tables.size(), 1u);
  // With the date and time block: the whole table of 14 x 100 + 12 bytes.
  EXPECT_EQ(rig.unit->tables.at(18).size(), 1412u);
  EXPECT_EQ(rig.unit->steps.back(), peers::Step::EndEcho);
  EXPECT_FALSE(ctx.state.ClkModified);
}

TEST_F(ClockCom, AFailedReceiveLeavesTheLinesAndOffersTheClockBoxAgain) {
  const clk::ClkLineTable before = ctx.state.ClkLines;
  // The unit stays silent at the identifier step, so receive fails with the expected message. The
  // dialog stays open at 0% with only the clock box and receive enabled, and cancel returns
  // Rejected with the lines unchanged.
  rig.unit->Always(peers::Step::Identifier, peers::Answer::Silent());
  rig.ui.Expect("Communication problem:\nNo answer");
  int r = Show("CLKRCV", [](QDialog& d) {
    EXPECT_FALSE(Child<QWidget>(d, "cmdSendOK")->isVisibleTo(&d));
    Child<QPushButton>(d, "CmdRcv")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Child<QLabel>(d, "lblProgress")->text(), "Progress: 0%");
    EXPECT_TRUE(Enabled(d, "ChkClocks"));
    EXPECT_FALSE(Enabled(d, "ChkAll") || Enabled(d, "ChkPalven") || Enabled(d, "cmdSendOK"));
    EXPECT_TRUE(Enabled(d, "CmdRcv"));
    Child<QPushButton>(d, "cmdSendCancel")->click();
  });
  EXPECT_EQ(r, QDialog::Rejected);
  EXPECT_EQ(ctx.state.ClkLines, before);
  EXPECT_EQ(ctx.TimeSet, 0);
}

}  // namespace

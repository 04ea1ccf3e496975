// The options dialog's modem controls and "Program modem", with a modem on a pseudo-terminal that
// the settings pin as COM1.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/FrmOptions.h"
#include "model/TextTables.h"
#include "peers/PeerThread.h"
#include "peers/PtyLine.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using testsupport::Child;

namespace {

// A modem that answers every command line with OK at once, on a loop and thread of its own.
struct OkModem {
  OkModem() {
    line.onBytes = [this](std::string_view bytes) {
      for (char c : bytes) {
        if (c == '\n') continue;
        if (c != '\r') {
          pending += c;
          continue;
        }
        if (pending.empty()) continue;
        commands.push_back(std::exchange(pending, {}));
        line.Send("\r\nOK\r\n");
      }
    };
  }
  ~OkModem() { thread.Stop(); }
  peers::PeerThread thread;
  peers::PtyLine line{thread.loop};
  std::string pending;
  std::vector<std::string> commands;  // read after thread.Stop()
};

struct FrmOptionsModem : ::testing::Test {
  FrmOptionsModem() {
    testsupport::App();
    ctx.settingsPath = dir / "Tramelo.ini";
    std::ofstream(ctx.settingsPath) << "[Ports]\nCOM1=" << modem.line.SlavePath() << "\n";
    ctx.env.ui = &ui;
    model::FillTextTables(ctx.env);
    ctx.env.IniComPort = 1;
    ctx.env.prj.Options.LinkBaudrate = 9600;
  }
  testsupport::TempDir dir;
  OkModem modem;
  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
};

// The call-back number and password go to the modem as the dialog shows them, before OK has
// stored anything; the password typed there is used without asking, and is kept nowhere.
TEST_F(FrmOptionsModem, ProgramModemSendsWhatTheDialogShows) {
  modem.thread.Run();
  app::FrmOptions d(ctx, {});
  auto* password = Child<QLineEdit>(d, "TxtPassword");
  auto* caption = Child<QLabel>(d, "LblPassword");
  EXPECT_EQ(caption->text(), "Access password");
  EXPECT_FALSE(caption->isEnabled() || password->isEnabled()) << "no modem: the password box rests";
  Child<QCheckBox>(d, "ChkModem")->setChecked(true);
  EXPECT_FALSE(password->isEnabled()) << "no call-back: no password needed";
  Child<QCheckBox>(d, "ChkCallBack")->setChecked(true);
  EXPECT_TRUE(caption->isEnabled() && password->isEnabled());
  Child<QLineEdit>(d, "TxtCallBack")->setText("0123456");
  password->setText("pw");

  ui.Expect("OK");
  Child<QPushButton>(d, "CmdPrgModem")->click();
  ui.VerifyDone();
  EXPECT_TRUE(ui.prompts.empty()) << "asked for the password typed in the dialog";
  EXPECT_TRUE(ctx.env.ModemPassword.empty()) << "the password was kept before OK";
  EXPECT_TRUE(ctx.env.prj.Modem.CallBack.IsBlank()) << "the call-back number was stored before OK";
  modem.thread.Stop();
  EXPECT_EQ(modem.commands,
            (std::vector<std::string>{"AT*P0:pw:0123456", "ATS200=16", "AT&D0&K0K0S0=1%C0E0+MS=10,1,300,14400&W"}));

  Child<QCheckBox>(d, "ChkModem")->setChecked(false);
  EXPECT_FALSE(caption->isEnabled() || password->isEnabled());
}

}  // namespace

// The list window's live panel against a unit on a pseudo-terminal, with the window idling in
// Qt's own loop as it does in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "link/Vantorix.h"
#include "lists/FrmList.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/TextTables.h"
#include "model/ValueText.h"
#include "peers/PeerThread.h"
#include "peers/PtyLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/PosixSerialPort.h"
#include "platform/qt/QtEventLoop.h"
#include "support/ScriptedUi.h"
#include "support/Shots.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"

using testsupport::Child;

namespace {

// The simulated unit on a pseudo-terminal, on a loop and thread of its own.
struct UnitBeside {
  ~UnitBeside() { thread.Stop(); }
  peers::PeerThread thread;
  peers::PtyLine line{thread.loop};
  peers::SimulatedLiveUnit unit{thread.loop, line};
};

// Runs Qt's loop until `done` holds or a generous time has passed.
bool IdleUntil(const std::function<bool()>& done, int limitMs) {
  QEventLoop idle;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &idle, [&] {
    if (done()) idle.quit();
  });
  look.start(20);
  QTimer::singleShot(limitMs, &idle, &QEventLoop::quit);
  idle.exec();
  return done();
}

// The application comes before the loop: only with it does the loop serve the port while the
// window idles in Qt's own loop.
struct WithApp {
  WithApp() { testsupport::App(); }
};

// The list window of relays 17 to 24 of a project on COM1 at 19200 baud, showing, with its live
// link on the termios port of the device that `path` names whenever the port opens.
struct RelayList : WithApp {
  explicit RelayList(std::string device, bool modemUsed = false) : path(std::move(device)) {
    env.ui = &ui;
    model::FillTextTables(env);
    env.prj.Modem.ModemUsed = modemUsed ? 1 : 0;
    env.IniComPort = 1;
    env.prj.Options.LinkBaudrate = 19200;
    model::OutputModuleRecord& m = env.prj.OutputModules[1];
    m.Name = "Relays";
    m.Type = model::otype::Relay;
    m.Address = 2;  // relays 17..24
    m.Channel[0].Name = "Lamp";
    list = std::make_unique<lists::FrmList>(ctx, nullptr, &live);
    list->SetMode(lists::mode::Outputs);
    list->CreateList(2);
    list->show();
  }
  ~RelayList() { list->reject(); }

  void Select(int relay) {
    auto* grid = Child<QTableWidget>(*list, "lstListSelect");
    for (int r = 1; r < grid->rowCount(); ++r)
      if (grid->item(r, 0)->data(Qt::UserRole).toInt() == 256 + relay) return grid->setCurrentCell(r, 0);
    ADD_FAILURE() << "no row of relay " << relay;
  }
  QLabel& Conn() { return *Child<QLabel>(*list, "LblConn"); }

  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  model::Env& env = ctx.env;
  std::string path;
  platform::QtEventLoop loop;
  platform::PosixSerialPort port{loop, [this](int) { return path; }};
  comm::Vantorix live{loop, port};
  std::unique_ptr<lists::FrmList> list;
};

// A relay is selected; the unit acknowledges each frame at once and sends its state report a
// moment later, in a write of its own. The panel shows the state while the window idles.
TEST(FrmListLive, TheReportThatFollowsTheAcknowledgementIsShown) {
  for (long delayMs : {0L, 300L, 900L}) {
    SCOPED_TRACE(delayMs);
    UnitBeside beside;
    beside.unit.reportDelayMs = delayMs;
    beside.unit.states[{1, 17}] = 255;
    beside.thread.Run();
    {
      RelayList r(beside.line.SlavePath());
      r.Select(17);
      EXPECT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, int(delayMs) + 4000)) << "still \"No Connection\"";
      EXPECT_EQ(Child<QLabel>(*r.list, "LblFncSt")->text().toStdString(),
                model::FormatValue(r.env, model::vkind::Level, 255, 1));
    }
    beside.thread.Stop();
    EXPECT_TRUE(beside.unit.logging.empty()) << "the unit was told to stop reporting";
  }
}

// The unit's adapter is unplugged (the pseudo-terminal's master closes) and plugged in again as
// another device. While none is there the panel says the port was lost and what to do; the next
// selection after it is back opens the port again and shows the unit's report.
TEST(FrmListLive, APortThatWentIsOpenedAgainByTheNextSelection) {
  const auto unitBeside = [] {
    auto beside = std::make_unique<UnitBeside>();
    for (int relay : {17, 18, 19}) beside->unit.states[{1, relay}] = 255;
    beside->thread.Run();
    return beside;
  };
  std::unique_ptr<UnitBeside> beside = unitBeside();
  RelayList r(beside->line.SlavePath());
  r.Select(17);
  ASSERT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));

  beside.reset();
  r.path.clear();  // no device for the port
  r.Select(18);
  EXPECT_TRUE(r.Conn().isVisible());
  EXPECT_EQ(r.Conn().text().toStdString(), model::GetMsg(r.env, msg::PortLostConnectTheUnitAgain));

  beside = unitBeside();
  r.path = beside->line.SlavePath();
  r.Select(19);
  EXPECT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000)) << r.Conn().text().toStdString();
}

// The unit is switched off while its adapter stays. Switch ON, and the next selection, say under
// the panel that it does not answer on the port and what to check, where "No Connection" stood
// alone; once it answers again, the words go.
TEST(FrmListLive, AUnitThatStopsAnsweringIsSaidOnSwitchOnAndTheNextSelection) {
  UnitBeside beside;
  for (int relay : {17, 18, 19}) beside.unit.states[{1, relay}] = 255;
  beside.thread.Run();
  RelayList r(beside.line.SlavePath());
  r.Select(17);
  ASSERT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));
  auto* button = Child<QPushButton>(*r.list, "CmdFncOn");
  auto* problem = Child<QLabel>(*r.list, "LblPortProblem");
  EXPECT_TRUE(problem->isHidden());

  beside.unit.off = true;
  const std::string says = "The central unit does not answer on COM1 (" + r.path +
                           "): check that it is switched on, that the cable from this port is plugged into it, and "
                           "that it uses the project's link speed, 19200 baud.";
  for (const auto& command : std::vector<std::function<void()>>{[&] { button->click(); }, [&] { r.Select(18); }}) {
    command();
    EXPECT_TRUE(r.Conn().isVisible());
    EXPECT_EQ(r.Conn().text().toStdString(), model::GetMsg(r.env, msg::NoConnection));
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text().toStdString(), says);
    EXPECT_TRUE(Child<QLabel>(*r.list, "LblFncSt")->text().isEmpty()) << "no stale state";
    EXPECT_TRUE(button->isHidden());
  }
  testsupport::SaveShot(*r.list, "FrmListLive-unit-silent.png");

  beside.unit.off = false;
  r.Select(19);
  EXPECT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));
  EXPECT_TRUE(problem->isHidden());
}

// The project connects through a modem: the panel says that the live test goes by cable only, in the
// room under the frames, and the unit on the port hears nothing, the port not even opened.
TEST(FrmListLive, ThroughAModemThePanelSaysTheTestIsByCableAndNothingIsSent) {
  UnitBeside beside;
  beside.unit.states[{1, 17}] = 255;
  beside.thread.Run();
  RelayList r(beside.line.SlavePath(), true);
  r.Select(17);
  Child<QPushButton>(*r.list, "CmdFncOn")->click();
  auto* problem = Child<QLabel>(*r.list, "LblPortProblem");
  EXPECT_TRUE(problem->isVisible());
  EXPECT_EQ(problem->text().toStdString(),
            "The on-line test works by cable only, not through a modem: connect the central unit to COM1 by cable and "
            "clear \"Connected with modem\".");
  EXPECT_TRUE(r.Conn().isVisible());
  EXPECT_FALSE(r.port.IsOpen());
  IdleUntil([] { return false; }, 300);
  EXPECT_EQ(beside.unit.received, "");
  testsupport::SaveShot(*r.list, "FrmListLive-through-a-modem.png");
}

}  // namespace

// The adapter is unplugged while the panel shows the unit's report. Switch ON then says at once
// that the port was lost, as a selection does; with no command at all the link finds it within its
// second. Either way the report, the level and the button go.
TEST(FrmListLive, AnUnpluggedPortIsSaidWhetherACommandRunsOrNot) {
  for (bool press : {true, false}) {
    SCOPED_TRACE(press ? "Switch ON" : "no command");
    auto beside = std::make_unique<UnitBeside>();
    beside->unit.states[{1, 17}] = 102;
    beside->thread.Run();
    RelayList r(beside->line.SlavePath());
    r.Select(17);
    ASSERT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));
    auto* button = Child<QPushButton>(*r.list, "CmdFncOn");
    beside.reset();
    r.path.clear();
    if (press) {
      button->click();
      EXPECT_TRUE(r.Conn().isVisible());
    }
    EXPECT_TRUE(IdleUntil([&] { return r.Conn().isVisible(); }, 3000));
    EXPECT_EQ(r.Conn().text().toStdString(), model::GetMsg(r.env, msg::PortLostConnectTheUnitAgain));
    EXPECT_TRUE(Child<QLabel>(*r.list, "LblFncSt")->text().isEmpty()) << "no stale state";
    EXPECT_TRUE(button->isHidden());
  }
}

// The sort key pressed on the live panel's button or level sorts the list afresh, the panel gone
// with the row chosen: the focus goes to the grid, not to OK.
TEST(FrmListLive, TheSortKeyOnThePanelLeavesTheFocusInTheList) {
  UnitBeside beside;
  beside.unit.states[{1, 17}] = 255;
  beside.thread.Run();
  RelayList r(beside.line.SlavePath());
  QApplication::setActiveWindow(r.list.get());
  for (const char* name : {"CmdFncOn", "txtOnNiveau"}) {
    r.Select(17);
    ASSERT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));
    auto* control = Child<QWidget>(*r.list, name);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    testsupport::PressKey(*control, Qt::Key_S, {}, Qt::AltModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "lstListSelect") << name;
  }
}

// The unit's line drops while the focus is on the panel's button or level: the panel shows the port
// lost, its button and level gone, and the focus stays in the list, on the grid, not on OK, also
// where another window was over the list and the list gets the keys back later. The focus on a
// control the panel does not hold stays where it is.
TEST(FrmListLive, ThePanelGoingUnderTheFocusLeavesItInTheList) {
  struct Case {
    const char* control;
    bool pressed;      // Switch ON by the keys once the line is gone, else nothing
    bool otherActive;  // another window has the keys when the line drops
    const char* focus;
  };
  const Case cases[] = {{"CmdFncOn", false, false, "lstListSelect"},   {"txtOnNiveau", false, false, "lstListSelect"},
                        {"CmdFncOn", true, false, "lstListSelect"},    {"CmdFncOn", false, true, "lstListSelect"},
                        {"txtOnNiveau", false, true, "lstListSelect"}, {"cboGroup", false, false, "cboGroup"},
                        {"cmdListOK", false, true, "cmdListOK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.pressed ? ", pressed" : "") + (c.otherActive ? ", other window" : ""));
    auto beside = std::make_unique<UnitBeside>();
    beside->unit.states[{1, 17}] = 102;
    beside->thread.Run();
    RelayList r(beside->line.SlavePath());
    QApplication::setActiveWindow(r.list.get());
    r.Select(17);
    ASSERT_TRUE(IdleUntil([&] { return r.Conn().isHidden(); }, 4000));
    auto* control = Child<QWidget>(*r.list, c.control);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    QWidget other;
    auto* field = new QLineEdit(&other);
    if (c.otherActive) {
      other.show();
      QApplication::setActiveWindow(&other);
      field->setFocus(Qt::OtherFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), field);
    }
    beside.reset();
    r.path.clear();
    if (c.pressed) testsupport::PressKey(*control, Qt::Key_Space);
    ASSERT_TRUE(IdleUntil([&] { return r.Conn().isVisible(); }, 3000));
    if (c.otherActive) {
      other.hide();
      QApplication::setActiveWindow(r.list.get());
    }
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
  }
}

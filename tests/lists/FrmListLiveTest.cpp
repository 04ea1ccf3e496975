// The list window's live panel against a unit on a pseudo-terminal, with the window idling in
// Qt's own loop as it does in the program.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include "link/Vantorix.h"
#include "lists/FrmList.h"
#include "model/TextTables.h"
#include "model/ValueText.h"
#include "peers/PeerThread.h"
#include "peers/PtyLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/PosixSerialPort.h"
#include "platform/qt/QtEventLoop.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"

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

// A relay is selected; the unit acknowledges each frame at once and sends its state report a
// moment later, in a write of its own. The panel shows the state while the window idles.
TEST(FrmListLive, TheReportThatFollowsTheAcknowledgementIsShown) {
  testsupport::App();
  for (long delayMs : {0L, 300L, 900L}) {
    SCOPED_TRACE(delayMs);
    UnitBeside beside;
    beside.unit.reportDelayMs = delayMs;
    beside.unit.states[{1, 17}] = 255;
    beside.thread.Run();

    testsupport::ScriptedUi ui;
    ui::AppContext ctx;
    model::Env& env = ctx.env;
    env.ui = &ui;
    model::FillTextTables(env);
    env.IniComPort = 1;
    env.prj.Options.LinkBaudrate = 19200;
    model::OutputModuleRecord& m = env.prj.OutputModules[1];
    m.Name = "Relays";
    m.Type = model::otype::Relay;
    m.Address = 2;  // relays 17..24
    m.Channel[0].Name = "Lamp";

    const std::string path = beside.line.SlavePath();
    platform::QtEventLoop loop;
    platform::PosixSerialPort port(loop, [path](int) { return path; });
    comm::Vantorix live(loop, port);
    {
      lists::FrmList list(ctx, nullptr, &live);
      list.SetMode(lists::mode::Outputs);
      list.CreateList(2);
      list.show();
      auto* grid = Child<QTableWidget>(list, "lstListSelect");
      auto* conn = Child<QLabel>(list, "LblConn");
      int row = -1;
      for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->data(Qt::UserRole).toInt() == 256 + 17) row = r;
      ASSERT_GT(row, 0);
      grid->setCurrentCell(row, 0);
      EXPECT_TRUE(IdleUntil([&] { return conn->isHidden(); }, int(delayMs) + 4000)) << "still \"No Connection\"";
      EXPECT_EQ(Child<QLabel>(list, "LblFncSt")->text().toStdString(),
                model::FormatValue(env, model::vkind::Level, 255, 1));
      list.reject();
    }
    beside.thread.Stop();
    EXPECT_TRUE(beside.unit.logging.empty()) << "the unit was told to stop reporting";
  }
}

}  // namespace

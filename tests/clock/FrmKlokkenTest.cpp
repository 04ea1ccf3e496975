// The clock program's windows under the offscreen platform: the marker control, the week
// calendar with its selection, dragging and Edit commands, the closing, and the start.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <QToolBar>
#include <QContextMenuEvent>
#include "platform/qt/DateTimeBox.h"
#include "platform/qt/ScreenFit.h"

#include "ClockFixtures.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/TempDir.h"
#include "clock/ClkFile.h"
#include "clock/ClockCommands.h"
#include "clock/ClkPictures.h"
#include "clock/ClkTexts.h"
#include "clock/FrmClkEdit.h"
#include "clock/FrmKlokken.h"
#include "clock/FrmSelectClkAct.h"
#include "clock/HoraLineMain.h"
#include "clock/WeekPicture.h"
#include "model/Codes.h"
#include "model/Fixtures.h"
#include "model/Palven.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/qt/Modal.h"
#include "model/TextTables.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/BlockTexts.h"
#include "ui/FrmStart.h"
#include "ui/Settings.h"
#include "projectfile/ProjectFile.h"
#include "support/FakePlatform.h"
#include "support/ScriptedUi.h"
#include "support/Shots.h"
#include "support/TimeZone.h"
#include "app/ShownVersion.h"
#include "model/StdBoxes.h"

using namespace clk;
using clocktest::At;
using platform::Answer;

namespace {

using testsupport::App;
using testsupport::Child;
using testsupport::KeyToFocus;

void SendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

const clk::Moment kNow = At(2026, 12, 16, 14, 35);  // a Wednesday; the week starts Monday 14 December

// The clock program's context wired to doubles, at a fixed moment.
struct ClockDoubles {
  ClockDoubles() {
    ctx.env.ui = &ui;
    ctx.dialogs = &dialogs;
    ctx.wd = &wd;
    ctx.clock = &clock;
    ctx.settingsPath = dir / "Tramelo.ini";
  }
  testsupport::TempDir dir;
  testsupport::ScriptedUi ui;
  testsupport::FakeFileDialogs dialogs;
  testsupport::FakeWorkingDir wd{"/start"};
  platform::FixedWallClock clock{kNow};
  ClockContext ctx;
};

// A clock program on a MIRALEX project (100 lines, workdays Monday to Friday) with four lines.
class ClockWindow : public ::testing::Test, protected ClockDoubles {
 protected:
  void SetUp() override {
    App();
    ctx.env.program = model::Program::Clock;
    model::SetSystemModel(ctx.env, 1);
    ctx.env.prj.Options.Workday = {1, 1, 1, 1, 1, 0, 0};
    ctx.env.prj.ProjectFile = "/p/Villa.vuv";
    auto& l = ctx.state.ClkLines;
    l[0] = clocktest::Line(0, 3, 1, At(2026, 12, 14, 7, 30));  // daily, continuous table
    l[1] = clocktest::Line(1, 3, 1, At(2026, 12, 13, 18, 0));  // workday table
    l[2] = clocktest::Line(0, 0, 0, At(2026, 12, 17, 12, 0));  // once, Thursday noon, off
    l[2].ClkFnc.Lvl = 0;
    l[3] = clocktest::Line(3, 0, 0, At(2026, 12, 16, 22, 0), 65);  // night, simulation table
    l[3].ClkFnc.Opt = 25;
    ctx.state.ClkFileName = "Villa.clk";
    w = std::make_unique<FrmKlokken>(ctx);
    w->Load();
    w->ScrWeeks_Change();
  }
  void TearDown() override { platform::SetModalHandler({}); }

  // The window shown and given the keys, as the user brings it up.
  void ShowWithTheKeys() {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
  }

  int VisibleMarkers(int line) {
    int n = w->View().Klok[size_t(line)].Visible ? 1 : 0;
    for (const ClkMarker& m : w->View().KlokR)
      if (m.Visible && m.Line() == line) ++n;
    return n;
  }
  // What the week grid shows now, as it draws itself on the screen.
  QImage Grid() {
    QApplication::processEvents();
    return w->Pic().grab().toImage();
  }

  std::unique_ptr<FrmKlokken> w;
};

TEST_F(ClockWindow, TheWeekShowsEveryOccurrenceAtItsTimeAndDay) {
  w->show();
  w->GlobalTimer_Timer();
  QApplication::processEvents();
  testsupport::SaveShot(*w, "FrmKlokken.png");
  // Thursday (row 3) 12:00: x 20 + 12 x 20, y 40 + 3 x 70; the marker's point is (5, 25).
  const ClkMarker& once = w->View().Klok[2];
  EXPECT_EQ(MarkerRect(once), QRect(255, 225, 11, 51));
  EXPECT_TRUE(once.Visible);
  EXPECT_EQ(once.Icon, 2);               // off
  EXPECT_EQ(w->View().Klok[3].Icon, 8);  // night
  const QImage grid = Grid();
  EXPECT_EQ(grid.pixelColor(255 + 5, 225 + 20), QColor(0, 0, 0));        // its triangle, continuous table: black
  EXPECT_EQ(grid.pixelColor(2, 3 * 70 + 15 + 3), DayBandColour(true));   // Thursday's band, a workday
  EXPECT_EQ(grid.pixelColor(2, 5 * 70 + 15 + 3), DayBandColour(false));  // Saturday's
  EXPECT_EQ(VisibleMarkers(0), 7);                                       // every day of the week
  EXPECT_EQ(VisibleMarkers(1), 5);                                       // the workdays
  EXPECT_EQ(w->windowTitle(), "HoraLine - Villa.clk");
  EXPECT_EQ(Child<QLabel>(*w, "LblTramelo_1")->text(), "Villa.vuv");
  EXPECT_EQ(Child<QAction>(*w, "Tlb_9")->text(), "Work");
  EXPECT_EQ(Child<QPushButton>(*w, "CmdAdd")->text(), "Action Add");
  // The hours under each day's line, from 00:00 at x 0 to 23:59 at x 480.
  for (int d = 0; d < 7; ++d)
    for (int j = 0; j < 5; ++j) {
      bool drawn = false;
      for (int y = d * 70 + 55; y < d * 70 + 65; ++y)
        for (int x = 6 * j * 20; x < 6 * j * 20 + 20; ++x) drawn = drawn || qGray(grid.pixel(x, y)) < 128;
      EXPECT_TRUE(drawn) << "day " << d << " hour " << 6 * j;
    }
}

// A full week on the largest model: every line's 25 minute repetitions get a marker of their own.
// A clock file opened read-only, as another program had it open, says so in the title until it
// is saved under another name.
TEST_F(ClockWindow, AClockFileOpenedReadOnlySaysSoInTheTitle) {
  const std::string path = dir / "Week.clk";
  ASSERT_TRUE(platform::WriteFileAtomic(path, clk::EncodeClkFile(ctx.state.ClkLines, ctx.env.prj.SystemType)).ok);
  platform::LockTry other = platform::TakeLock(path);  // another program has it open
  ASSERT_TRUE(other.lock);
  ui.Expect("The file is open in another program:", Answer::No);
  dialogs.AnswerOpen(path);
  w->Tlb_ButtonClick("OPEN");
  w->GlobalTimer_Timer();
  EXPECT_EQ(w->windowTitle(), QString::fromStdString("HoraLine - " + path + " (read-only)"));
  ui.Expect("It was opened read-only", Answer::Yes);
  dialogs.AnswerSave(dir / "Mine.clk");
  w->Tlb_ButtonClick("SAVE");
  w->GlobalTimer_Timer();
  EXPECT_EQ(w->windowTitle(), QString::fromStdString("HoraLine - " + (dir / "Mine.clk")));
  ui.VerifyDone();
}

TEST_F(ClockWindow, AFullWeekShowsEveryMarkerOfEveryLine) {
  for (int i = 4; i < 100; ++i) ctx.state.ClkLines[size_t(i)] = clocktest::Line(0, 1, 1, At(2026, 12, 14, i % 24, 0));
  w->ScrWeeks_Change();
  for (int i = 4; i < 100; ++i) ASSERT_EQ(VisibleMarkers(i), 26) << i;  // its own and 25 repetitions
  EXPECT_EQ(VisibleMarkers(0), 7);
  w->show();
  testsupport::SaveShot(*w, "FrmKlokken-full.png");
  w->Pic_MouseDown(1, 0, 20 + 4 * 20, 40);  // line 4's own marker, Monday 04:00
  ASSERT_EQ(w->DragClk(), 5);
  w->Pic_MouseMove(1, 0, 20 + 22 * 20, 40);
  w->Pic_MouseUp(1, 0, 20 + 22 * 20, 40);
  EXPECT_EQ(ctx.state.ClkLines[4].Hour, 0);  // stepped back by whole minutes to Monday 00:00
  EXPECT_EQ(VisibleMarkers(4), 26);
  EXPECT_EQ(w->View().KlokRCount, 96 * 25 + 7 + 5);
}

// The keyboard alone: the window opens with the focus on the week, the arrows step through its
// markers in time order (a day's lines by their time, the lines of one spot in turn), each
// selected with its detail shown as a press on it shows it, and a week ends where it ends;
// PageDown and PageUp move the week a week at a time; Enter edits and Delete deletes the line
// the keys chose, and the keys go on from where it stood.
TEST_F(ClockWindow, TheKeysMoveTheWeekAndChooseALineToEditOrDelete) {
  ctx.state.ClkLines[6] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);  // beside line 2
  w->ScrWeeks_Change();
  std::vector<int> edited;
  w->SetEditor([&](editors::EditAction action) {
    if (action == editors::action::Edit) edited.push_back(w->SelectedClk());
  });
  ShowWithTheKeys();
  ASSERT_EQ(QApplication::focusWidget(), &w->Pic());
  auto tabs = [&] { return Child<QTabBar>(*w, "TabClk"); };
  auto detail = [&] {
    return Child<QLabel>(*w, "LblFunctieB_" + QString::number(tabs()->currentIndex()))->text().toStdString();
  };

  // Monday: the daily line at 07:30, the workday line at 18:00; Tuesday the same; Wednesday
  // these and the simulation line at 22:00; Thursday 07:30, the two lines at noon, 18:00.
  std::vector<int> chosen;
  for (int i = 0; i < 11; ++i) {
    KeyToFocus(Qt::Key_Right);
    chosen.push_back(w->SelectedClk());
  }
  EXPECT_EQ(chosen, (std::vector<int>{1, 2, 1, 2, 1, 2, 4, 1, 3, 7, 2}));
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 7);  // the buzzer at Thursday noon, the second of its spot
  EXPECT_EQ(tabs()->count(), 2);
  EXPECT_EQ(tabs()->currentIndex(), 1);
  EXPECT_EQ(detail().substr(0, 12), " 255: 12:00 ");
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(detail().substr(0, 15), " Off: 12:00 Onc");
  KeyToFocus(Qt::Key_Down);
  KeyToFocus(Qt::Key_Up);
  EXPECT_EQ(w->SelectedClk(), 3);

  // Enter edits the line chosen; Delete asks, deletes it, and Right goes on after it.
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(edited, std::vector<int>{3});
  ui.Expect("Delete Off ", Answer::Yes);
  KeyToFocus(Qt::Key_Delete);
  EXPECT_FALSE(ctx.state.ClkLines[2].Used());
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 7);

  // The week's last marker is Sunday's daily line; the keys stay there.
  for (int i = 0; i < 20; ++i) KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 1);
  EXPECT_EQ(w->KeyStop()->Top, 40 + 6 * 70 - 25);

  // A week on, the keys start at its beginning; there is no week before the current one.
  KeyToFocus(Qt::Key_PageDown);
  EXPECT_EQ(w->View().WeekStart.day, 21);
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 1);
  EXPECT_EQ(w->KeyStop()->Top, 40 - 25);
  KeyToFocus(Qt::Key_PageUp);
  KeyToFocus(Qt::Key_PageUp);
  EXPECT_EQ(w->View().WeekStart.day, 14);
  EXPECT_EQ(Child<QWidget>(*w, "ScrWeeks")->property("value").toInt(), 0);
}

// The tabs of a spot the keys chose choose their line by the keys too, its detail row
// highlighted, and the keys in the week go on from that line's marker.
TEST_F(ClockWindow, TheTabsOfASpotChooseTheirLineByTheKeys) {
  ctx.state.ClkLines[6] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);  // beside line 2
  w->ScrWeeks_Change();
  ShowWithTheKeys();
  ASSERT_EQ(QApplication::focusWidget(), &w->Pic());
  auto* tabs = Child<QTabBar>(*w, "TabClk");
  auto highlighted = [&](int row) {
    return Child<QFrame>(*w, "PicFnc_" + QString::number(row))->palette().color(QPalette::Window) == QColor(0, 0, 128);
  };
  for (int i = 0; i < 9; ++i) KeyToFocus(Qt::Key_Right);
  ASSERT_EQ(w->SelectedClk(), 3);  // the first line at Thursday noon
  ASSERT_EQ(tabs->count(), 2);
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), tabs);
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(w->SelectedClk(), 7);
  EXPECT_TRUE(highlighted(1));
  EXPECT_FALSE(highlighted(0));
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_TRUE(highlighted(0));
  KeyToFocus(Qt::Key_Right);
  KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), &w->Pic());
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 2);  // Thursday 18:00, the spot after the noon one
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 7);
}

// The line a tab chose stays chosen through its edit, kept at its marker, or followed to where
// the edit moved it; Enter and Delete on a tab act on its line, and the keys that emptied the tabs
// go on in the week.
TEST_F(ClockWindow, ATabsLineStaysChosenThroughItsEditAndTheTabActsOnIt) {
  ctx.state.ClkLines[6] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);  // beside line 2
  w->ScrWeeks_Change();
  std::vector<int> edited;
  std::optional<clk::Moment> moveTo;
  w->SetEditor([&](editors::EditAction action) {
    if (action != editors::action::Edit) return;
    edited.push_back(w->SelectedClk());
    if (moveTo) ctx.state.ClkLines[size_t(w->SelectedClk() - 1)] = clocktest::Line(4, 0, 0, *moveTo, 51);
  });
  ShowWithTheKeys();
  auto* tabs = Child<QTabBar>(*w, "TabClk");
  for (int i = 0; i < 9; ++i) KeyToFocus(Qt::Key_Right);
  KeyToFocus(Qt::Key_Tab);
  KeyToFocus(Qt::Key_Right);
  ASSERT_EQ(w->SelectedClk(), 7);
  KeyToFocus(Qt::Key_Return);  // on the tab
  KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  KeyToFocus(Qt::Key_Return);  // in the week
  EXPECT_EQ(edited, (std::vector<int>{7, 7}));
  EXPECT_EQ(w->SelectedClk(), 7);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(w->KeyStop()->Line, 6);
  // Moved to Friday 09:00 by its edit, it is chosen there, and the keys go on from there.
  moveTo = At(2026, 12, 18, 9, 0);
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(w->SelectedClk(), 7);
  EXPECT_EQ(tabs->count(), 1);
  ASSERT_TRUE(w->KeyStop());
  EXPECT_EQ(w->KeyStop()->Top, 40 + 4 * 70 - 25);
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 1);  // Friday 07:30
  KeyToFocus(Qt::Key_Right);
  KeyToFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), tabs);
  ui.Expect("Delete ", Answer::Yes);
  KeyToFocus(Qt::Key_Delete);
  ui.VerifyDone();
  EXPECT_FALSE(ctx.state.ClkLines[6].Used());
  EXPECT_TRUE(ctx.state.ClkLines[2].Used());
  EXPECT_EQ(QApplication::focusWidget(), &w->Pic());
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 2);  // Friday 18:00, after where the deleted line stood
}

// An edit that moves the line the keys chose out of the week shown takes the week along and keeps
// the line chosen there, or alone where no week draws it any more; a New cancelled with no line
// chosen before leaves none chosen.
TEST_F(ClockWindow, TheLineTheKeysChoseStaysChosenWhereverItsEditMovesIt) {
  std::optional<clk::Moment> moveTo;
  w->SetEditor([&](editors::EditAction action) {
    ClkLine& line = ctx.state.ClkLines[size_t(w->SelectedClk() - 1)];
    if (action == editors::action::New) line.ClkFnc.Fnc = 0;  // Cancel
    if (action == editors::action::Edit && moveTo) line = clocktest::Line(4, 0, 0, *moveTo, 51);
  });
  ShowWithTheKeys();
  w->mmuNieuw_Click(0);
  EXPECT_EQ(w->SelectedClk(), 0);
  KeyToFocus(Qt::Key_Return);  // nothing chosen: nothing edited
  EXPECT_FALSE(ctx.state.ClkModified);
  for (int i = 0; i < 9; ++i) KeyToFocus(Qt::Key_Right);
  ASSERT_EQ(w->SelectedClk(), 3);  // Thursday noon
  // Once, Wednesday 6 January 2027 at 09:00: three weeks on.
  moveTo = At(2027, 1, 6, 9, 0);
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(w->View().WeekStart.day, 4);
  EXPECT_EQ(w->SelectedClk(), 3);
  ASSERT_TRUE(w->KeyStop());
  EXPECT_EQ(w->KeyStop()->Line, 2);
  KeyToFocus(Qt::Key_Right);
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(w->SelectedClk(), 3);
  // Once, last week: the current week comes back, the line stays chosen though drawn nowhere.
  moveTo = At(2026, 12, 8, 9, 0);
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(w->View().WeekStart.day, 14);
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_FALSE(w->KeyStop());
  EXPECT_EQ(Child<QTabBar>(*w, "TabClk")->count(), 1);
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(w->SelectedClk(), 1);  // the keys start again at the week's first marker
}

// Where the window scrolls its week on a small screen, every marker the keys step to comes
// into sight, Sunday's last minute too, and so does the one they stand on when they come back
// to the week from the tabs.
TEST_F(ClockWindow, TheKeysBringTheMarkerTheyChooseIntoSight) {
  ctx.state.ClkLines[8] = clocktest::Line(0, 0, 0, At(2026, 12, 20, 23, 59), 51);
  w->ScrWeeks_Change();
  platform::ShowWindow(*w);
  w->activateWindow();
  QApplication::setActiveWindow(w.get());
  QWidget& pic = w->Pic();
  ASSERT_EQ(QApplication::focusWidget(), &pic);
  auto inSight = [&] {
    QApplication::processEvents();
    ClkMarker at;
    at.Left = w->KeyStop()->Left;
    at.Top = w->KeyStop()->Top;
    return pic.visibleRegion().boundingRect().contains(MarkerRect(at));
  };
  int steps = 0;
  for (int key : {Qt::Key_Right, Qt::Key_Left}) {
    std::optional<MarkerStop> was;
    do {
      was = w->KeyStop();
      testsupport::PressKey(pic, key);
      ASSERT_TRUE(w->KeyStop());
      EXPECT_TRUE(inSight()) << "line " << w->SelectedClk() << " at " << w->KeyStop()->Left << ", "
                             << w->KeyStop()->Top;
      ++steps;
    } while (w->KeyStop() != was);
  }
  EXPECT_GT(steps, 20);
  for (int i = 0; i < steps; ++i) testsupport::PressKey(pic, Qt::Key_Right);
  ASSERT_EQ(w->SelectedClk(), 9);
  testsupport::PressKey(pic, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), &pic);
  KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), &pic);
  EXPECT_TRUE(inSight()) << "back in the week";
  // Its edit moves it to Monday's first minute: the marker follows into sight.
  w->SetEditor([&](editors::EditAction) {
    ctx.state.ClkLines[size_t(w->SelectedClk() - 1)] = clocktest::Line(0, 0, 0, At(2026, 12, 14, 0, 0), 51);
  });
  testsupport::PressKey(pic, Qt::Key_Return);
  ASSERT_EQ(w->SelectedClk(), 9);
  EXPECT_EQ(w->KeyStop()->Top, 40 - 25);
  EXPECT_TRUE(inSight()) << "after the edit";
}

// Tab reaches the week and leaves it for the tabs of the lines chosen, once there are any, and
// the buttons; the week shows where the keys stand only while it has the focus.
TEST_F(ClockWindow, TabReachesTheWeekWhichShowsWhereTheKeysStand) {
  ShowWithTheKeys();
  QWidget& pic = w->Pic();
  ASSERT_EQ(QApplication::focusWidget(), &pic);
  auto tabStops = [&] {
    std::vector<std::string> stops;
    testsupport::PressKey(pic, Qt::Key_Tab);
    for (int i = 0; i < 12 && QApplication::focusWidget() != &pic; ++i) {
      stops.push_back(QApplication::focusWidget()->objectName().toStdString());
      KeyToFocus(Qt::Key_Tab);
    }
    return stops;
  };
  EXPECT_EQ(tabStops(), std::vector<std::string>{"CmdDelete"});  // no line chosen: no tabs
  testsupport::PressKey(pic, Qt::Key_Right);
  ASSERT_TRUE(w->KeyStop());
  ClkMarker at;
  at.Left = w->KeyStop()->Left;
  at.Top = w->KeyStop()->Top;
  const QRect stop = MarkerRect(at).adjusted(-2, -2, 2, 2);
  auto ring = [&] {
    const QImage grid = Grid();
    std::vector<QRgb> out;
    for (int x = stop.left(); x <= stop.right(); ++x) out.push_back(grid.pixel(x, stop.top()));
    return out;
  };
  const std::vector<QRgb> focused = ring();
  testsupport::PressKey(pic, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), &pic);
  EXPECT_NE(ring(), focused);  // the mark went with the focus
  pic.setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(tabStops(), (std::vector<std::string>{"TabClk", "CmdDelete"}));
  EXPECT_EQ(QApplication::focusWidget(), &pic);
  EXPECT_EQ(ring(), focused);
}

// The keys' frame is drawn inside what its moves repaint, at every scale: a screen kept as Qt keeps
// it, repainted only where the window asks, shows what a whole new paint shows.
TEST_F(ClockWindow, TheKeysFrameStaysInsideWhatItsMovesRepaint) {
  ShowWithTheKeys();
  QWidget& pic = w->Pic();
  ASSERT_EQ(QApplication::focusWidget(), &pic);
  QApplication::processEvents();
  // What the grid asks to repaint, as Qt gathers it for its next paint.
  struct Asked : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } asked;
  pic.installEventFilter(&asked);
  // Through the week and back, at each scale.
  const std::pair<qreal, Qt::Key> rounds[] = {{1.0, Qt::Key_Right}, {2.0, Qt::Key_Left}, {1.5, Qt::Key_Right}};
  for (const auto& [scale, key] : rounds) {
    SCOPED_TRACE(scale);
    const auto paint = [&](QImage& screen, const QRegion& region) {
      // The grid's own painting, clipped to the region, on a screen of that scale; the region is
      // placed from its top left corner.
      pic.render(&screen, region.boundingRect().topLeft(), region, QWidget::DrawWindowBackground);
    };
    const auto fresh = [&] {
      QImage screen((QSizeF(pic.size()) * scale).toSize(), QImage::Format_ARGB32);
      screen.setDevicePixelRatio(scale);
      screen.fill(Qt::black);
      paint(screen, QRegion(pic.rect()));
      return screen;
    };
    QImage kept = fresh();
    int moves = 0;
    for (int step = 0; step < 21; ++step) {
      asked.region = {};
      KeyToFocus(key);
      QApplication::processEvents();
      const QRegion repaint = asked.region;
      moves += repaint.isEmpty() ? 0 : 1;
      paint(kept, repaint);
      ASSERT_EQ(kept, fresh()) << "after key " << step + 1;
    }
    EXPECT_GE(moves, 12);  // the keys went from marker to marker
  }
}

// The menus open with Alt and a letter of their own; New, Open and Save have the desktop's keys.
TEST_F(ClockWindow, MenusHaveAccessKeysAndFileCommandsTheStandardKeys) {
  EXPECT_EQ(Child<QMenu>(*w, "mmuFile")->title(), "&File");
  EXPECT_EQ(Child<QAction>(*w, "mmuFileSaveAs")->text(), "S&ave as...");
  const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
      {"mmuFileNew", QKeySequence::New}, {"mmuFileOpenCLK", QKeySequence::Open}, {"mmuFileSave", QKeySequence::Save}};
  for (const auto& [name, key] : keys) EXPECT_EQ(Child<QAction>(*w, name)->shortcut(), QKeySequence(key)) << name;
}

TEST_F(ClockWindow, APressOnAMarkerSelectsItsSpotAndADragMovesTheLine) {
  w->show();
  SendMouse(w->Pic(), QEvent::MouseButtonPress, MarkerRect(w->View().Klok[2]).topLeft() + QPoint(5, 25), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_EQ(w->DragClk(), 3);
  auto* tabs = Child<QTabBar>(*w, "TabClk");
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(Child<QLabel>(*w, "LblFunctieB_0")->text().left(15), " Off: 12:00 Onc");
  EXPECT_TRUE(Child<QWidget>(*w, "PicFnc_0")->isVisibleTo(w.get()));
  EXPECT_FALSE(Child<QWidget>(*w, "PicFnc_1")->isVisibleTo(w.get()));

  // To 01:45 on Tuesday: x = GridLeft + 7 steps of 5 pixels, y on Tuesday's row line.
  QWidget& pic = w->Pic();
  SendMouse(pic, QEvent::MouseMove, {57, 112}, Qt::NoButton, Qt::LeftButton);
  const ClkLine& l = ctx.state.ClkLines[2];
  EXPECT_EQ((std::array{l.Hour, l.Minute, l.Day}), (std::array<uint8_t, 3>{1, 45, 15}));
  EXPECT_TRUE(ctx.state.ClkModified);
  EXPECT_EQ(MarkerRect(w->View().Klok[2]).topLeft(), QPoint(20 + 20 + 15 - 5, 110 - 25));
  SendMouse(pic, QEvent::MouseButtonRelease, {55, 110}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w->DragClk(), 0);
  EXPECT_EQ(w->SelectedClk(), 3);

  // A move without a held button changes nothing.
  SendMouse(pic, QEvent::MouseMove, {300, 110}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(l.Hour, 1);
  // An empty spot keeps the detail pane.
  w->Pic_MouseDown(1, 0, 400, 460);
  EXPECT_EQ(w->SpotCount(), 0);
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(w->DragClk(), 0);
}

// An hourly line has moments at every xx:33 of the week but is drawn on Monday only; a press on
// the Tuesday 11:33 marker of a daily line takes that daily line alone, and the drag, the
// double click and Delete after it act on it.
TEST_F(ClockWindow, APressTakesOnlyALineDrawnWhereItLands) {
  auto& l = ctx.state.ClkLines;
  l[4] = clocktest::Line(0, kHours, 1, At(2026, 12, 14, 0, 33));
  l[5] = clocktest::Line(0, kDays, 1, At(2026, 12, 14, 11, 33));
  w->ScrWeeks_Change();
  const ClkLine hourly = l[4];  // its date as the week brought it back to Sunday
  w->show();
  std::vector<int> lineOfEdit;
  w->SetEditor([&](editors::EditAction) { lineOfEdit.push_back(w->SelectedClk()); });
  const QPoint tuesday(20 + 11 * 20 + 11, 40 + 70);
  const ClkMarker* marker = nullptr;
  for (const ClkMarker& m : w->View().KlokR)
    if (m.Visible && MarkerRect(m).contains(tuesday)) marker = &m;
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->Line(), 5);
  SendMouse(w->Pic(), QEvent::MouseButtonPress, MarkerRect(*marker).topLeft() + QPoint(5, 25), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_EQ(w->SpotCount(), 1);
  EXPECT_EQ(w->SelectedClk(), 6);
  EXPECT_EQ(w->DragClk(), 6);
  // To Tuesday 15:00: a daily line steps back to the Sunday before this week.
  SendMouse(w->Pic(), QEvent::MouseMove, {320, 110}, Qt::NoButton, Qt::LeftButton);
  SendMouse(w->Pic(), QEvent::MouseButtonRelease, {320, 110}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(clocktest::Str(ClkDate(l[5], kNow)), "2026-12-13 15:00:00");
  EXPECT_EQ(l[4], hourly);
  w->Pic_MouseDown(1, 0, 320, 110);
  w->Pic_MouseUp(1, 0, 320, 110);
  w->Pic_DblClick();
  EXPECT_EQ(lineOfEdit, std::vector<int>{6});
  w->Pic_MouseDown(2, 0, 320, 110);
  Child<QMenu>(*w, "mmuEdit")->hide();
  ui.Expect("Delete On ", Answer::Yes);
  w->mmuDelete_Click();
  EXPECT_FALSE(l[5].Used());
  EXPECT_EQ(l[4], hourly);
}

TEST_F(ClockWindow, LinesSharingASpotGetATabEachAndATabSelectsItsLine) {
  ctx.state.ClkLines[6] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);  // beside line 2
  w->ScrWeeks_Change();
  EXPECT_EQ(w->View().Klok[6].ClkCount + w->View().Klok[2].ClkCount, 2);  // the one placed last counts both
  w->Pic_MouseDown(1, 0, 260, 250);
  w->Pic_MouseUp(1, 0, 260, 250);
  auto* tabs = Child<QTabBar>(*w, "TabClk");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "2");
  EXPECT_EQ(w->SelectedClk(), 3);
  auto background = [&](int row) {
    return Child<QWidget>(*w, "PicFnc_" + QString::number(row))->palette().color(QPalette::Window);
  };
  EXPECT_EQ(background(0), QColor(0, 0, 128));
  w->show();
  testsupport::MouseClick(*tabs, tabs->tabRect(1).center());
  EXPECT_EQ(w->SelectedClk(), 7);
  EXPECT_EQ(background(1), QColor(0, 0, 128));
  EXPECT_NE(background(0), QColor(0, 0, 128));
  EXPECT_EQ(Child<QLabel>(*w, "LblFunctieB_1")->text().left(12), " 255: 12:00 ");  // a buzzer shows its number
  // Chosen by the mouse, the line's edit leaves the first line of the spot selected.
  std::vector<int> edited;
  w->SetEditor([&](editors::EditAction) { edited.push_back(w->SelectedClk()); });
  testsupport::MouseClick(*Child<QPushButton>(*w, "CmdEdit"), {5, 5});
  EXPECT_EQ(edited, std::vector<int>{7});
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(background(0), QColor(0, 0, 128));
}

// However many lines share a spot, each has its tab and its row: the tabs in sight are whole and
// wide enough for their numbers, eleven in sight at once, the arrows beside them move them where
// they do not all fit, and a tab chosen by the keys or a click comes into sight with its row.
TEST_F(ClockWindow, EveryLineAtASpotHasItsRowAndATabWholeInTheFont) {
  struct Case {
    int lines;
    Qt::LayoutDirection direction;
  } const cases[] = {{11, Qt::LeftToRight}, {kClkLineCount, Qt::LeftToRight}, {30, Qt::RightToLeft}};
  ShowWithTheKeys();
  auto* tabs = Child<QTabBar>(*w, "TabClk");
  auto* back = Child<QToolButton>(*w, "TabClkBack");
  auto* on = Child<QToolButton>(*w, "TabClkOn");
  for (const Case& c : cases) {
    const int n = c.lines;
    SCOPED_TRACE(std::to_string(n) + (c.direction == Qt::RightToLeft ? " right to left" : ""));
    w->setLayoutDirection(c.direction);
    ctx.state.ClkLines = {};
    for (int i = 0; i < n; ++i) {
      ctx.state.ClkLines[size_t(i)] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);
      ctx.state.ClkLines[size_t(i)].ClkFnc.Lvl = uint8_t(i + 1);  // a buzzer shows it: each row its own
    }
    w->ScrWeeks_Change();
    testsupport::MouseClick(w->Pic(), {260, 250});
    ASSERT_EQ(tabs->count(), n);
    const QWidget& sight = *tabs->parentWidget();  // what of the tab bar shows
    // Every tab in sight whole, its number too; the one chosen (1..n, 0: none) among them.
    const auto whole = [&](int chosen) {
      QApplication::processEvents();
      int shown = 0;
      for (int i = 0; i < n; ++i) {
        const QRect r = tabs->tabRect(i).translated(tabs->pos());
        if (!r.intersects(sight.rect())) continue;
        ++shown;
        EXPECT_TRUE(sight.rect().contains(r)) << "tab " << i + 1 << " in part: " << r.left() << ".." << r.right() << " "
                                              << r.top() << ".." << r.bottom() << " of " << sight.width();
        EXPECT_LE(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)), r.width() - 4) << "tab " << i + 1;
      }
      if (n <= 11) {
        EXPECT_EQ(shown, n);  // eleven of two digits stand in sight at once
      }
      EXPECT_EQ(back->isVisible(), shown < n);
      for (QToolButton* b : {back, on}) {
        if (b->isVisible()) {
          EXPECT_FALSE(b->geometry().intersects(sight.geometry()));
        }
      }
      if (chosen == 0) return;
      EXPECT_EQ(w->SelectedClk(), chosen);
      EXPECT_TRUE(sight.rect().contains(tabs->tabRect(chosen - 1).translated(tabs->pos()))) << chosen;
      int rows = 0;
      for (int r = 0; r < 10; ++r) {
        const QString row = QString::number(r);
        if (!Child<QWidget>(*w, "PicFnc_" + row)->isVisible() ||
            Child<QWidget>(*w, "PicFnc_" + row)->palette().color(QPalette::Window) != QColor(0, 0, 128))
          continue;
        ++rows;
        EXPECT_TRUE(
            Child<QLabel>(*w, "LblFunctieB_" + row)->text().startsWith(" " + QString::number(chosen) + ": 12:00"))
            << chosen;
      }
      EXPECT_EQ(rows, 1) << chosen;
    };
    whole(1);
    // The keys go through every tab.
    KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    for (int k = 2; k <= n; ++k) {
      KeyToFocus(c.direction == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right);
      whole(k);
    }
    // The arrows bring the first tabs back into sight, a click chooses one, and back to the last.
    while (back->isVisible() && back->isEnabled()) {
      testsupport::MouseClick(*back, back->rect().center());
      whole(0);
    }
    testsupport::MouseClick(*tabs, tabs->tabRect(0).center());
    whole(1);
    while (on->isVisible() && on->isEnabled()) {
      testsupport::MouseClick(*on, on->rect().center());
      whole(0);
    }
    testsupport::MouseClick(*tabs, tabs->tabRect(n - 1).center());
    whole(n);
    KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  }
}

// What chose the line last decides what an edit leaves selected: the keys, in the week or on a
// tab, keep their line; a press, a click or the wheel on the tabs, or a New, give the first line
// of the spot last examined. Lines 3 and 7 share Thursday noon; where a case's edit moves its line
// to Friday 09:00, a line the keys chose is followed there alone, one the mouse chose keeps the
// tabs of the spot it was chosen at.
TEST_F(ClockWindow, WhatChoseTheLineDecidesWhatItsEditLeavesSelected) {
  ctx.state.ClkLines[6] = clocktest::Line(4, 0, 0, At(2026, 12, 17, 12, 0), 51);  // beside line 3
  const ClkLineTable lines = ctx.state.ClkLines;
  bool moves = false;
  QTabBar* tabs = nullptr;
  auto noon = [&] { return MarkerRect(w->View().Klok[2]).topLeft() + QPoint(5, 25); };
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) KeyToFocus(Qt::Key_Right);
  };
  auto edit = [&] { testsupport::MouseClick(*Child<QPushButton>(*w, "CmdEdit"), {5, 5}); };
  auto keysOnTheTabs = [&] {  // the keys go to the second tab and back to the first
    KeyToFocus(Qt::Key_Tab);
    KeyToFocus(Qt::Key_Right);
    KeyToFocus(Qt::Key_Left);
  };
  struct Case {
    const char* what;
    std::function<void()> chooseAndEdit;
    bool moves;
    int selected, tabCount, tab;
  };
  const Case cases[] = {
      {"the keys chose a tab of the spot the mouse chose",
       [&] {
         testsupport::MouseClick(w->Pic(), noon());
         KeyToFocus(Qt::Key_Tab);
         KeyToFocus(Qt::Key_Right);
         KeyToFocus(Qt::Key_Return);
       },
       false, 7, 2, 1},
      {"a click chose a tab after the keys chose on the tabs",
       [&] {
         steps(9);
         keysOnTheTabs();
         testsupport::MouseClick(*tabs, tabs->tabRect(1).center());
         edit();
       },
       false, 3, 2, 0},
      {"the wheel chose a tab after the keys chose on the tabs",
       [&] {
         steps(9);
         keysOnTheTabs();
         testsupport::TurnWheel(*tabs, tabs->tabRect(0).center(), 1);
         edit();
       },
       false, 3, 2, 0},
      {"a right press chose the spot after the keys chose a line",
       [&] {
         steps(10);
         SendMouse(w->Pic(), QEvent::MouseButtonPress, noon(), Qt::RightButton, Qt::RightButton);
         SendMouse(w->Pic(), QEvent::MouseButtonRelease, noon(), Qt::RightButton, Qt::NoButton);
         auto* menu = Child<QMenu>(*w, "mmuEdit");
         testsupport::MouseClick(*menu, menu->actionGeometry(Child<QAction>(*w, "mmuEditProp")).center());
       },
       true, 3, 2, 0},
      {"a release chose the spot after the keys chose a line during the press",
       [&] {
         SendMouse(w->Pic(), QEvent::MouseButtonPress, noon(), Qt::LeftButton, Qt::LeftButton);
         KeyToFocus(Qt::Key_Right);
         SendMouse(w->Pic(), QEvent::MouseButtonRelease, noon(), Qt::LeftButton, Qt::NoButton);
         edit();
       },
       true, 3, 2, 0},
      {"a New made a line at the spot after the keys chose a line",
       [&] {
         steps(10);
         testsupport::MouseClick(*Child<QPushButton>(*w, "CmdAdd"), {5, 5});
         ASSERT_EQ(w->SelectedClk(), 5);
         edit();
       },
       false, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.state.ClkLines = lines;
    w = std::make_unique<FrmKlokken>(ctx);
    w->Load();
    w->ScrWeeks_Change();
    moves = c.moves;
    w->SetEditor([&](editors::EditAction action) {
      ClkLine& line = ctx.state.ClkLines[size_t(w->SelectedClk() - 1)];
      if (action == editors::action::New) line = clocktest::Line(0, 0, 0, At(2026, 12, 17, 12, 0));
      if (action == editors::action::Edit && moves) line = clocktest::Line(0, 0, 0, At(2026, 12, 18, 9, 0));
    });
    ShowWithTheKeys();
    ASSERT_EQ(QApplication::focusWidget(), &w->Pic());
    tabs = Child<QTabBar>(*w, "TabClk");
    c.chooseAndEdit();
    EXPECT_EQ(w->SelectedClk(), c.selected);
    EXPECT_EQ(tabs->count(), c.tabCount);
    EXPECT_EQ(tabs->currentIndex(), c.tab);
  }
}

TEST_F(ClockWindow, TheRightButtonOpensTheEditMenuOnlyOverALine) {
  w->show();
  auto* menu = Child<QMenu>(*w, "mmuEdit");
  w->Pic_MouseDown(2, 0, 400, 460);
  EXPECT_FALSE(menu->isVisible());
  w->Pic_MouseDown(2, 0, 260, 250);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_EQ(w->DragClk(), 0);
  menu->hide();
}

TEST_F(ClockWindow, DeleteAsksAndFreesTheSelectedLine) {
  auto* del = Child<QPushButton>(*w, "CmdDelete");
  del->click();  // nothing selected: no question
  w->Pic_MouseDown(1, 0, 260, 250);
  w->Pic_MouseUp(1, 0, 260, 250);
  ui.Expect("Delete Off ", Answer::No);
  del->click();
  EXPECT_EQ(ui.boxes.back().defaultButton, 2);
  EXPECT_TRUE(ctx.state.ClkLines[2].Used());
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_FALSE(ctx.state.ClkModified);

  ui.Expect("Delete Off ", Answer::Yes);
  del->click();
  EXPECT_FALSE(ctx.state.ClkLines[2].Used());
  EXPECT_EQ(ctx.state.ClkLines[2].Hour, 12);  // only the function is cleared
  EXPECT_EQ(w->SelectedClk(), 0);
  EXPECT_FALSE(w->View().Klok[2].Visible);
  EXPECT_TRUE(ctx.state.ClkModified);
  w->GlobalTimer_Timer();
  EXPECT_TRUE(Child<QAction>(*w, "Tlb_5")->isEnabled());
}

TEST_F(ClockWindow, AReleasedTableButtonHidesItsLines) {
  auto* work = Child<QAction>(*w, "Tlb_9");
  EXPECT_EQ(VisibleMarkers(1), 5);
  work->trigger();  // released
  EXPECT_FALSE(work->isChecked());
  EXPECT_EQ(VisibleMarkers(1), 0);
  // Wednesday 18:00: the workday line is not found there now.
  w->Pic_MouseDown(1, 0, 20 + 18 * 20, 40 + 2 * 70);
  EXPECT_EQ(w->SpotCount(), 0);
  work->trigger();
  w->Pic_MouseDown(1, 0, 20 + 18 * 20, 40 + 2 * 70);
  EXPECT_EQ(w->SelectedClk(), 2);
}

TEST_F(ClockWindow, NewAndEditGoThroughTheEditorAndShowTheLinesWeek) {
  EXPECT_FALSE(Child<QPushButton>(*w, "CmdAdd")->isEnabled());  // no editor: disabled
  std::vector<editors::EditAction> actions;
  int16_t editorFnc = 1;
  int tableAsked = 0;
  w->SetEditor([&](editors::EditAction action) {
    actions.push_back(action);
    ClkLine& line = ctx.state.ClkLines[size_t(w->SelectedClk() - 1)];
    if (action == editors::action::New) {
      // What the editor was handed: the defaults of a new workday line.
      EXPECT_EQ(line.Table, tableAsked);
      EXPECT_EQ(line.Hour, 14);
      EXPECT_EQ(line.Day, 14);
      line.ClkFnc.Fnc = editorFnc;  // OK keeps the line, Cancel frees it
      if (editorFnc != 0) {
        line.RepeatUnit = kOnce;
        line.Day = 16;
      }
    }
    // The editor dates a once line three weeks ahead.
    if (action == editors::action::Edit) SetClkDate(line, At(2027, 1, 6));
  });
  ctx.state.ClkLines[2].ClkFnc.Fnc = 0;
  auto* add = Child<QPushButton>(*w, "CmdAdd");
  ASSERT_TRUE(add->isEnabled());
  w->mmuNieuw_Click(0);  // a once line on Wednesday 14:00: selected afterwards
  EXPECT_TRUE(ctx.state.ClkLines[2].Used());
  EXPECT_EQ(w->SelectedClk(), 3);
  EXPECT_TRUE(ctx.state.ClkModified);

  editorFnc = 0;
  tableAsked = 1;  // the button adds to the workday table
  ctx.state.ClkModified = false;
  add->click();  // line 4, cancelled: nothing was added
  EXPECT_FALSE(ctx.state.ClkLines[4].Used());
  EXPECT_EQ(ctx.state.ClkLines[4].RepeatUnit, kDays);
  EXPECT_FALSE(ctx.state.ClkModified);
  EXPECT_EQ(w->SelectedClk(), 3);  // the line chosen before

  Child<QPushButton>(*w, "CmdEdit")->click();
  using namespace editors::action;
  EXPECT_EQ(actions, (std::vector<editors::EditAction>{New, New, Edit}));
  EXPECT_EQ(w->View().WeekStart.day, 4);  // 4 January 2027, three weeks on
  EXPECT_EQ(w->SelectedClk(), 3);         // the line edited, not the one New left free
}

// Enter presses the focused button, in the start chooser as in the window's own buttons.
TEST_F(ClockWindow, EnterPressesTheFocusedButton) {
  int edits = 0;
  w->SetEditor([&](editors::EditAction) { ++edits; });
  w->Pic_MouseDown(1, 0, 260, 250);  // the Thursday line
  w->Pic_MouseUp(1, 0, 260, 250);
  auto* edit = Child<QPushButton>(*w, "CmdEdit");
  ASSERT_TRUE(edit->isEnabled());
  EXPECT_EQ(testsupport::ButtonsClickedByKey(*w, *edit, Qt::Key_Return), QStringList{"CmdEdit"});
  EXPECT_EQ(edits, 1);

  ctx.state.ClkModified = false;     // no question before the chooser's commands
  dialogs.AnswerOpen(std::nullopt);  // Open's file dialog, cancelled
  for (const char* name : {"cmdOpenF", "CmdNew_1", "CmdCancel"}) {
    FrmSelectClkAct chooser(*w, ctx.env);
    EXPECT_EQ(testsupport::ButtonsClickedByKey(chooser, *Child<QPushButton>(chooser, name), Qt::Key_Return),
              QStringList{name});
    EXPECT_FALSE(chooser.isVisible()) << name;
  }
  EXPECT_EQ(dialogs.opened.size(), 1u);
}

// The clock-line dialog on the main window: each opening is handled by `step`.
class ClockEditor : public ClockWindow {
 protected:
  void SetUp() override {
    ClockWindow::SetUp();
    auto& relays = modeltest::PutOutputModule(ctx.env.prj, 0, model::otype::Relay, 0, "Relays");
    modeltest::PutChannel(relays, 2, "Garden");  // relay 3, the item of the lines
    AttachClkEditor(*w, ctx);
    platform::SetModalHandler([this](QDialog& d) {
      ++opened;
      EXPECT_EQ(d.objectName(), "FrmClkEdit");
      d.show();
      if (step) step(static_cast<FrmClkEdit&>(d));
      return d.result();
    });
  }
  // Line 2, the once line on Thursday at noon, by a click on its marker.
  void SelectOnceLine() {
    w->Pic_MouseDown(1, 0, 260, 250);
    w->Pic_MouseUp(1, 0, 260, 250);
    ASSERT_EQ(w->SelectedClk(), 3);
  }
  // The once line moved to noon on `date`, by a click on its marker in that week.
  void SelectOnceLineOn(const Moment& date) {
    SetClkDate(ctx.state.ClkLines[2], date);
    w->SetWeekOffset(WeekOffsetOf(ctx.state.ClkLines[2], kNow));
    const int row = 40 + (Weekday(date) - 1) * 70;
    w->Pic_MouseDown(1, 0, 260, row);
    w->Pic_MouseUp(1, 0, 260, row);
    ASSERT_EQ(w->SelectedClk(), 3);
  }
  // Edit > Edit of the once line moved to noon on `date`: `edit` in the dialog, then OK, which
  // brings up the box `says` (empty: none). The moment stored; the line is put back after.
  std::string EditOnceLineOn(const Moment& date, const std::function<void(FrmClkEdit&)>& edit,
                             const std::string& says) {
    if (!says.empty()) ui.Expect(says);
    const ClkLine before = ctx.state.ClkLines[2];
    SelectOnceLineOn(date);
    step = [&](FrmClkEdit& d) {
      edit(d);
      Child<QPushButton>(d, "CmdOK")->click();
    };
    Child<QPushButton>(*w, "CmdEdit")->click();
    ui.VerifyDone();
    const std::string stored = clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow));
    ctx.state.ClkLines[2] = before;
    return stored;
  }
  static bool Shown(QDialog& d, const char* name) { return Child<QWidget>(d, name)->isVisibleTo(&d); }
  // The text of a box as the user reads it.
  std::string Said(const platform::Box& box) const {
    return box.utf8 ? box.text : platform::DecodeToUtf8(ctx.env.codePage, box.text);
  }
  static constexpr int kSelectAll = -1;
  // Where the box draws the text of `edit` up to character `at`, and half of character `at`.
  static QPoint Before(const QLineEdit& edit, int at, bool half = false) {
    const QFontMetrics fm(edit.font());
    return {edit.contentsRect().left() + edit.textMargins().left() + 2 + fm.horizontalAdvance(edit.text().left(at)) +
                (half ? fm.horizontalAdvance(edit.text().mid(at, 1)) / 2 : 0),
            edit.height() / 2};
  }
  // Types into a date or time box after a click on character `at` of its text, or after Ctrl+A.
  static void ClickAndType(platform::DateTimeBox& box, int at, const QString& typed) {
    if (!box.window()->isActiveWindow()) {
      box.window()->activateWindow();
      QApplication::setActiveWindow(box.window());
    }
    box.setFocus();
    if (at == kSelectAll) {
      testsupport::PressKey(box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    } else {
      testsupport::MouseClick(box, Before(box, at, true));  // the middle of the character clicked
    }
    testsupport::TypeKeys(box, typed);
  }
  // Types into a date or time box after a click on character `at` (or Ctrl+A) and the keys `keys`.
  static void ClickPressAndType(platform::DateTimeBox& box, int at, const std::vector<int>& keys,
                                const QString& typed) {
    ClickAndType(box, at, "");
    for (int key : keys) testsupport::PressKey(box, key);
    testsupport::TypeKeys(box, typed);
  }
  // Types into a date or time box after a drag over its characters `from` to `to`.
  static void DragAndType(platform::DateTimeBox& box, int from, int to, const char* typed) {
    platform::DateTimeBox* edit = &box;
    box.window()->activateWindow();
    box.setFocus();
    const auto send = [&](QEvent::Type type, int at, Qt::MouseButton button, Qt::MouseButtons held) {
      const QPointF local(Before(*edit, at)), global(edit->mapToGlobal(local));
      QMouseEvent e(type, local, local, global, button, held, Qt::NoModifier);
      QApplication::sendEvent(edit, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(edit->selectedText(), edit->text().mid(from, to - from));
    testsupport::TypeKeys(box, typed);
  }
  // Edit > Edit of the once line: typing into the box `name`, which shows `shown`, then OK.
  void EditOnceLineByTyping(const char* name, const char* shown, int at, const char* typed) {
    SelectOnceLine();
    step = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, name);
      ASSERT_EQ(box->text(), shown);
      ClickAndType(*box, at, typed);
      Child<QPushButton>(d, "CmdOK")->click();
    };
    Child<QPushButton>(*w, "CmdEdit")->click();
  }
  std::function<void(FrmClkEdit&)> step;
  int opened = 0;
};

TEST_F(ClockEditor, OkStoresTheEditedFieldsWithTheDateSteppedBackAndShowsTheTable) {
  Child<QAction>(*w, "Tlb_11")->setChecked(false);  // the simulation table is hidden
  ClkLine& l = ctx.state.ClkLines[2];
  l.ClkFnc.Delay = 7;
  l.NextLink = 9;
  SelectOnceLine();
  step = [&](FrmClkEdit& d) {
    EXPECT_EQ(d.windowTitle(), "Clockline add/edit");
    auto* repeat = Child<QComboBox>(d, "CboRepeat");
    auto* count = Child<QLineEdit>(d, "TxtRepeat");
    EXPECT_EQ(repeat->currentIndex(), int(kOnce));
    EXPECT_EQ(repeat->currentText(), "Once");
    EXPECT_FALSE(Shown(d, "TxtRepeat"));
    EXPECT_TRUE(Shown(d, "DatePic"));
    EXPECT_TRUE(Shown(d, "VLAG"));
    EXPECT_EQ(Child<QComboBox>(d, "CboFnc_0")->currentText(), "Relays");
    repeat->setCurrentIndex(kDays);
    EXPECT_TRUE(Shown(d, "TxtRepeat"));
    EXPECT_EQ(count->text(), "1");      // the stored 0 taken up to 1
    EXPECT_FALSE(Shown(d, "DatePic"));  // every single day needs no reference date
    count->setText("2");
    EXPECT_TRUE(Shown(d, "DatePic"));  // on every change of the text
    repeat->setCurrentIndex(kWeeks);
    Child<QRadioButton>(d, "OptTabel_3")->setChecked(true);
    // Every two weeks from Wednesday 30 December at the loaded noon: 16 December is still
    // after this week's Monday, 2 December is not.
    Child<platform::DateTimeBox>(d, "DatePic")->SetDate(QDate(2026, 12, 30));
    Child<platform::DateTimeBox>(d, "TimePic")->SetTime(QTime(9, 15));
    testsupport::SaveShot(d, "FrmClkEdit.png");
    Child<QPushButton>(d, "CmdOK")->click();
  };
  ctx.state.ClkModified = false;
  Child<QPushButton>(*w, "CmdEdit")->click();
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(l.Table, kSimulationTable);
  EXPECT_EQ(l.RepeatUnit, kWeeks);
  EXPECT_EQ(l.RepeatCount, 2);
  EXPECT_EQ(clocktest::Str(ClkDate(l, kNow)), "2026-12-02 09:15:00");
  EXPECT_EQ(l.ClkFnc.Fnc, 1);
  EXPECT_EQ(l.ClkFnc.Load, 3);
  EXPECT_EQ(l.ClkFnc.Lvl, 0);
  EXPECT_EQ(l.ClkFnc.Delay, 7);  // never shown, never written
  EXPECT_EQ(l.NextLink, 9);
  EXPECT_TRUE(ctx.state.ClkModified);
  EXPECT_TRUE(Child<QAction>(*w, "Tlb_11")->isChecked());
}

// Amsterdam skips 02:00..03:00 on Sunday 28 March 2027. A line at 02:xx that day keeps its own
// date and time through the week, the editor and a drag: a once line of that week, and a workday
// line in the week after, which its table dates that Sunday.
TEST_F(ClockEditor, ALineInTheHourTheSpringChangeSkipsKeepsItsTimeAndDate) {
  testsupport::TimeZone zone("Europe/Amsterdam");
  struct Case {
    int table;
    Moment now;
    int weeks;  // the week shown, from now's
  };
  for (const Case& c : {Case{kContinueTable, kNow, 14}, Case{kWorkdayTable, At(2027, 3, 31, 9, 0), 0}}) {
    clock.Set(c.now);
    ClkLine& l = ctx.state.ClkLines[2];
    l = clocktest::Line(c.table, kOnce, 0, At(2027, 3, 28, 2, 30));
    w->SetWeekOffset(c.weeks);
    w->ScrWeeks_Change();
    const std::string moment = "2027-03-28 02:30:00";
    EXPECT_EQ(clocktest::Str(ClkDate(l, c.now)), moment) << c.table;
    // Sunday's row, 02:30: the once line's own marker, the workday line's none (Sunday is no workday).
    EXPECT_EQ(w->View().Klok[2].Visible, c.table == kContinueTable);
    if (c.table == kWorkdayTable) {
      // Its repeat on Monday 29 March, 02:30.
      w->Pic_MouseDown(1, 0, 20 + 2 * 20 + 10, 40);
    } else {
      w->Pic_MouseDown(1, 0, 20 + 2 * 20 + 10, 40 + 6 * 70);
    }
    w->Pic_MouseUp(1, 0, 0, 0);
    ASSERT_EQ(w->SelectedClk(), 3) << c.table;
    step = [&](FrmClkEdit& d) {
      EXPECT_EQ(Child<platform::DateTimeBox>(d, "TimePic")->Time(), QTime(2, 30)) << c.table;
      if (c.table == kContinueTable) {
        EXPECT_EQ(Child<platform::DateTimeBox>(d, "DatePic")->Date(), QDate(2027, 3, 28));
      }
      Child<QPushButton>(d, "CmdOK")->click();
    };
    w->mmuEditProp_Click();
    EXPECT_EQ(clocktest::Str(ClkDate(l, c.now)), moment) << c.table;
    EXPECT_TRUE(l.Used());
  }
  // The once line dragged to 02:15 on that Sunday.
  clock.Set(kNow);
  ctx.state.ClkLines[2] = clocktest::Line(kContinueTable, kOnce, 0, At(2027, 3, 28, 2, 30));
  w->SetWeekOffset(14);
  w->Pic_MouseDown(1, 0, 20 + 2 * 20 + 10, 40 + 6 * 70);
  w->Pic_MouseMove(1, 0, 20 + 2 * 20 + 5, 40 + 6 * 70);
  w->Pic_MouseUp(1, 0, 20 + 2 * 20 + 5, 40 + 6 * 70);
  EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), "2027-03-28 02:15:00");
}

// After New and OK the new line is the selected one and its detail row shows: also a line whose
// stored date lies before the week shown (a repeating line steps back, the workday and weekend
// tables date it the Sunday before), one sharing its spot with a line before it (the daily line
// 0 at 07:30), and a once line in the past, which no week shown draws.
TEST_F(ClockEditor, NewAndOkSelectTheNewLine) {
  struct Case {
    int table, unit;
    QTime time;
    QDate date;  // null: as the opener dated it, this week's Monday
    bool drawn;
  };
  for (const Case& c : {Case{kContinueTable, kDays, {14, 0}, {}, true}, Case{kWorkdayTable, kDays, {14, 0}, {}, true},
                        Case{kWeekendTable, kDays, {9, 0}, {}, true}, Case{kSpecialTable, kWeeks, {14, 0}, {}, true},
                        Case{kContinueTable, kDays, {7, 30}, {}, true},
                        Case{kContinueTable, kOnce, {8, 0}, QDate(2026, 12, 2), false}}) {
    step = [&](FrmClkEdit& d) {
      Child<QComboBox>(d, "CboRepeat")->setCurrentIndex(c.unit);
      Child<platform::DateTimeBox>(d, "TimePic")->SetTime(c.time);
      if (c.date.isValid()) Child<platform::DateTimeBox>(d, "DatePic")->SetDate(c.date);
      Child<QPushButton>(d, "CmdOK")->click();
    };
    w->mmuNieuw_Click(c.table);
    const std::string what = std::to_string(c.table) + " " + c.time.toString().toStdString();
    ASSERT_TRUE(ctx.state.ClkLines[4].Used()) << what;
    EXPECT_EQ(w->SelectedClk(), 5) << what;
    EXPECT_TRUE(Child<QWidget>(*w, "PicFnc_0")->isVisibleTo(w.get())) << what;
    const int row = Child<QTabBar>(*w, "TabClk")->currentIndex();
    ASSERT_GE(row, 0) << what;
    EXPECT_EQ(Child<QWidget>(*w, "PicFnc_" + QString::number(row))->palette().color(QPalette::Window), QColor(0, 0, 128))
        << what;
    EXPECT_TRUE(Child<QLabel>(*w, "LblFunctieB_" + QString::number(row))->text().contains(c.time.toString("hh:mm")))
        << what;
    EXPECT_EQ(VisibleMarkers(4) > 0, c.drawn) << what;
    ctx.state.ClkLines[4].ClkFnc.Fnc = 0;
    w->ScrWeeks_Change();
  }
}

// A click in the time box and typing take the time, as a user types it: a whole time wherever
// the click landed, the part clicked alone otherwise; a whole time typed over the whole text
// (Ctrl+A) as well.
TEST_F(ClockEditor, ATimeTypedAfterAClickIsTaken) {
  struct Case {
    int at;  // character of "12:00" clicked, or kSelectAll
    const char* typed;
    int hour, minute;
  };
  for (const Case c : {Case{1, "0700", 7, 0}, Case{0, "07:00", 7, 0}, Case{4, "0730", 7, 30}, Case{3, "18:45", 18, 45},
                       Case{4, "30", 12, 30}, Case{1, "09", 9, 0}, Case{kSelectAll, "07:00", 7, 0},
                       Case{kSelectAll, "0730", 7, 30}, Case{kSelectAll, "9:05", 9, 5}}) {
    EditOnceLineByTyping("TimePic", "12:00", c.at, c.typed);
    ClkLine& l = ctx.state.ClkLines[2];
    EXPECT_EQ(l.Hour * 100 + l.Minute, c.hour * 100 + c.minute) << c.typed << " after a click at " << c.at;
    l.Hour = 12;
    l.Minute = 0;
  }
}

// A whole date typed left to right is taken as typed, wherever the click landed: 05-05-2027
// typed over 17-12-2026 passes 05-05-2026, which lies before the picker's first day (30 weeks
// back); a day or month of one digit ends at its separator. A part typed alone changes that part,
// and the separator after a day the box completed goes on to the month, not past it.
TEST_F(ClockEditor, ADateTypedLeftToRightIsTakenAsTyped) {
  struct Case {
    int at;  // character of "17-12-2026" clicked, or kSelectAll
    const char* typed;
    const char* date;
  };
  for (const Case c : {Case{0, "05052027", "2027-05-05"}, Case{1, "05-05-2027", "2027-05-05"},
                       Case{4, "05052027", "2027-05-05"}, Case{8, "31012027", "2027-01-31"},
                       Case{kSelectAll, "05052027", "2027-05-05"}, Case{kSelectAll, "05.05.2027", "2027-05-05"},
                       Case{0, "1-2-2027", "2027-02-01"}, Case{0, "5.5.2027", "2027-05-05"},
                       Case{0, "05-11", "2026-11-05"}, Case{0, "05", "2026-12-05"}, Case{4, "09", "2026-09-17"},
                       // A year of two digits is the one nearest to now.
                       Case{0, "050527", "2027-05-05"}, Case{kSelectAll, "05.05.27", "2027-05-05"},
                       Case{kSelectAll, "5-6-27", "2027-06-05"}}) {
    EditOnceLineByTyping("DatePic", "17-12-2026", c.at, c.typed);
    ClkLine& l = ctx.state.ClkLines[2];
    EXPECT_EQ(clocktest::Str(ClkDate(l, kNow)).substr(0, 10), c.date) << c.typed << " after a click at " << c.at;
    SetClkDate(l, At(2026, 12, 17));
    w->SetWeekOffset(0);  // the edit showed the line's week
  }
}

// Typing into the editor's date and time boxes as a user types, after a click on a part, each
// typing ended by Tab, checked for what the box then shows and says.
class ClockEditorTyping : public ClockEditor {
 protected:
  void SetUp() override {
    ClockEditor::SetUp();
    ui.AnswerAllWithDefault();
  }
  // What the box shows and the word it says (empty: none) once the text `typed` ended.
  using Outcome = std::pair<QString, std::string>;
  static constexpr const char* kDateFormat = "dd-MM-yyyy";
  const QDate first{2026, 5, 20}, last{2027, 9, 22};  // 30 weeks before kNow, 40 weeks after
  // On a date box of `line`, where `typed` would make `meant`.
  Outcome DateAfter(const QDate& meant, const QString& typed, const QDate& line) const {
    const std::string stays = ": the date stays " + line.toString(kDateFormat).toStdString() + ".";
    if (meant.isValid() && meant >= first && meant <= last) return {meant.toString(kDateFormat), ""};
    return {line.toString(kDateFormat), meant.isValid() ? "The date " + typed.toStdString() +
                                                              " lies outside the dates this box offers, "
                                                              "20-05-2026 to 22-09-2027" +
                                                              stays
                                                        : "There is no date " + typed.toStdString() + stays};
  }
  // On a time box of 12:00.
  static Outcome TimeAfter(const QTime& meant, const QString& typed) {
    if (meant.isValid()) return {meant.toString("HH:mm"), ""};
    return {"12:00", "There is no time " + typed.toStdString() + ": the time stays 12:00."};
  }
  // `keys` typed into `box` after a click on its character `at`, and Tab.
  void Type(platform::DateTimeBox& box, int at, const QString& keys, const Outcome& expected) {
    const size_t said = ui.boxes.size();
    ClickAndType(box, at, keys);
    testsupport::PressKey(box, Qt::Key_Tab);
    const std::string what = box.objectName().toStdString() + " " + keys.toStdString() + " at " + std::to_string(at);
    EXPECT_EQ(box.text(), expected.first) << what;
    std::vector<std::string> words;
    for (size_t k = said; k < ui.boxes.size(); ++k) words.push_back(ui.boxes[k].text);
    EXPECT_EQ(words, expected.second.empty() ? std::vector<std::string>{} : std::vector{expected.second}) << what;
  }
  // The editor of the once line moved to noon on `line` (a line in the past too, which no week
  // draws), with `typing` in its date and time boxes, closed by Cancel.
  void Edit(const QDate& line, const std::function<void(platform::DateTimeBox&, platform::DateTimeBox&)>& typing) {
    SetClkDate(ctx.state.ClkLines[2], At(line.year(), line.month(), line.day(), 12, 0));
    step = [&](FrmClkEdit& d) {
      typing(*Child<platform::DateTimeBox>(d, "DatePic"), *Child<platform::DateTimeBox>(d, "TimePic"));
      Child<QPushButton>(d, "CmdCancel")->click();
    };
    RunClkEditor(ctx, 3, editors::action::Edit, w.get(), {});
  }
  // Lines across the box's range: its first and last day and three between.
  std::vector<QDate> Across() const {
    return {first, QDate(2026, 8, 31), QDate(2026, 12, 18), QDate(2027, 2, 15), last};
  }
  static QString TwoDigits(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }
};

// Every number 00..99 typed into the day, the month and the year after a click on it, on once
// lines on the 1st, 15th and last day of every month the date box offers: each reads as typed (a
// year of two digits as the one nearest to now), or is refused with the box as it was and a word
// quoting what was typed. Qt's box had split two digits that no day has into the day and the month
// ("99" as 09-09, "46" on 01-06-2026 as 04-06-2026, "32" on 15-02-2027 as 03-02-2027) and OK stored
// that without a word, and refused a year of two digits as lying outside its dates.
TEST_F(ClockEditorTyping, EveryNumberTypedIntoAPartOfTheDateReadsAsTypedOrIsRefused) {
  for (QDate month(2026, 5, 1); month <= last; month = month.addMonths(1)) {
    for (int day : {1, 15, month.daysInMonth()}) {
      const QDate line(month.year(), month.month(), day);
      if (line < first || line > last) continue;
      Edit(line, [&](platform::DateTimeBox& date, platform::DateTimeBox&) {
        const QString shown = line.toString(kDateFormat);
        for (int n = 0; n < 100; ++n) {
          const QString nn = TwoDigits(n);
          const int year = 2000 + n > 2026 + 49 ? 1900 + n : 2000 + n;
          struct Part {
            int at;
            QDate meant;
            QString typed;
          };
          for (const Part& p : {Part{0, QDate(line.year(), line.month(), n), nn + shown.mid(2)},
                                Part{3, QDate(line.year(), n, line.day()), shown.left(3) + nn + shown.mid(5)},
                                Part{6, QDate(year, line.month(), line.day()), shown.left(6) + nn}}) {
            date.SetDate(line);
            Type(date, p.at, nn, DateAfter(p.meant, p.typed, line));
          }
        }
      });
    }
  }
}

// Every number 00..99 typed into the hour and the minute after a click on it, on lines across the
// date box's range: each reads as typed, or is refused with the box as it was and a word quoting
// what was typed. Qt's box had split two digits that no hour has into the hour and the minute
// ("35" as 03:05, "30" as 03:00, "99" as 09:09) and OK stored that without a word.
TEST_F(ClockEditorTyping, EveryNumberTypedIntoAPartOfTheTimeReadsAsTypedOrIsRefused) {
  for (const QDate& line : Across())
    Edit(line, [&](platform::DateTimeBox&, platform::DateTimeBox& time) {
      for (int n = 0; n < 100; ++n) {
        const QString nn = TwoDigits(n);
        time.SetTime(QTime(12, 0));
        Type(time, 0, nn, TimeAfter(QTime(n, 0), nn + ":00"));
        time.SetTime(QTime(12, 0));
        Type(time, 3, nn, TimeAfter(QTime(12, n), "12:" + nn));
      }
    });
}

// A day of one or two digits, each separator of a date ("-", "." or "/"), and a month, typed after
// a click on the day; an hour, each separator of a time (":" or "."), and a minute, after a click
// on the hour; on lines across the range: the separator ends the part, and each reads as typed or
// is refused with the box as it was and a word quoting what was typed. Qt's box had forgotten a
// separator after a part of one digit: "1.6" showed 6-12-2026 and OK stored it, "1.30" showed
// "301:0".
TEST_F(ClockEditorTyping, APartEndsAtEachOfItsSeparators) {
  for (const QDate& line : Across())
    Edit(line, [&](platform::DateTimeBox& date, platform::DateTimeBox& time) {
      const QString year = line.toString("yyyy");
      for (int day : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 28, 29, 30, 31})
        for (QChar separator : QString("-./"))
          for (int month = 1; month <= 12; ++month) {
            date.SetDate(line);
            const QString d = QString::number(day), m = QString::number(month);
            Type(date, 0, d + separator + m, DateAfter(QDate(line.year(), month, day), d + "-" + m + "-" + year, line));
          }
      for (int hour = 0; hour < 24; ++hour)
        for (QChar separator : QString(":."))
          for (const QString minute : {"0", "5", "30", "59", "60"}) {
            time.SetTime(QTime(12, 0));
            const QString h = QString::number(hour);
            Type(time, 0, h + separator + minute, TimeAfter(QTime(hour, minute.toInt()), h + ":" + minute));
          }
    });
}

// What a refusal names is what was typed, and a date typed in the order of the user's country
// with its year first is read so. The box had named a date or time nobody typed: "20-27-05" for
// "2027.05.05" typed after a click on the day, "20-01-3" for a month 13, "03-27-2027" for
// "1.3.27", "7" for "7.30" typed over the whole time, "158-03-2027" for a 5 typed after a click
// on the day and Right.
TEST_F(ClockEditor, ARefusalNamesWhatWasTyped) {
  struct Case {
    const char* box;
    Moment line;  // the once line's date, noon
    int at;       // character clicked, or kSelectAll
    std::vector<int> keys;
    const char* typed;
    const char* stored;
    std::string says;  // empty: no box
  };
  const Moment december18 = At(2026, 12, 18, 12, 0), september20 = At(2027, 9, 20, 12, 0);
  for (const Case& c :
       {Case{"DatePic", december18, 0, {}, "2027.05.05", "2027-05-05 12:00:00", ""},
        Case{"DatePic",
             december18,
             0,
             {},
             "2028.05.05",
             "2026-12-18 12:00:00",
             "The date 2028.05.05 lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays "
             "18-12-2026."},
        Case{"DatePic",
             september20,
             3,
             {},
             "13",
             "2027-09-20 12:00:00",
             "There is no date 20-13-2027: the date stays 20-09-2027."},
        Case{"DatePic", december18, 0, {}, "1.3.27", "2027-03-01 12:00:00", ""},
        Case{"DatePic",
             december18,
             0,
             {},
             "31.3.28",
             "2026-12-18 12:00:00",
             "The date 31-3-28 lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays "
             "18-12-2026."},
        Case{"DatePic",
             At(2027, 3, 15, 12, 0),
             0,
             {Qt::Key_Right},
             "5",
             "2027-03-15 12:00:00",
             "There is no date 15-503-2027: the date stays 15-03-2027."},
        Case{"TimePic", december18, kSelectAll, {}, "7.30", "2026-12-18 07:30:00", ""},
        Case{"TimePic",
             december18,
             kSelectAll,
             {},
             "7.75",
             "2026-12-18 12:00:00",
             "There is no time 7.75: the time stays 12:00."},
        // A "%2" typed is no place for the date that stays.
        Case{"DatePic",
             december18,
             0,
             {},
             "%2",
             "2026-12-18 12:00:00",
             "There is no date %2-12-2026: the date stays 18-12-2026."}}) {
    const std::string what = std::string(c.box) + " " + c.typed + " at " + std::to_string(c.at);
    const auto type = [&](FrmClkEdit& d) {
      ClickPressAndType(*Child<platform::DateTimeBox>(d, c.box), c.at, c.keys, c.typed);
    };
    EXPECT_EQ(EditOnceLineOn(c.line, type, c.says), c.stored) << what;
  }
}

// A refusal quotes what was typed with every letter of it, also those the code page of the
// project lacks: an Arabic-Indic or full-width digit, the full stop of a Chinese input method, a
// minus sign. The box had put "?" for each ("There is no date ??-12-2026"), so the word did not
// say what it had found.
TEST_F(ClockEditor, ARefusalQuotesWhatWasTypedWithLettersTheCodePageLacks) {
  struct Case {
    int32_t language;
    platform::CodePage page;
    const char* box;
    int at;  // character clicked, or kSelectAll
    const char* typed;
    const char* says;
  };
  ui.AnswerAllWithDefault();
  for (const Case& c :
       {Case{model::lang::English, platform::CodePage::Cp1252, "DatePic", 0, "١٧",
             "There is no date ١٧-12-2026: the date stays 17-12-2026."},
        Case{model::lang::English, platform::CodePage::Cp1252, "DatePic", kSelectAll, "1。6。2027",
             "There is no date 1。6。2027: the date stays 17-12-2026."},
        Case{model::lang::English, platform::CodePage::Cp1252, "DatePic", kSelectAll, "5−6−2027",
             "There is no date 5−6−2027: the date stays 17-12-2026."},
        Case{model::lang::English, platform::CodePage::Cp1252, "TimePic", kSelectAll, "０７:３０",
             "There is no time ０７:３０: the time stays 12:00."},
        Case{model::lang::Hungarian, platform::CodePage::Cp1250, "DatePic", 0, "٠٥",
             "A megadott dátum (٠٥-12-2026) nem létezik: a dátum 17-12-2026 marad."},
        Case{model::lang::German, platform::CodePage::Cp1252, "DatePic", 6, "2028",
             "Das Datum 17-12-2028 liegt außerhalb der Daten, die dieses Feld anbietet, 20-05-2026 bis 22-09-2027: das "
             "Datum bleibt 17-12-2026."}}) {
    ctx.env.prj.Options.LanguageBase = c.language;
    ctx.env.codePage = c.page;
    ui.boxes.clear();
    const auto type = [&](FrmClkEdit& d) {
      ClickAndType(*Child<platform::DateTimeBox>(d, c.box), c.at, QString::fromUtf8(c.typed));
    };
    EXPECT_EQ(EditOnceLineOn(At(2026, 12, 17, 12, 0), type, ""), "2026-12-17 12:00:00") << c.typed;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.typed;
    EXPECT_EQ(Said(ui.boxes[0]), c.says) << c.typed;
  }
}

// The calendar beside the date box (its button, Alt+Down or F4) offers the box's dates, from the
// one it shows; a day picked there is taken whole, in place of what was typed before it opened.
TEST_F(ClockEditor, ADayPickedInTheCalendarIsTakenWhole) {
  struct Case {
    std::function<void(platform::DateTimeBox&)> open;
    const char* typed;  // before the calendar opens
  };
  const auto button = [](platform::DateTimeBox& box) { box.actions().value(0)->trigger(); };
  const auto altDown = [](platform::DateTimeBox& box) {
    testsupport::PressKey(box, Qt::Key_Down, {}, Qt::AltModifier);
  };
  const auto f4 = [](platform::DateTimeBox& box) { testsupport::PressKey(box, Qt::Key_F4); };
  for (const Case& c : {Case{button, ""}, Case{altDown, "99"}, Case{f4, "3102"}}) {
    const auto pick = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, "DatePic");
      ClickAndType(*box, 0, c.typed);
      c.open(*box);
      auto* calendar = box->findChild<QCalendarWidget*>(platform::DateTimeBox::kCalendar);
      ASSERT_NE(calendar, nullptr) << c.typed;
      EXPECT_TRUE(calendar->isVisible());
      EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 17));
      EXPECT_EQ(calendar->minimumDate(), QDate(2026, 5, 20));
      EXPECT_EQ(calendar->maximumDate(), QDate(2027, 9, 22));
      testsupport::SaveShot(*calendar, "FrmClkEditCalendar.png");
      calendar->setSelectedDate(QDate(2027, 1, 5));
      testsupport::PressKey(*calendar->findChild<QAbstractItemView*>(), Qt::Key_Return);
      EXPECT_FALSE(calendar->isVisible());
      EXPECT_EQ(box->text(), "05-01-2027");
    };
    EXPECT_EQ(EditOnceLineOn(At(2026, 12, 17, 12, 0), pick, ""), "2027-01-05 12:00:00") << c.typed;
  }
}

// A date or time typed that the box cannot take (no such day or hour, or a date outside the
// box's 30 weeks back to 40 weeks ahead) leaves what the box showed and says why, quoting what
// was typed, once the typing ends (here by OK); OK stores what the box shows, never a date
// pieced together from the parts typed. A paste as well.
TEST_F(ClockEditor, AWholeDateOrTimeTheBoxCannotTakeLeavesItAsItWas) {
  struct Case {
    const char* box;
    int at;  // character clicked, or kSelectAll
    const char* typed;
    std::string says;
    bool paste = false;
  };
  const auto outside = [](const char* date) {
    return std::string("The date ") + date +
           " lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays 17-12-2026.";
  };
  for (const Case& c :
       {Case{"DatePic", 0, "29022028", outside("29-02-2028")},
        Case{"DatePic", 0, "31-02-2027", "There is no date 31-02-2027: the date stays 17-12-2026."},
        Case{"DatePic", 0, "29-2-2028", outside("29-2-2028")}, Case{"DatePic", 8, "2028", outside("17-12-2028")},
        Case{"DatePic", 4, "02", outside("17-02-2026")}, Case{"DatePic", 0, "0505", outside("05-05-2026")},
        // A year of two digits is named as typed, not as the year the box showed.
        Case{"DatePic", 6, "27", outside("17-12-27")},
        Case{"DatePic", kSelectAll, "29-02-2028", outside("29-02-2028"), true},
        Case{"TimePic", 0, "2561", "There is no time 25:61: the time stays 12:00."},
        Case{"TimePic", 0, "9:75", "There is no time 9:75: the time stays 12:00."},
        Case{"TimePic", 0, "25", "There is no time 25:00: the time stays 12:00."},
        Case{"TimePic", 3, "61", "There is no time 12:61: the time stays 12:00."}}) {
    const bool date = std::string(c.box) == "DatePic";
    ui.Expect(c.says);
    SelectOnceLine();
    step = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      ClickAndType(*box, c.at, c.paste ? "" : c.typed);
      if (c.paste) testsupport::PasteKeys(*box, c.typed);
      Child<QPushButton>(d, "CmdOK")->click();
      EXPECT_EQ(box->text().toStdString(), date ? "17-12-2026" : "12:00") << c.typed;
    };
    const ClkLine before = ctx.state.ClkLines[2];
    Child<QPushButton>(*w, "CmdEdit")->click();
    ui.VerifyDone();
    EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), "2026-12-17 12:00:00") << c.typed;
    ctx.state.ClkLines[2] = before;
    w->SetWeekOffset(0);  // the edit showed the line's week
  }
}

// A click on OK that ends a typing the box refuses brings up the word and does nothing more: the
// editor stays open with the box as it was, and one Escape closes it. The user's release went to
// the word, which was up by then, so Qt held OK down, and the first Escape only let it go.
TEST_F(ClockEditor, OneEscapeClosesTheEditorAfterARefusalThatOkBroughtUp) {
  bool released = false;  // the release of the click, which the word took while it was up
  ui.Expect("There is no date 31-02-2027: the date stays 15-02-2027.", Answer::OK, [&] { released = true; });
  bool open = false;
  const auto type = [&](FrmClkEdit& d) {
    ClickAndType(*Child<platform::DateTimeBox>(d, "DatePic"), 0, "31");
    auto* ok = Child<QPushButton>(d, "CmdOK");
    const QPointF at = QRectF(ok->rect()).center(), global = ok->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&press);  // as the window system's: Qt gives OK the focus first
    QApplication::instance()->notify(ok, &press);
    if (!released) {
      QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QSpontaneKeyEvent::setSpontaneous(&release);
      QApplication::instance()->notify(ok, &release);
    }
    open = d.isVisible();
    EXPECT_EQ(Child<platform::DateTimeBox>(d, "DatePic")->text(), "15-02-2027");
    KeyToFocus(Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  };
  const Moment february15 = At(2027, 2, 15, 12, 0);
  SelectOnceLineOn(february15);
  step = type;
  Child<QPushButton>(*w, "CmdEdit")->click();
  ui.VerifyDone();
  EXPECT_TRUE(released);
  EXPECT_TRUE(open);
  EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), "2027-02-15 12:00:00");
}

// What is typed into a date or time box is read when the focus goes to another control or OK
// runs, not when another window comes up meanwhile: the typing goes on when the editor is back,
// and nothing is said while the user is away. Escape or the title bar's close ends it unread,
// without a word. The box had read the "2" of a day typed "25" as another window came up, so the
// "5" made "02-02-20275" and the box stayed 02-02-2027; and it had said "There is no date
// 31-02-2027" after Escape had closed the editor.
TEST_F(ClockEditor, ATypingIsReadWhenTheFocusGoesToAnotherControlNotWhenTheEditorLosesTheKeys) {
  const auto ok = [](FrmClkEdit& d) { Child<QPushButton>(d, "CmdOK")->click(); };
  const auto tabAndOk = [](FrmClkEdit& d) {
    KeyToFocus(Qt::Key_Tab);
    Child<QPushButton>(d, "CmdOK")->click();
  };
  const auto escape = [](FrmClkEdit&) { KeyToFocus(Qt::Key_Escape); };
  const auto close = [](FrmClkEdit& d) { d.close(); };
  struct Case {
    const char* box;
    const char* typed;  // after a click on the first part
    bool away;          // another window comes up, and the editor is back
    const char* more;   // typed then
    std::function<void(FrmClkEdit&)> end;
    const char* stored;
    std::string says;  // empty: no box
  };
  const char* unchanged = "2027-02-15 12:00:00";
  for (const Case& c :
       {Case{"DatePic", "2", true, "5", ok, "2027-02-25 12:00:00", ""},
        Case{"DatePic", "2", true, "5", tabAndOk, "2027-02-25 12:00:00", ""},
        Case{"TimePic", "1", true, "7", ok, "2027-02-15 17:00:00", ""},
        Case{"DatePic", "3", true, "1", ok, unchanged, "There is no date 31-02-2027: the date stays 15-02-2027."},
        Case{"DatePic", "31", true, "", escape, unchanged, ""}, Case{"DatePic", "31", false, "", escape, unchanged, ""},
        Case{"TimePic", "25", false, "", close, unchanged, ""}}) {
    const std::string what = std::string(c.box) + " " + c.typed + (c.away ? ", away, " : ", ") + c.more;
    const ClkLine before = ctx.state.ClkLines[2];
    SelectOnceLineOn(At(2027, 2, 15, 12, 0));
    bool closed = false;
    step = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      ClickAndType(*box, 0, c.typed);
      if (c.away) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_TRUE(ui.boxes.empty()) << what << ": said while away";
        QApplication::setActiveWindow(&d);
      }
      ASSERT_EQ(QApplication::focusWidget(), box) << what;
      testsupport::TypeKeys(*box, c.more);
      if (!c.says.empty()) ui.Expect(c.says);
      c.end(d);
      closed = !d.isVisible();
    };
    Child<QPushButton>(*w, "CmdEdit")->click();
    ui.VerifyDone();
    EXPECT_TRUE(closed) << what;
    EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), c.stored) << what;
    ctx.state.ClkLines[2] = before;
    ui.boxes.clear();
    w->SetWeekOffset(0);
  }
}

// The mouse wheel turned over a date or time box changes nothing in it: what was typed stays as
// typed until the typing ends, and what the box holds has no steps to turn. The box had stepped
// the date it put back after a refusal, and OK stored a day the refusal had not named.
TEST_F(ClockEditor, TheWheelOverADateOrTimeBoxChangesNothing) {
  struct Case {
    const char* box;
    int at;  // character clicked, or kSelectAll
    const char* typed;
    const char* shows;
    std::string says;  // empty: no box
  };
  for (const Case& c :
       {Case{"DatePic", kSelectAll, "3102", "3102", "There is no date 3102: the date stays 15-02-2027."},
        Case{"DatePic", 0, "31", "31-02-2027", "There is no date 31-02-2027: the date stays 15-02-2027."},
        Case{"TimePic", 0, "25", "25:00", "There is no time 25:00: the time stays 12:00."},
        Case{"DatePic", 0, "", "15-02-2027", ""}, Case{"TimePic", 3, "", "12:00", ""}}) {
    const auto type = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      ClickAndType(*box, c.at, c.typed);
      testsupport::TurnWheel(*box, box->rect().center(), 1);
      testsupport::TurnWheel(*box, box->rect().center(), -2);
      EXPECT_EQ(box->text().toStdString(), c.shows) << c.typed;
    };
    EXPECT_EQ(EditOnceLineOn(At(2027, 2, 15, 12, 0), type, c.says), "2027-02-15 12:00:00") << c.box << " " << c.typed;
  }
}

// A part typed alone is taken as typed or refused, never made another date: Qt would take 29
// February of a year without one as the 28th, 31 April as the 30th, and after a 3 in February's
// day, where no second digit makes a day of February, put the 1 of a 31 into the month (3
// January). A part typed as the box showed it stays, without a word.
TEST_F(ClockEditor, APartTypedAloneIsTakenAsTypedOrRefused) {
  struct Case {
    Moment line;  // the once line's date, noon
    int at;       // character clicked
    const char* typed;
    const char* stored;
    std::string says;  // empty: no box
  };
  const Moment february15 = At(2027, 2, 15, 12, 0), april15 = At(2027, 4, 15, 12, 0), february4 = At(2027, 2, 4, 12, 0);
  for (const Case& c :
       {Case{february15, 0, "29", "2027-02-15 12:00:00", "There is no date 29-02-2027: the date stays 15-02-2027."},
        Case{february15, 0, "31", "2027-02-15 12:00:00", "There is no date 31-02-2027: the date stays 15-02-2027."},
        Case{february15, 0, "30", "2027-02-15 12:00:00", "There is no date 30-02-2027: the date stays 15-02-2027."},
        Case{april15, 0, "31", "2027-04-15 12:00:00", "There is no date 31-04-2027: the date stays 15-04-2027."},
        Case{february15, 0, "28", "2027-02-28 12:00:00", ""}, Case{february15, 0, "3", "2027-02-03 12:00:00", ""},
        Case{april15, 0, "30", "2027-04-30 12:00:00", ""}, Case{february4, 0, "4", "2027-02-04 12:00:00", ""},
        Case{february4, 3, "2", "2027-02-04 12:00:00", ""}, Case{february4, 0, "4-3", "2027-03-04 12:00:00", ""},
        // The range refuses the 0 already: the date is named as typed, not as "00-05-2026".
        Case{At(2026, 5, 25, 12, 0), 0, "05", "2026-05-25 12:00:00",
             "The date 05-05-2026 lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays "
             "25-05-2026."},
        // A part the range refuses on the way to a date it offers is taken with the parts typed
        // after it: the box had said 15-10-2026 and 30-08-2027 lay outside its dates.
        Case{At(2027, 9, 15, 12, 0), 3, "102026", "2026-10-15 12:00:00", ""},
        Case{At(2027, 9, 15, 12, 0), 0, "30-8", "2027-08-30 12:00:00", ""}}) {
    const std::string what = clocktest::Str(c.line) + " with " + c.typed + " typed at " + std::to_string(c.at);
    const auto type = [&](FrmClkEdit& d) { ClickAndType(*Child<platform::DateTimeBox>(d, "DatePic"), c.at, c.typed); };
    EXPECT_EQ(EditOnceLineOn(c.line, type, c.says), c.stored) << what;
  }
}

// The box offers whole days, 30 weeks back to 40 weeks ahead: a part typed that makes the first
// or the last of them is taken whatever the time of day of the line and of now, as a whole date
// is. The range had ended at now's time of day, so Qt refused the digit and the box said the date
// lay outside a range that began or ended on it.
TEST_F(ClockEditor, APartTypedOnTheRangesFirstOrLastDayIsTaken) {
  struct Case {
    Moment now, line;  // the line's date, at its noon
    int at;            // character clicked
    const char* typed;
    const char* stored;
  };
  const Moment afternoon = kNow, morning = At(2026, 12, 16, 8, 0);  // first day 20-05-2026, last 22-09-2027
  for (const Case& c : {Case{afternoon, At(2026, 12, 20, 12, 0), 3, "05", "2026-05-20 12:00:00"},
                        Case{afternoon, At(2027, 5, 20, 12, 0), 8, "2026", "2026-05-20 12:00:00"},
                        Case{morning, At(2027, 9, 15, 12, 0), 0, "22", "2027-09-22 12:00:00"},
                        Case{morning, At(2027, 1, 22, 12, 0), 3, "09", "2027-09-22 12:00:00"},
                        Case{morning, At(2026, 9, 22, 12, 0), 8, "2027", "2027-09-22 12:00:00"}}) {
    const std::string what = clocktest::Str(c.line) + " with " + c.typed + " typed at " + std::to_string(c.at);
    clock.Set(c.now);
    const auto type = [&](FrmClkEdit& d) { ClickAndType(*Child<platform::DateTimeBox>(d, "DatePic"), c.at, c.typed); };
    EXPECT_EQ(EditOnceLineOn(c.line, type, ""), c.stored) << what;
  }
}

// A date or time pasted goes in as typed, without the spaces or line end a copy brings along, also
// around a part pasted alone; a whole one is taken wherever the cursor stands. One the box cannot
// take leaves it as it was and says why, quoting the paste as it came. By the keys or by Paste in
// the box's menu alike: Qt's own would make 30 April of a 31 April, and of 31 January with the
// month 04 pasted.
TEST_F(ClockEditor, AWholeDateOrTimePastedIsTakenAsTyped) {
  struct Case {
    const char* box;
    int at;  // character clicked, or kSelectAll
    const char* pasted;
    const char* stored;
    std::string says;  // empty: no box
    bool menu = false;
    Moment line = At(2026, 12, 17, 12, 0);  // the date of the once line, noon
  };
  const std::string unchanged = "2026-12-17 12:00:00";
  const Moment january31 = At(2027, 1, 31, 12, 0);
  for (const Case& c :
       {Case{"DatePic", kSelectAll, "05.05.2027", "2027-05-05 12:00:00", ""},
        Case{"DatePic", kSelectAll, "5/5/2027", "2027-05-05 12:00:00", ""},
        Case{"DatePic", kSelectAll, "05-05-2027\n", "2027-05-05 12:00:00", ""},
        Case{"DatePic", 4, " 31012027 ", "2027-01-31 12:00:00", ""},
        Case{"DatePic", 0, "05 ", "2026-12-05 12:00:00", ""},
        Case{"DatePic", kSelectAll, "29.02.2028\n", unchanged.c_str(),
             "The date 29.02.2028 lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays "
             "17-12-2026."},
        Case{"DatePic", kSelectAll, "31/04/2027", unchanged.c_str(),
             "There is no date 31/04/2027: the date stays 17-12-2026."},
        Case{"TimePic", kSelectAll, "07:30\n", "2026-12-17 07:30:00", ""},
        Case{"TimePic", 1, "0745", "2026-12-17 07:45:00", ""},
        Case{"TimePic", kSelectAll, " 24:00", unchanged.c_str(), "There is no time 24:00: the time stays 12:00."},
        // Nothing to read: the box stays, without a word.
        Case{"DatePic", kSelectAll, "   ", unchanged.c_str(), ""}, Case{"DatePic", 0, "\n", unchanged.c_str(), ""},
        Case{"TimePic", kSelectAll, "\t\n", unchanged.c_str(), ""},
        Case{"DatePic", kSelectAll, "31-04-2027", unchanged.c_str(),
             "There is no date 31-04-2027: the date stays 17-12-2026.", true},
        Case{"DatePic", 0, "05.05.2027", "2027-05-05 12:00:00", "", true},
        Case{"TimePic", 3, "2561", unchanged.c_str(), "There is no time 2561: the time stays 12:00.", true},
        Case{"DatePic", 0, "05", "2026-12-05 12:00:00", "", true},
        Case{"DatePic", 3, "04", "2027-01-31 12:00:00", "There is no date 31-04-2027: the date stays 31-01-2027.",
             false, january31},
        Case{"DatePic", 3, "2", "2027-01-31 12:00:00", "There is no date 31-2-2027: the date stays 31-01-2027.", true,
             january31},
        Case{"DatePic", 3, "3", "2027-03-31 12:00:00", "", false, january31}}) {
    if (!c.says.empty()) ui.Expect(c.says);
    const ClkLine before = ctx.state.ClkLines[2];
    SelectOnceLineOn(c.line);
    step = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      ClickAndType(*box, c.at, "");
      if (!c.menu) {
        testsupport::PasteKeys(*box, c.pasted);
      } else {
        QGuiApplication::clipboard()->setText(c.pasted);
        QTimer::singleShot(0, [] {  // in the menu's own loop, once it shows: Paste, by the keys
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          ASSERT_NE(menu, nullptr);
          for (QAction* a : menu->actions())
            if (a->text().startsWith("&Paste")) menu->setActiveAction(a);
          ASSERT_NE(menu->activeAction(), nullptr);
          testsupport::PressKey(*menu, Qt::Key_Return);
        });
        auto* edit = box;
        const QPoint at = edit->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &e);
      }
      Child<QPushButton>(d, "CmdOK")->click();
    };
    Child<QPushButton>(*w, "CmdEdit")->click();
    ui.VerifyDone();
    EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), c.stored) << c.pasted;
    ctx.state.ClkLines[2] = before;
    w->SetWeekOffset(0);  // the edit showed the line's week
  }
}

// What is typed over a selection (Ctrl+A, or a drag over several parts) replaces it, as in any
// text box, and the box reads the text so made: it takes a date or time it offers; otherwise it
// stays as it was and the refusal quotes the text as typed, never a part nobody typed. The box had
// put a digit typed over the whole date into its year ("15-06-1"), made 17-00-2026 of "0505"
// typed over "17-12", and said "There is no time 7" of "7.30".
TEST_F(ClockEditor, WhatIsTypedOverASelectionReplacesIt) {
  struct Case {
    const char* box;
    int from, to;  // the characters selected by a drag; from kSelectAll: by Ctrl+A
    const char* typed;
    const char* shows;  // the text the box shows as the last key is typed
    const char* stored;
    std::string says;  // empty: no box
  };
  const std::string unchanged = "2027-06-15 12:00:00";
  const auto outside = [](const std::string& date) {
    return "The date " + date +
           " lies outside the dates this box offers, 20-05-2026 to 22-09-2027: the date stays 15-06-2027.";
  };
  const std::string noDate = "There is no date ", dateStays = ": the date stays 15-06-2027.";
  const std::string noTime = "There is no time ", timeStays = ": the time stays 12:00.";
  for (const Case& c : {
           Case{"DatePic", kSelectAll, 0, "1", "1", unchanged.c_str(), noDate + "1" + dateStays},
           Case{"DatePic", kSelectAll, 0, "0505", "0505", unchanged.c_str(), noDate + "0505" + dateStays},
           Case{"DatePic", kSelectAll, 0, "050527", "050527", "2027-05-05 12:00:00", ""},
           Case{"DatePic", kSelectAll, 0, "05052027", "05052027", "2027-05-05 12:00:00", ""},
           Case{"DatePic", kSelectAll, 0, "1-7-2027", "1-7-2027", "2027-07-01 12:00:00", ""},
           Case{"DatePic", kSelectAll, 0, "-", "-", unchanged.c_str(), noDate + "-" + dateStays},
           Case{"DatePic", 0, 5, "01-07", "01-07-2027", "2027-07-01 12:00:00", ""},
           Case{"DatePic", 0, 5, "0107", "0107-2027", unchanged.c_str(), noDate + "0107-2027" + dateStays},
           Case{"DatePic", 0, 5, "31-12", "31-12-2027", unchanged.c_str(), outside("31-12-2027")},
           Case{"DatePic", 0, 5, "31-02", "31-02-2027", unchanged.c_str(), noDate + "31-02-2027" + dateStays},
           Case{"DatePic", 0, 5, "05", "05-2027", unchanged.c_str(), noDate + "05-2027" + dateStays},
           Case{"DatePic", 3, 10, "07-2027", "15-07-2027", "2027-07-15 12:00:00", ""},
           Case{"DatePic", 3, 10, "07-26", "15-07-26", "2026-07-15 12:00:00", ""},
           Case{"DatePic", 3, 10, "07.2028", "15-07.2028", unchanged.c_str(), outside("15-07.2028")},
           Case{"TimePic", kSelectAll, 0, "7", "7", unchanged.c_str(), noTime + "7" + timeStays},
           Case{"TimePic", kSelectAll, 0, "075", "075", unchanged.c_str(), noTime + "075" + timeStays},
           Case{"TimePic", kSelectAll, 0, "2561", "2561", unchanged.c_str(), noTime + "2561" + timeStays},
           Case{"TimePic", kSelectAll, 0, "7.30", "7.30", "2027-06-15 07:30:00", ""},
           Case{"TimePic", 0, 5, "0745", "0745", "2027-06-15 07:45:00", ""},
           Case{"TimePic", 0, 5, "09", "09", unchanged.c_str(), noTime + "09" + timeStays},
       }) {
    const std::string what = std::string(c.box) + " " + c.typed + " over " + std::to_string(c.from) + ".." +
                             std::to_string(c.to);
    const auto type = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      if (c.from == kSelectAll) ClickAndType(*box, kSelectAll, c.typed);
      else DragAndType(*box, c.from, c.to, c.typed);
      EXPECT_EQ(box->text().toStdString(), c.shows) << what;
    };
    EXPECT_EQ(EditOnceLineOn(At(2027, 6, 15, 12, 0), type, c.says), c.stored) << what;
  }
}

// After Backspace, Delete or the arrows the digits typed go in at the cursor, as the box shows
// them: they are taken so, or refused naming the text they made. They had been checked as though
// they stood alone in the part, so a year mended to 2026 was refused as "15-06-6" lying outside
// the box's dates.
TEST_F(ClockEditor, DigitsTypedAfterBackspaceOrDeleteGoInAtTheCursor) {
  struct Case {
    const char* box;
    int at;  // character clicked
    std::vector<int> keys;
    const char* typed;
    const char* stored;
    std::string says;  // empty: no box
  };
  const std::string unchanged = "2027-06-15 12:00:00";
  const std::string dateStays = ": the date stays 15-06-2027.";
  for (const Case& c :
       {Case{"DatePic", 8, {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace}, "26", "2026-06-15 12:00:00", ""},
        Case{"DatePic", 8, {Qt::Key_End, Qt::Key_Backspace}, "6", "2026-06-15 12:00:00", ""},
        Case{"DatePic", 1, {Qt::Key_Home, Qt::Key_Delete}, "2", "2027-06-25 12:00:00", ""},
        Case{"DatePic",
             1,
             {Qt::Key_Right, Qt::Key_Backspace},
             "7",
             unchanged.c_str(),
             "There is no date 15706-2027" + dateStays},
        Case{"DatePic",
             8,
             {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace},
             "28",
             unchanged.c_str(),
             "The date 15-06-2028 lies outside the dates this box offers, 20-05-2026 to 22-09-2027" + dateStays},
        Case{"TimePic", 1, {Qt::Key_Home, Qt::Key_Delete}, "0", "2027-06-15 02:00:00", ""},
        // Two digits typed in the middle of what the part kept go in there one after the other.
        Case{"DatePic",
             8,
             {Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Backspace},
             "20",
             unchanged.c_str(),
             ""},
        Case{"DatePic",
             8,
             {Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Backspace},
             "21",
             unchanged.c_str(),
             "The date 15-06-2127 lies outside the dates this box offers, 20-05-2026 to 22-09-2027" + dateStays},
        Case{"TimePic",
             1,
             {Qt::Key_Home, Qt::Key_Delete, Qt::Key_Right},
             "5",
             unchanged.c_str(),
             "There is no time 25:00: the time stays 12:00."}}) {
    const std::string what = std::string(c.box) + " " + c.typed + " after keys at " + std::to_string(c.at);
    const auto type = [&](FrmClkEdit& d) {
      ClickPressAndType(*Child<platform::DateTimeBox>(d, c.box), c.at, c.keys, c.typed);
    };
    EXPECT_EQ(EditOnceLineOn(At(2027, 6, 15, 12, 0), type, c.says), c.stored) << what;
  }
}

// Ctrl+Z takes back what was typed into a date box, a step at a time as in any text box, a digit
// after Backspace too, and a whole date: the box had taken the digits typed as Ctrl+Z ended the
// typing, and kept a whole date.
TEST_F(ClockEditor, UndoTakesBackWhatWasTyped) {
  struct Case {
    int at;  // character of "15-02-2027" clicked
    std::vector<int> keys;
    const char* typed;
  };
  for (const Case& c : {Case{0, {}, "2"}, Case{1, {Qt::Key_Backspace}, "3"}, Case{0, {}, "3"}, Case{0, {}, "31"},
                        Case{8, {}, "20"}, Case{0, {}, "01032027"}, Case{kSelectAll, {}, "01.03.2027"}}) {
    const auto type = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, "DatePic");
      ClickPressAndType(*box, c.at, c.keys, c.typed);
      for (int k = 0; k < 10 && box->isUndoAvailable(); ++k)
        testsupport::PressKey(*box, Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
      EXPECT_EQ(box->text(), "15-02-2027") << c.typed;
    };
    EXPECT_EQ(EditOnceLineOn(At(2027, 2, 15, 12, 0), type, ""), "2027-02-15 12:00:00") << c.typed << " at " << c.at;
  }
}

// A paste the box cannot read is named in the box that refuses it as the user sees it: its letters
// in the box's own, its line ends and tabs as spaces, and no more of a long text than a date or
// time written out would take. The box had quoted the bytes of the paste in another code page
// ("dÃ©c.") and the whole of a long one, a line of thousands of characters.
TEST_F(ClockEditor, APasteTheBoxCannotReadIsQuotedAsTheUserSeesIt) {
  struct Case {
    const char* box;
    QString pasted;
    std::string says;
  };
  const std::string stays = ": the date stays 17-12-2026.";
  for (const Case& c : {Case{"DatePic", "17 déc. 2026", "There is no date 17 déc. 2026" + stays},
                        // The accent as a mark of its own after its letter, as some programs copy it.
                        Case{"DatePic",
                             QString::fromUtf8("17 de\xCC\x81"
                                               "c. 2026"),
                             "There is no date 17 déc. 2026" + stays},
                        Case{"DatePic", "17\t12\n2026 ", "There is no date 17 12 2026" + stays},
                        Case{"DatePic", QString(3000, '7'), "There is no date " + std::string(30, '7') + "..." + stays},
                        Case{"TimePic", "7 Uhr " + QString(400, 'x'),
                             "There is no time 7 Uhr " + std::string(24, 'x') + "...: the time stays 12:00."}}) {
    ui.Expect("");
    SelectOnceLine();
    step = [&](FrmClkEdit& d) {
      auto* box = Child<platform::DateTimeBox>(d, c.box);
      ClickAndType(*box, kSelectAll, "");
      testsupport::PasteKeys(*box, c.pasted);
      Child<QPushButton>(d, "CmdOK")->click();
    };
    Child<QPushButton>(*w, "CmdEdit")->click();
    ui.VerifyDone();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(Said(ui.boxes.back()), c.says) << c.pasted.left(40).toStdString();
    EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), "2026-12-17 12:00:00");
  }
}

TEST_F(ClockEditor, DailyTablesHideTheRepeatAndDateAndAreDatedTheSundayBefore) {
  SelectOnceLine();
  step = [&](FrmClkEdit& d) {
    Child<QRadioButton>(d, "OptTabel_2")->setChecked(true);
    for (const char* name : {"LblDate", "DatePic", "LblRepeat", "CboRepeat", "TxtRepeat", "UpdRepeat"})
      EXPECT_FALSE(Shown(d, name)) << name;
    EXPECT_TRUE(Shown(d, "TimePic"));
    Child<platform::DateTimeBox>(d, "DatePic")->SetDate(QDate(2027, 2, 3));
    Child<QPushButton>(d, "CmdOK")->click();
  };
  w->mmuEditProp_Click();
  EXPECT_EQ(clocktest::Str(ClkDate(ctx.state.ClkLines[2], kNow)), "2026-12-13 12:00:00");
}

TEST_F(ClockEditor, CancelFreesANewLineAndLeavesAnEditedOneAsItWas) {
  step = [&](FrmClkEdit& d) {
    Child<QLineEdit>(d, "TxtRepeat")->setText("5");
    Child<QRadioButton>(d, "OptTabel_4")->setChecked(true);
    Child<QPushButton>(d, "CmdCancel")->click();
  };
  ctx.state.ClkModified = false;
  w->mmuNieuw_Click(3);
  ClkLine fresh;
  SetNewLineDefaults(fresh, 3, kNow);
  fresh.ClkFnc.Fnc = 0;
  EXPECT_EQ(ctx.state.ClkLines[4], fresh);  // free, with the defaults
  EXPECT_FALSE(ctx.state.ClkModified) << "a line added and cancelled changes nothing";

  const ClkLine before = ctx.state.ClkLines[2];
  SelectOnceLine();
  w->mmuEditProp_Click();
  EXPECT_EQ(ctx.state.ClkLines[2], before);
  EXPECT_EQ(opened, 2);

  // Escape and the close box are Cancel: a new line goes again, an edited one stays as it was.
  ctx.state.ClkModified = false;
  const std::function<void(FrmClkEdit&)> closings[] = {[](FrmClkEdit& d) {
                                                         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape,
                                                                       Qt::NoModifier);
                                                         QApplication::sendEvent(&d, &esc);
                                                       },
                                                       [](FrmClkEdit& d) {
                                                         Child<QLineEdit>(d, "TxtRepeat")->setText("5");
                                                         d.close();
                                                       }};
  for (const auto& closing : closings) {
    step = closing;
    w->mmuNieuw_Click(0);
    EXPECT_FALSE(ctx.state.ClkLines[4].Used());
    EXPECT_FALSE(ctx.state.ClkModified);
    SelectOnceLine();
    w->mmuEditProp_Click();
    EXPECT_EQ(ctx.state.ClkLines[2], before);
    ctx.state.ClkModified = false;
  }
  EXPECT_EQ(opened, 6);
}

TEST_F(ClockEditor, TheRepeatCountStaysWithinOneToAHundred) {
  SelectOnceLine();
  step = [&](FrmClkEdit& d) {
    auto* txt = Child<QLineEdit>(d, "TxtRepeat");
    txt->setText("250");
    d.TxtRepeat_LostFocus();
    EXPECT_EQ(txt->text(), "100");
    d.UpdRepeat_Click(true);
    EXPECT_EQ(txt->text(), "100");
    txt->setText("0");
    d.UpdRepeat_Click(false);
    EXPECT_EQ(txt->text(), "1");
    Child<QComboBox>(d, "CboRepeat")->setCurrentIndex(kHours);
    txt->setText("12");  // typed, OK pressed with the box still focused
    Child<QPushButton>(d, "CmdOK")->click();
  };
  w->mmuEditProp_Click();
  EXPECT_EQ(ctx.state.ClkLines[2].RepeatUnit, kHours);
}

// A level or option that the row's lists do not offer (a received clock table holds such) is
// stored back as it was by an OK that changed nothing; a level picked replaces it.
TEST_F(ClockEditor, AnUnchangedOkKeepsLevelsAndOptionsTheListsDoNotOffer) {
  auto& dimmers = modeltest::PutOutputModule(ctx.env.prj, 1, model::otype::Dimmer, 0, "Dimmers");
  modeltest::PutChannel(dimmers, 0, "Hall");
  ClkLine& l = ctx.state.ClkLines[2];
  SelectOnceLine();
  for (const model::FncRef& stored :
       {model::FncRef{2, 0x35, 1, 100, 0}, model::FncRef{1, 0, 3, 77, 0}, model::FncRef{1, 9, 3, 255, 0}}) {
    l.ClkFnc = stored;
    step = [](FrmClkEdit& d) { Child<QPushButton>(d, "CmdOK")->click(); };
    w->mmuEditProp_Click();
    EXPECT_EQ(l.ClkFnc, stored) << stored.Fnc << " " << stored.Lvl;
  }
  step = [](FrmClkEdit& d) {
    auto* level = Child<QComboBox>(d, "CboLvl_0");
    level->setCurrentIndex(level->findData(0));
    Child<QPushButton>(d, "CmdOK")->click();
  };
  w->mmuEditProp_Click();
  EXPECT_EQ(l.ClkFnc, (model::FncRef{1, 9, 3, 0, 0}));
}

// A dialog destroyed while it is shown (its main window goes) with the focus in the repeat count
// runs no handler of it: the box loses the focus only after the dialog's own parts are gone.
TEST_F(ClockEditor, ADialogDestroyedWithTheFocusInTheRepeatCountRunsNoHandlerOfIt) {
  ctx.state.ClkLines[2].RepeatUnit = kDays;
  auto* d = new FrmClkEdit(ctx, 3, editors::action::Edit, w.get());
  ASSERT_TRUE(d->Load());
  d->show();
  d->activateWindow();
  QApplication::setActiveWindow(d);
  auto* count = Child<QLineEdit>(*d, "TxtRepeat");
  count->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), count);
  count->setText("7");
  const ClkLine before = ctx.state.ClkLines[2];
  delete d;
  EXPECT_EQ(ctx.state.ClkLines[2], before);
}

TEST_F(ClockEditor, NothingOpensWithoutASelectedLine) {
  RunClkEditor(ctx, 0, editors::action::Edit, w.get(), {});
  EXPECT_EQ(opened, 0);
}

TEST_F(ClockWindow, ReceiveAndTransmitGoToTheTransferAndAReceiveRepaintsTheWeek) {
  EXPECT_FALSE(Child<QAction>(*w, "Tlb_2")->isEnabled());  // no transfer: disabled
  EXPECT_FALSE(Child<QAction>(*w, "mmuComSend")->isEnabled());
  std::vector<bool> sends;
  w->SetTransfer([&](bool send) {
    sends.push_back(send);
    if (!send) ctx.state.ClkLines[2].ClkFnc.Fnc = 0;  // the unit holds no such line
  });
  ASSERT_TRUE(Child<QAction>(*w, "Tlb_2")->isEnabled());
  ASSERT_TRUE(Child<QAction>(*w, "mmuComGet")->isEnabled());
  Child<QAction>(*w, "Tlb_3")->trigger();
  EXPECT_TRUE(w->View().Klok[2].Visible);  // a send repaints nothing
  Child<QAction>(*w, "mmuComGet")->trigger();
  EXPECT_FALSE(w->View().Klok[2].Visible);
  EXPECT_EQ(sends, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ctx.state.ClkModified);
}

// Right-clicking the toolbar opens no menu that could hide it.
TEST_F(ClockWindow, TheToolbarOffersNoMenuToHideIt) {
  w->show();
  QApplication::processEvents();
  auto* bar = Child<QToolBar>(*w, "Tlb");
  ASSERT_TRUE(bar);
  const QPoint at = bar->rect().center();
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
  QApplication::sendEvent(bar, &e);
  QApplication::processEvents();
  EXPECT_FALSE(QApplication::activePopupWidget());
  for (QMenu* m : w->findChildren<QMenu*>()) EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  EXPECT_TRUE(bar->isVisible());
}

// Reading a project draws the whole week from it: the bands, and the days of the workday and
// weekend lines, from its workdays (any day byte but 0, as the options show it).
TEST_F(ClockWindow, ReadingAProjectDrawsTheWeekFromItsWorkdays) {
  ctx.state.ClkLines[4] = clocktest::Line(2, 0, 0, At(2026, 12, 13, 20, 0));  // weekend table
  ctx.env.prj.Options.Workday = {};
  w->DrawDayBands();
  w->ScrWeeks_Change();
  ASSERT_EQ(VisibleMarkers(1), 0);
  ASSERT_EQ(VisibleMarkers(4), 7);
  struct Case {
    std::array<uint8_t, 7> workday;
    std::vector<bool> workdays;
  } const cases[] = {
      {{1, 1, 1, 1, 1, 0, 0}, {true, true, true, true, true, false, false}},
      {{0, 248, 32, 1, 0, 255, 2}, {false, true, true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    model::Env project;
    modeltest::PutNewPresets(project.prj);
    model::SetSystemModel(project, 1);
    project.prj.Options.Workday = c.workday;
    ASSERT_TRUE(projectfile::SaveProjectFile(project, dir / "Huis.vuv"));
    dialogs.AnswerOpen(dir / "Huis.vuv");
    Child<QAction>(*w, "mmuFileOpenVUV")->trigger();
    ASSERT_EQ(ctx.env.prj.Options.Workday, c.workday);
    const int count = int(std::count(c.workdays.begin(), c.workdays.end(), true));
    std::vector<bool> bands;
    const QImage grid = Grid();
    for (int d = 0; d < 7; ++d) bands.push_back(grid.pixelColor(2, d * 70 + 15 + 3) == DayBandColour(true));
    EXPECT_EQ(bands, c.workdays);
    EXPECT_EQ(VisibleMarkers(1), count);      // workday table
    EXPECT_EQ(VisibleMarkers(4), 7 - count);  // weekend table
  }
}

// The date under each day name shows whole left of the grid, in the week of the widest digits
// too: nothing drawn there reaches the grid's edge, where a cut text would end.
TEST_F(ClockWindow, FrmKlokkenDatesShowWholeBesideTheGrid) {
  w->show();
  for (const int weeks : {0, 36, 88}) {  // December 2026, August 2027, August 2028
    w->SetWeekOffset(weeks);
    QApplication::processEvents();
    const QImage shot = Child<QWidget>(*w, "Canvas")->grab().toImage();
    const QRect grid = Child<QWidget>(*w, "Pic")->geometry();
    int right = -1;
    for (int y = grid.top(); y <= grid.bottom(); ++y)
      for (int x = 0; x < grid.left(); ++x)
        if (qGray(shot.pixel(x, y)) < 128) right = std::max(right, x);
    ASSERT_GT(right, 0) << weeks;                // the names and dates are drawn
    EXPECT_LT(right, grid.left() - 1) << weeks;  // none reaches the edge
  }
}

TEST_F(ClockWindow, NewRefusesWhenNoLineIsFree) {
  w->SetEditor([](editors::EditAction) { ADD_FAILURE() << "no editor expected"; });
  for (int i = 0; i < 100; ++i) ctx.state.ClkLines[size_t(i)].ClkFnc.Fnc = 1;
  ClkLineTable before = ctx.state.ClkLines;
  ui.Expect("No more memory!");
  w->mmuNieuw_Click(0);
  ctx.env.prj.Limits.MaxClocks = 0;
  ui.Expect("No TRAMELO '.VUV' file has been read; please read one first!");
  w->mmuNieuw_Click(0);
  EXPECT_EQ(ctx.state.ClkLines, before);
  EXPECT_FALSE(ctx.state.ClkModified);
}

// The boxes and file filters of the clock program's own follow the project's language and show
// whole on its code page.
TEST_F(ClockWindow, ItsOwnBoxesAndFiltersSpeakTheProjectsLanguage) {
  const model::MessageCatalog& texts = model::MessageCatalog::Builtin(model::Program::Clock);
  const ClkLineTable lines = ctx.state.ClkLines;
  w->SetEditor([](editors::EditAction) { ADD_FAILURE() << "no editor expected"; });
  for (const int32_t language : {10000, 25000, 20000, 0}) {
    const std::string what = "language " + std::to_string(language);
    ctx.env.prj.Options.LanguageBase = language;
    model::ApplyStoragePage(ctx.env);
    model::FillTextTables(ctx.env);
    auto shown = [&] {
      return ui.boxes.empty() ? std::string() : platform::DecodeToUtf8(ctx.env.codePage, ui.boxes.back().text);
    };
    auto msg = [&](int n) { return texts.Text(language, msg::FromNumber(n)); };

    for (ClkLine& l : ctx.state.ClkLines) l.ClkFnc.Fnc = 1;
    ui.Expect("");
    w->mmuNieuw_Click(0);
    EXPECT_EQ(shown(), msg(1701)) << what;
    ctx.env.prj.Limits.MaxClocks = 0;
    ui.Expect("");
    w->mmuNieuw_Click(0);
    EXPECT_EQ(shown(), msg(1700)) << what;
    ctx.env.prj.Limits.MaxClocks = 100;
    ctx.state.ClkLines = lines;

    w->Pic_MouseDown(1, 0, 260, 250);
    w->Pic_MouseUp(1, 0, 260, 250);
    ui.Expect("", Answer::No);
    w->mmuDelete_Click();
    const std::string question = msg(1705);
    EXPECT_TRUE(shown().starts_with(question.substr(0, question.find("%1")))) << what << ": " << shown();
    EXPECT_TRUE(shown().ends_with(question.substr(question.find("%2") + 2))) << what << ": " << shown();
    EXPECT_EQ(shown().find('%'), std::string::npos) << what;

    auto filters = [&](const platform::FileDialogSpec& spec) {
      std::vector<std::string> out;
      for (const platform::FileFilter& f : spec.filters)
        out.push_back(platform::DecodeToUtf8(ctx.env.codePage, f.description));
      return out;
    };
    const std::vector<std::string> clockFiles{msg(7) + " (*.clk) ", msg(5) + " (*.*) "};
    dialogs.AnswerOpen(std::nullopt);
    Child<QAction>(*w, "mmuFileOpenCLK")->trigger();
    EXPECT_EQ(filters(dialogs.opened.back()), clockFiles) << what;
    dialogs.AnswerSave(std::nullopt);
    Child<QAction>(*w, "mmuFileSaveAs")->trigger();
    EXPECT_EQ(filters(dialogs.saved.back()), clockFiles) << what;
    dialogs.AnswerOpen(std::nullopt);
    Child<QAction>(*w, "mmuFileOpenVUV")->trigger();
    EXPECT_EQ(filters(dialogs.opened.back()), (std::vector<std::string>{msg(4) + " (*.vuv) ", msg(5) + " (*.*) "}))
        << what;
  }
  // As the program's Dutch always read.
  EXPECT_EQ(texts.Text(10000, msg::FromNumber(1705)), "Mag %1 %2 verwijderd worden?");
  EXPECT_EQ(texts.Text(10000, msg::FromNumber(7)) + texts.Text(10000, msg::FromNumber(5)),
            "Klok bestandenAlle bestanden");
}

TEST_F(ClockWindow, ClosingAsksForAModifiedTableAndWritesBothSections) {
  w->show();
  ctx.state.ClkModified = true;
  ui.Expect("is changed!", Answer::Cancel);
  EXPECT_FALSE(w->close());
  ui.Expect("is changed!", Answer::No);
  EXPECT_TRUE(w->close());
  platform::IniFile ini(ctx.settingsPath);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.GetString("Clock", "VUVFile", ""), "/p/Villa.vuv");
  EXPECT_EQ(ini.GetString("Clock", "TimeSet", ""), "0");
  EXPECT_FALSE(ini.GetString("Global", "Language", "").empty());
}

// A port chosen in the transfer dialog is stored as the dialog closes: the configuration
// program's later choice of another port, stored when it was made, is the one that stays when the
// clock program closes.
TEST_F(ClockWindow, ThePortChosenInTheTransferIsStoredAtOnceSoALaterChangeElsewhereStays) {
  const std::string path = dir.Write("Tramelo.ini",
                                     "[Global]\r\nLanguage=0\r\nComPort=2\r\n[Clock]\r\nVUVFile=/p/Villa.vuv\r\n");
  ::ui::ReadSettings(ctx.env, path, wd, {});
  ReadClkSettings(path, ctx.env.prj.ProjectFile, ctx.TimeSet, ctx.env.settingsHeld);
  auto stored = [&] {
    platform::IniFile ini(path);
    ini.Load();
    return ini.GetString("Global", "ComPort", "");
  };
  w->SetTransfer([&](bool) { ctx.env.IniComPort = 5; });
  Child<QAction>(*w, "mmuComSend")->trigger();
  EXPECT_EQ(stored(), "5");

  model::Env tramelo;  // the configuration program chooses COM3 later, and stores it
  testsupport::FakeWorkingDir tramelosFolder("/start");
  ::ui::ReadSettings(tramelo, path, tramelosFolder, {});
  tramelo.IniComPort = 3;
  ASSERT_TRUE(::ui::WriteSettings(tramelo, path, tramelosFolder));
  w->show();
  EXPECT_TRUE(w->close());
  EXPECT_EQ(stored(), "3");
}

TEST_F(ClockWindow, TheLiveTestSendsTheSelectedLineAndBeepsWhenTheLinkFails) {
  auto* test = Child<QPushButton>(*w, "CmdTest");
  EXPECT_FALSE(test->isEnabled());  // no link: disabled
  std::vector<const ClkLine*> sent;
  bool opens = true;
  w->SetLiveTest([&](const ClkLine* line) {
    sent.push_back(line);
    return opens;
  });
  test->click();
  w->Pic_MouseDown(1, 0, 260, 250);
  w->Pic_MouseUp(1, 0, 260, 250);
  test->click();
  EXPECT_EQ(sent, (std::vector<const ClkLine*>{nullptr, &ctx.state.ClkLines[2]}));
  EXPECT_EQ(ui.beeps, 0);
  opens = false;
  test->click();
  EXPECT_EQ(ui.beeps, 1);
}

// Help > Info and the splash window name the build as the configuration program does (the status
// bar, its About box).
TEST_F(ClockWindow, InfoNamesTheVersionAsTheConfigurationProgramDoes) {
  ui.Expect("Version");
  Child<QAction>(*w, "mnuHelpAbout")->trigger();
  EXPECT_EQ(ui.boxes.back().text,
            std::string("HoraLine275") + model::kBoxBreak + "Version " + testsupport::ShownVersion());
  ui::FrmStart splash;
  EXPECT_EQ(Child<QLabel>(splash, "lblVersion")->text().toStdString(), "Version " + testsupport::ShownVersion());
}

TEST_F(ClockWindow, ThePrintButtonOnlyRepaintsTheWeek) {
  ctx.state.ClkLines[5] = clocktest::Line(0, 0, 0, At(2026, 12, 18, 9, 0));
  EXPECT_FALSE(w->View().Klok[5].Visible);
  Child<QAction>(*w, "Tlb_6")->trigger();
  EXPECT_TRUE(w->View().Klok[5].Visible);
  EXPECT_FALSE(ctx.state.ClkModified);
}

TEST(KlokMarker, DrawsTheTriangleInTheTableColourAndTheSelection) {
  App();
  ClkLine line = clocktest::Line(1, 0, 0, At(2026, 12, 14));
  ClkMarker m;
  m.ClkIndex = -7;  // a repeat marker of line 5
  m.Icon = 0;
  bool selected = false;
  auto drawn = [&] {
    QImage img(ClkMarker::kWidth, ClkMarker::kHeight, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DrawMarker(p, m, line, selected);
    return img;
  };
  EXPECT_EQ(m.Line(), 5);
  EXPECT_EQ(drawn().pixelColor(5, 20), QColor(255, 0, 0));  // workday table: red
  EXPECT_EQ(drawn().pixelColor(5, 30).alpha(), 0);
  selected = true;
  EXPECT_EQ(drawn().pixelColor(5, 30), QColor(255, 0, 0));  // the selection's triangle below the tip
  line.Table = 2;
  EXPECT_EQ(drawn().pixelColor(5, 20), QColor(0, 0, 255));
  auto darkBelow = [&] {
    QImage img = drawn();
    for (int y = 33; y < 51; ++y)
      for (int x = 0; x < 11; ++x)
        if (img.pixelColor(x, y).alpha() > 0) return true;
    return false;
  };
  m.ClkCount = 1;
  EXPECT_FALSE(darkBelow());
  m.ClkCount = 2;
  EXPECT_TRUE(darkBelow());
}

class Start : public ::testing::Test, protected ClockDoubles {
 protected:
  void SetUp() override {
    App();
    model::Env project;
    modeltest::PutNewPresets(project.prj);
    model::SetSystemModel(project, 3);
    ASSERT_TRUE(projectfile::SaveProjectFile(project, dir / "Villa.vuv"));
    platform::SetModalHandler([this](QDialog& d) {
      shown.push_back(d.objectName().toStdString());
      if (auto* b = d.findChild<QPushButton*>(chooserButton)) b->click();
      return d.result();
    });
  }
  void TearDown() override { platform::SetModalHandler({}); }

  QString chooserButton = "CmdCancel";
  std::vector<std::string> shown;
};

// Reading a project makes its language the program's: whatever language the window ends in,
// every text of it is of that block, the start chooser's, the menus, toolbar and buttons, the
// legend and the detail rows alike.
TEST_F(Start, EveryTextFollowsTheLanguageTheProjectBrings) {
  auto saveProject = [&](const std::string& name, int32_t language) {
    model::Env project;
    modeltest::PutNewPresets(project.prj);
    model::SetSystemModel(project, 3);
    project.prj.Options.LanguageBase = language;
    EXPECT_TRUE(projectfile::SaveProjectFile(project, dir / name));
  };
  auto foreignTo = [](int32_t language) {
    return testsupport::ForeignMessageTexts(model::Program::Clock, language, language == 0 ? 10000 : 0);
  };
  auto legendIn = [&](int32_t language) {
    model::Env ref;
    ref.program = model::Program::Clock;
    ref.codePage = ctx.env.codePage;
    ref.prj.Options.LanguageBase = language;
    model::FillTextTables(ref);
    std::vector<std::string> texts;
    for (int n = 1; n <= kClkIconCount; ++n) texts.push_back(LegendText(ref, n));
    return texts;
  };
  auto legendShown = [&] {
    std::vector<std::string> texts;
    for (int n = 1; n <= kClkIconCount; ++n) texts.push_back(LegendText(ctx.env, n));
    return texts;
  };
  struct Case {
    int32_t settings, project;
  };
  for (const Case c : {Case{10000, 0}, Case{10000, 10000}, Case{0, 10000}}) {
    const std::string what = std::to_string(c.settings) + " with a project in " + std::to_string(c.project);
    saveProject("Villa.vuv", c.project);
    dir.Write("Tramelo.ini",
              "[Global]\nLanguage=" + std::to_string(c.settings) + "\n[Clock]\nVUVFile=" + (dir / "Villa.vuv") + "\n");
    const std::set<QString> foreign = foreignTo(c.project);
    std::vector<std::string> chooser;
    QString frame;
    platform::SetModalHandler([&](QDialog& d) {
      chooser = testsupport::TextsOf(d, foreign);
      frame = Child<QGroupBox>(d, "fraSelectA")->title();
      d.reject();
      return d.result();
    });
    std::unique_ptr<FrmKlokken> w = StartHoraLine(ctx);
    ASSERT_TRUE(w) << what;
    EXPECT_EQ(ctx.env.prj.Options.LanguageBase, c.project) << what;
    EXPECT_EQ(chooser, std::vector<std::string>{}) << what;
    EXPECT_EQ(frame.toStdString(),
              model::MessageCatalog::Builtin(model::Program::Clock).Text(c.project, msg::FromNumber(1562)))
        << what;
    EXPECT_EQ(testsupport::TextsOf(*w, foreign), std::vector<std::string>{}) << what;
    EXPECT_EQ(legendShown(), legendIn(c.project)) << what;

    // A project of the other language read from the menu turns every text over to it.
    const int32_t other = c.project == 0 ? 10000 : 0;
    saveProject("Other.vuv", other);
    dialogs.AnswerOpen(dir / "Other.vuv");
    Child<QAction>(*w, "mmuFileOpenVUV")->trigger();
    EXPECT_EQ(ctx.env.prj.Options.LanguageBase, other) << what;
    EXPECT_EQ(testsupport::TextsOf(*w, foreignTo(other)), std::vector<std::string>{}) << what;
    EXPECT_EQ(legendShown(), legendIn(other)) << what;
  }
}

TEST_F(Start, AStoredProjectOpensWithoutAQuestionAndNamesTheTable) {
  {  // with a touch screen, whose record the clock program does not read
    model::Env project;
    modeltest::PutNewPresets(project.prj);
    model::SetSystemModel(project, 3);
    project.prj.Modules[10].Type = model::itype::Palven;
    ASSERT_EQ(model::AllocatePalvenRecord(project, 10), 1);
    ASSERT_TRUE(projectfile::SaveProjectFile(project, dir / "Villa.vuv"));
  }
  dir.Write("Tramelo.ini", "[Global]\nLanguage=10000\n[Clock]\nVUVFile=" + (dir / "Villa.vuv") + "\n");
  std::unique_ptr<FrmKlokken> w = StartHoraLine(ctx);
  ASSERT_TRUE(w);
  EXPECT_EQ(shown, std::vector<std::string>{"FrmSelectClkAct"});
  EXPECT_EQ(ctx.env.prj.Limits.MaxClocks, 50);
  EXPECT_EQ(ctx.env.prj.Modules[10].Type, model::itype::Palven);
  EXPECT_EQ(ctx.env.prj.PalvenCount, 0);
  EXPECT_EQ(ctx.state.ClkFileName, "Villa.clk");
  EXPECT_FALSE(ctx.state.ClkModified);
  w->GlobalTimer_Timer();
  EXPECT_EQ(w->windowTitle(), "HoraLine - Villa.clk");
  EXPECT_FALSE(Child<QAction>(*w, "Tlb_5")->isEnabled());
}

// Settings that a save in place tore when it was killed (a folder of another's, the file the
// user's) are named at the start, as they are; put back, they are read again, and the clock
// program opens the project they named.
TEST_F(Start, SettingsTornByAKilledSaveAreReadAgainOncePutBack) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv state("XDG_STATE_HOME", stateHome.path());
  const std::string head = "[Global]\nLanguage=10000\n[Clock]\nVUVFile=" + dir.path() + "/";
  const std::string old = head + "Villa.vuv\n", fresh = head + "Manor.vuv\n";
  dir.Write("Tramelo.ini", old);
  ASSERT_FALSE(testsupport::KilledSave(ctx.settingsPath, old).empty());
  dir.Write("Tramelo.ini", fresh.substr(0, head.size() + 1) + old.substr(head.size() + 1));  // "Milla.vuv"
  ui.Expect(ctx.settingsPath, Answer::Yes);
  std::unique_ptr<FrmKlokken> w = StartHoraLine(ctx);
  ASSERT_TRUE(w);
  ui.VerifyDone();
  EXPECT_EQ(ctx.env.prj.ProjectFile, dir / "Villa.vuv");
  EXPECT_EQ(shown, std::vector<std::string>{"FrmSelectClkAct"});
}

// The start's question for a project and its notice once one is read come in the language of
// the settings and of the project, and show whole on its code page.
TEST_F(Start, ItsQuestionAndNoticeAreInTheUsersLanguage) {
  const model::MessageCatalog& texts = model::MessageCatalog::Builtin(model::Program::Clock);
  for (const int32_t language : {25000, 10000, 15000, 0}) {
    const std::string what = "language " + std::to_string(language);
    model::Env project;
    modeltest::PutNewPresets(project.prj);
    model::SetSystemModel(project, 3);
    project.prj.Options.LanguageBase = language;
    ASSERT_TRUE(projectfile::SaveProjectFile(project, dir / "Own.vuv"));
    dir.Write("Tramelo.ini", "[Global]\nLanguage=" + std::to_string(language) + "\n");
    ClockContext run;
    run.env.ui = &ui;
    run.dialogs = &dialogs;
    run.wd = &wd;
    run.settingsPath = ctx.settingsPath;
    ui.Expect("", Answer::OK).Expect("");
    dialogs.AnswerOpen(dir / "Own.vuv");
    ASSERT_TRUE(StartHoraLine(run)) << what;
    ASSERT_EQ(ui.boxes.size(), 2u) << what;
    EXPECT_EQ(platform::DecodeToUtf8(run.env.codePage, ui.boxes[0].text), texts.Text(language, msg::FromNumber(1702)))
        << what;
    EXPECT_EQ(platform::DecodeToUtf8(run.env.codePage, ui.boxes[1].text), texts.Text(language, msg::FromNumber(1703)))
        << what;
    ui.boxes.clear();
  }
  EXPECT_TRUE(texts.Text(10000, msg::FromNumber(1703)).ends_with("acties te defini\u00EBren"));
}

TEST_F(Start, WithoutAProjectItAsksUntilOneIsReadOrTheUserGivesUp) {
  std::string ini = "[Global]\nLanguage=10000\n[Clock]\nVUVFile=" + (dir / "Gone.vuv") + "\n";
  dir.Write("Tramelo.ini", ini);
  ui.Expect("eerst een VUV Tramelo bestand", Answer::OK);
  dialogs.AnswerOpen(std::nullopt);
  ui.Expect("eerst een VUV Tramelo bestand", Answer::OK);
  dialogs.AnswerOpen(dir / "Villa.vuv");
  ui.Expect("You can now use the data");  // the project read brings its language, English
  chooserButton = "CmdNew_1";
  ASSERT_TRUE(StartHoraLine(ctx));
  EXPECT_EQ(ctx.env.prj.ProjectFile, dir / "Villa.vuv");

  ClockContext again;
  again.env.ui = &ui;
  again.dialogs = &dialogs;
  again.wd = &wd;
  again.settingsPath = ctx.settingsPath;
  ui.Expect("eerst een VUV Tramelo bestand", Answer::Cancel);
  EXPECT_FALSE(StartHoraLine(again));
  EXPECT_EQ(testsupport::ReadFile(ctx.settingsPath), ini);  // nothing written
}

}  // namespace

// The day names left of the grid show whole, with their ":", in the locale of every language
// the programs offer.
TEST(DayNameFont, EveryDayNameOfEveryLanguagesLocaleFits) {
  App();
  QFont base;
  base.setPointSize(10);
  constexpr int kWidth = 75;  // left of the grid
  for (const char* name :
       {"nl_NL", "en_GB", "fr_FR", "de_DE", "es_ES", "it_IT", "pt_PT", "he_IL", "hu_HU", "ru_RU", "zh_CN", "lv_LV"}) {
    const QLocale locale(QString::fromLatin1(name));
    const QFont font = clk::DayNameFont(base, locale, kWidth);
    const QFontMetrics fm(font);
    for (int day = 1; day <= 7; ++day)
      EXPECT_LE(fm.horizontalAdvance(locale.dayName(day) + ":"), kWidth)
          << name << " " << locale.dayName(day).toStdString();
  }
  // A name that fits keeps the font.
  EXPECT_EQ(clk::DayNameFont(base, QLocale(QLocale::English), 1000).pointSize(), 10);
}

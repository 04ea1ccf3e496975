// Every window of both programs (the walk of WindowWalk.h) opens inside the available area of
// the screen, with a title bar's room above it, and with its OK and Cancel whole in sight. The
// test program runs on a laptop's screen (1366 x 768) and on a large screen at a desktop scale of
// 200 % (1920 x 1200, QT_SCALE_FACTOR=2), in the languages of the longest texts; on a desktop's
// screen, where every window keeps its own size, the caption walk sees that nothing scrolls. In a
// window that scrolls, the wheel over a box without the focus scrolls it. With
// TRAMELO_SHOTS naming a folder, each window is saved there as <window><state>-<language>.png.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <set>
#include <string>
#include <vector>

#include "WindowWalk.h"
#include "platform/qt/ScreenFit.h"
#include "support/Shots.h"
#include "support/UserInput.h"

namespace {

// The least title bar a window manager draws; the offscreen screen draws none.
constexpr int kTitleBar = 30;

std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// What a combo box, spin box or date and time box holds.
std::string Held(const QWidget& box) {
  if (auto* c = qobject_cast<const QComboBox*>(&box)) return std::to_string(c->currentIndex());
  return qobject_cast<const QAbstractSpinBox*>(&box)->text().toStdString();
}

// A window that scrolls scrolls with the wheel over a box without the focus, and the box keeps
// its value: the first such box in sight gets a notch.
void WheelScrollsPastABox(QWidget& w, const std::string& where) {
  auto* area = w.findChild<QScrollArea*>(platform::kScreenArea);
  if (!area || area->window() != &w || !area->widget()) return;
  QScrollBar* bar = area->verticalScrollBar();
  if (bar->maximum() == 0) return;
  const QRect shown(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
  for (QWidget* box : area->widget()->findChildren<QWidget*>()) {
    if (!qobject_cast<QComboBox*>(box) && !qobject_cast<QAbstractSpinBox*>(box)) continue;
    const QPoint centre = box->rect().center();
    if (!box->isVisible() || !box->isEnabled() || box->hasFocus() || !shown.contains(box->mapToGlobal(centre)))
      continue;
    const int at = bar->value();
    const std::string before = Held(*box);
    testsupport::TurnWheel(*box, centre, at < bar->maximum() ? 1 : -1);
    EXPECT_EQ(Held(*box), before) << where << ": " << box->objectName().toStdString() << " turned";
    EXPECT_NE(bar->value(), at) << where << ": the wheel over " << box->objectName().toStdString() << " did not scroll";
    EXPECT_FALSE(box->hasFocus()) << where << ": " << box->objectName().toStdString();
    bar->setValue(at);
    return;
  }
}

class ScreenWalk : public windowwalk::ShownWalk {
 private:
  void Check(QWidget& w, const std::string& state) override {
    QApplication::processEvents();
    const std::string where = std::string(GetParam().name) + " " + w.objectName().toStdString() + state;
    const QRect room = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    const bool titled = !(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(room.contains(frame)) << where << ": " << Text(frame) << " on " << Text(room);
    EXPECT_LE(frame.height() + (titled ? kTitleBar : 0), room.height()) << where << ": no room for its title bar";
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      const QString name = b->objectName();
      if (b->window() != &w || !b->isVisible() || !(name.endsWith("OK") || name.endsWith("Cancel"))) continue;
      const QRect onScreen(b->mapToGlobal(QPoint()), b->size());
      if (!QRect(QPoint(), w.size()).intersects(QRect(b->mapTo(&w, QPoint()), b->size())))
        continue;  // kept outside the window on purpose (the start dialog's Cancel, for Esc)
      EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << where << ": " << name.toStdString() << " is cut";
      EXPECT_TRUE(room.contains(onScreen)) << where << ": " << name.toStdString() << " at " << Text(onScreen);
    }
    WheelScrollsPastABox(w, where);
    testsupport::SaveShot(w, w.objectName().toStdString() + state + "-" + GetParam().name + ".png");
  }
};

TEST_P(ScreenWalk, EveryWindowOpensInsideTheScreenWithOKAndCancelInSight) { windowwalk::OpenEveryWindow(*this); }

// The languages whose texts make the windows widest.
std::vector<windowwalk::Language> LongestTexts() {
  const std::set<std::string> longest = {"en", "de", "fr", "ru"};
  std::vector<windowwalk::Language> out;
  for (const windowwalk::Language& l : windowwalk::kLanguages)
    if (longest.count(l.name)) out.push_back(l);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenWalk, ::testing::ValuesIn(LongestTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

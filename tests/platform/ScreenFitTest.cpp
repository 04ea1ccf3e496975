#include "platform/qt/ScreenFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "platform/qt/Modal.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"

using namespace platform;

namespace {
using testsupport::App;

// Shows `dialog` as the programs do and hands it, shown, to `look`.
void WhenShown(QDialog& dialog, std::function<void(QDialog&)> look) {
  SetModalHandler([&](QDialog& d) {
    QApplication::processEvents();
    look(d);
    return int(QDialog::Rejected);
  });
  ShowModal(dialog);
  SetModalHandler(nullptr);
}

QPushButton* Button(QWidget* parent, const char* name, QRect at) {
  auto* b = new QPushButton(name, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

// The button shows whole on the screen, in the window's own area.
void InSight(QDialog& d, const char* name) {
  auto* b = d.findChild<QPushButton*>(name);
  ASSERT_TRUE(b) << name;
  EXPECT_TRUE(b->isVisible()) << name;
  EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << name;
  EXPECT_TRUE(d.screen()->availableGeometry().contains(QRect(b->mapToGlobal(QPoint()), b->size()))) << name;
}

// A placed window taller than the screen: three fields from its top to its bottom, OK and Cancel
// at its bottom right.
struct TallWindow {
  QDialog d;
  std::vector<QLineEdit*> fields;
  QPushButton* ok;
  QPushButton* cancel;
  TallWindow() {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize designed(screen.width() / 2, screen.height() + 300);
    d.setFixedSize(designed);
    for (int row = 0; row < 3; ++row) {
      auto* field = new QLineEdit(&d);
      field->setObjectName("Field_" + QString::number(row));
      field->setGeometry(20, 20 + row * (designed.height() - 100) / 2, 120, 24);
      fields.push_back(field);
    }
    ok = Button(&d, "CmdOK", {designed.width() - 100, designed.height() - 70, 90, 26});
    cancel = Button(&d, "CmdCancel", {designed.width() - 100, designed.height() - 40, 90, 26});
  }
};

bool WhollyInSight(const QWidget* w) { return w->visibleRegion().boundingRect() == w->rect(); }

}  // namespace

// A window of controls placed by hand, larger than the screen, with OK and Cancel at its top
// right: its controls scroll, OK and Cancel stand below them at their size, a hidden control
// stays hidden and a button kept outside the window's area (for Esc) stays where it is.
TEST(ScreenFit, APlacedWindowLargerThanTheScreenScrollsAndKeepsOKAndCancelInSight) {
  App();
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const QSize designed(screen.width() + 400, screen.height() + 300);
  QDialog d;
  d.setFixedSize(designed);
  auto* farCorner = new QLabel("far", &d);
  farCorner->setObjectName("Far");
  farCorner->setGeometry(designed.width() - 60, designed.height() - 30, 50, 20);
  Button(&d, "CmdOK", {designed.width() - 100, 10, 90, 26});
  Button(&d, "CmdCancel", {designed.width() - 100, 40, 90, 26});
  Button(&d, "CmdHidden", {10, 10, 90, 26})->hide();
  Button(&d, "EscCancel", {10, designed.height() + 50, 90, 26});
  WhenShown(d, [&](QDialog& shown) {
    EXPECT_TRUE(screen.contains(shown.frameGeometry()));
    EXPECT_LE(shown.height() + WindowFrame(shown).top(), screen.height());
    auto* area = shown.findChild<QScrollArea*>("ScreenArea");
    ASSERT_TRUE(area);
    EXPECT_EQ(farCorner->window(), &shown);
    EXPECT_TRUE(area->isAncestorOf(farCorner));
    EXPECT_EQ(farCorner->geometry().topLeft(), QPoint(designed.width() - 60, designed.height() - 30));
    EXPECT_GE(area->verticalScrollBar()->maximum() + area->viewport()->height(), designed.height());
    EXPECT_GE(area->horizontalScrollBar()->maximum() + area->viewport()->width(), designed.width());
    for (const char* name : {"CmdOK", "CmdCancel"}) {
      InSight(shown, name);
      EXPECT_FALSE(area->isAncestorOf(shown.findChild<QPushButton*>(name))) << name;
      EXPECT_EQ(shown.findChild<QPushButton*>(name)->size(), QSize(90, 26)) << name;
    }
    EXPECT_LT(shown.findChild<QPushButton*>("CmdOK")->x(), shown.findChild<QPushButton*>("CmdCancel")->x());
    EXPECT_FALSE(shown.findChild<QPushButton*>("CmdHidden")->isVisible());
    EXPECT_TRUE(area->isAncestorOf(shown.findChild<QPushButton*>("EscCancel")));
  });
  // Shown again, it is not wrapped twice.
  WhenShown(d, [](QDialog& shown) { EXPECT_EQ(shown.findChildren<QScrollArea*>("ScreenArea").size(), 1); });
}

// A window with a layout: one whose controls fit the screen keeps its form, one that would only
// open larger is made as large as the room, and one whose controls need more room scrolls them.
TEST(ScreenFit, ALayoutWindowShrinksToTheScreenOrScrollsWhatCannotShrink) {
  App();
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const struct {
    QSize least;  // of its one control
    QSize given;  // the window's own size; empty: as its layout asks
    bool scrolls;
  } cases[] = {{{400, 300}, {}, false},
               {{400, 300}, {screen.width() + 200, screen.height() + 200}, false},
               {{screen.width() + 200, 300}, {}, true},
               {{400, screen.height() + 200}, {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.least.width()) + "x" + std::to_string(c.least.height()));
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* control = new QLabel("control");
    control->setMinimumSize(c.least);
    layout->addWidget(control);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const char* name : {"CmdOK", "CmdCancel"}) row->addWidget(Button(nullptr, name, {}));
    layout->addLayout(row);
    if (!c.given.isEmpty()) d.resize(c.given);
    WhenShown(d, [&](QDialog& shown) {
      EXPECT_TRUE(screen.contains(shown.frameGeometry()));
      EXPECT_EQ(bool(shown.findChild<QScrollArea*>("ScreenArea")), c.scrolls);
      EXPECT_GE(control->width(), c.least.width());
      EXPECT_GE(control->height(), c.least.height());
      for (const char* name : {"CmdOK", "CmdCancel"}) InSight(shown, name);
    });
  }
}

// A main window scrolls its client area; its menu bar stays where it is.
TEST(ScreenFit, AMainWindowScrollsItsClientArea) {
  App();
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  QMainWindow w;
  w.menuBar()->addMenu("File");
  auto* client = new QWidget;
  client->setMinimumSize(600, screen.height() + 100);
  w.setCentralWidget(client);
  ShowWindow(w);
  QApplication::processEvents();
  EXPECT_TRUE(screen.contains(w.frameGeometry()));
  auto* area = qobject_cast<QScrollArea*>(w.centralWidget());
  ASSERT_TRUE(area);
  EXPECT_EQ(area->widget(), client);
  EXPECT_GE(client->height(), screen.height() + 100);
}

namespace {

// Rows of a combo box, a spin box and a date and time box, more than the screen shows.
QWidget* BoxRows(QWidget* parent) {
  auto* rows = new QWidget(parent);
  auto* layout = new QVBoxLayout(rows);
  const int count = QApplication::primaryScreen()->availableGeometry().height() / 20;
  for (int r = 0; r < count; ++r) {
    auto* row = new QHBoxLayout;
    auto* combo = new QComboBox;
    for (int i = 0; i < 30; ++i) combo->addItem(QString::number(i));
    combo->setCurrentIndex(8);
    auto* spin = new QSpinBox;
    spin->setValue(8);
    auto* date = new QDateTimeEdit(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    for (QWidget* box : std::initializer_list<QWidget*>{combo, spin, date}) {
      box->setObjectName(QString(box->metaObject()->className()) + QString::number(r));
      row->addWidget(box);
    }
    layout->addLayout(row);
  }
  return rows;
}

// What a box holds: its index, its value or its moment.
std::string Held(const QWidget& box) {
  if (auto* c = qobject_cast<const QComboBox*>(&box)) return std::to_string(c->currentIndex());
  if (auto* d = qobject_cast<const QDateTimeEdit*>(&box)) return d->dateTime().toString(Qt::ISODate).toStdString();
  return std::to_string(qobject_cast<const QSpinBox*>(&box)->value());
}

// In the window's scrolling area, the wheel over a box without the focus scrolls the area and
// leaves the box as it was, the box does not take the focus; the box the user clicked into
// turns its value as before.
void WheelOverBoxes(QWidget& window) {
  auto* area = window.findChild<QScrollArea*>("ScreenArea");
  ASSERT_TRUE(area);
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  for (const char* kind : {"QComboBox", "QSpinBox", "QDateTimeEdit"}) {
    SCOPED_TRACE(kind);
    bar->setValue(0);
    QWidget* box = testsupport::Child<QWidget>(window, QString(kind) + "1");
    ASSERT_TRUE(box);
    const std::string before = Held(*box);
    testsupport::TurnWheel(*box, box->rect().center(), 8);
    EXPECT_EQ(Held(*box), before);
    EXPECT_GT(bar->value(), 0);
    EXPECT_FALSE(box->hasFocus());

    bar->setValue(0);
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    testsupport::TurnWheel(*box, box->rect().center(), 1);
    EXPECT_NE(Held(*box), before);
    EXPECT_EQ(bar->value(), 0);
    box->clearFocus();
  }
}

}  // namespace

// The wheel scrolls a scrolling dialog and a scrolling main window past their boxes.
TEST(ScreenFit, TheWheelScrollsPastABoxWithoutTheFocus) {
  App();
  QDialog d;
  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(BoxRows(nullptr));
  layout->addWidget(Button(nullptr, "CmdOK", {}));
  WhenShown(d, [](QDialog& shown) {
    shown.activateWindow();
    QApplication::setActiveWindow(&shown);
    WheelOverBoxes(shown);
  });

  QMainWindow w;
  w.setCentralWidget(BoxRows(nullptr));
  ShowWindow(w);
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
  WheelOverBoxes(w);
}

// A placed window that scrolls opens with the focus on its first control, not on the area that
// scrolls it: the keys typed reach that control, and Tab goes through the controls in the order
// they had before they scrolled, OK and Cancel last. The test runs at a scale of 100 % and of
// 200 % (see CMakeLists.txt).
TEST(ScreenFit, AWindowThatScrollsOpensOnItsFirstControl) {
  App();
  TallWindow w;
  const std::vector<QWidget*> order{w.fields[0], w.fields[1], w.fields[2], w.ok, w.cancel};
  WhenShown(w.d, [&](QDialog& shown) {
    ASSERT_TRUE(shown.findChild<QScrollArea*>("ScreenArea"));
    shown.activateWindow();
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), order.front());
    testsupport::TypeKeys(*QApplication::focusWidget(), "77");
    EXPECT_EQ(static_cast<QLineEdit*>(order.front())->text(), "77");
    for (size_t i = 1; i <= order.size(); ++i) {
      testsupport::KeyToFocus(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << i;
    }
  });
}

// In a window that scrolls, the control the focus goes to comes into sight: from the Tab key
// down and back up, and from the program, as a refused OK goes back to a field below the fold.
TEST(ScreenFit, AControlTakingTheFocusComesIntoSight) {
  App();
  TallWindow w;
  const std::vector<QLineEdit*>& fields = w.fields;
  QPushButton* ok = w.ok;
  QObject::connect(ok, &QPushButton::clicked, [&] { fields[2]->setFocus(); });
  WhenShown(w.d, [&](QDialog& shown) {
    ASSERT_TRUE(shown.findChild<QScrollArea*>("ScreenArea"));
    shown.activateWindow();
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), fields[0]);
    for (int i : {1, 2, 1, 0}) {
      const bool back = i < int(QApplication::focusWidget()->objectName().back().digitValue());
      testsupport::KeyToFocus(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      ASSERT_EQ(QApplication::focusWidget(), fields[size_t(i)]);
      EXPECT_TRUE(WhollyInSight(fields[size_t(i)])) << i;
    }
    ok->setFocus(Qt::TabFocusReason);
    testsupport::PressKey(*ok, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), fields[2]);
    EXPECT_TRUE(WhollyInSight(fields[2])) << "after OK";
  });
}


// A window that scrolls opens on the control the program gave the focus to before it showed, in
// sight; a window the user comes back to, from another window, a box opened over it or minimized,
// keeps the place the user scrolled it to.
TEST(ScreenFit, TheControlAWindowOpensOnIsInSightAndTheUsersPlaceIsKept) {
  App();
  TallWindow w;
  const std::vector<QLineEdit*>& fields = w.fields;
  fields[2]->setFocus();
  WhenShown(w.d, [&](QDialog& shown) {
    auto* area = shown.findChild<QScrollArea*>("ScreenArea");
    ASSERT_TRUE(area);
    shown.activateWindow();
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields[2]);
    EXPECT_TRUE(WhollyInSight(fields[2])) << "opened on";

    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(0);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields[2]);
    EXPECT_EQ(bar->value(), 0) << "come back to";

    // A box opened over it and closed, and the window minimized and brought back.
    QDialog over(&shown);
    WhenShown(over, [](QDialog&) {});
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields[2]);
    EXPECT_EQ(bar->value(), 0) << "a box over it closed";
    shown.showMinimized();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    shown.showNormal();
    QApplication::processEvents();
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields[2]);
    EXPECT_EQ(bar->value(), 0) << "brought back from minimized";
  });
}

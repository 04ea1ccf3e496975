// The start-up benchmark's yardstick: a bare QApplication with a main window of the program's
// frame (its menus with their items, a toolbar of as many buttons with pictures, a status bar of
// four panels) and nothing behind it, ended as the program is (platform/qt/StartProbe.h) once its window
// has been painted.
//   bare_window [--size <width>x<height>] [--dialog]
// --size: the main window's size (640 x 460 without); --dialog: a modal dialog over it as large as
// the clock program's start chooser (a frame of three buttons and a button below it), mapped and
// painted once the window is shown: the yardstick of a start that ends in such a dialog, which
// ends once both are painted.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/qt/StartProbe.h"

namespace {

// The main window's menus: each title with its items, nullptr standing for a separator.
struct Menu {
  const char* title;
  std::initializer_list<const char*> items;
};
const Menu kMenus[] = {
    {"&File", {"&Open...", "&Save", "Save &as...", nullptr, "&Print...", "P&rinter Setup...", nullptr, "E&xit"}},
    {"&Edit", {"&Rooms", "&Outputs", "&Inputs and others", "&Functions"}},
    {"&Communication", {"&Transmit..."}},
    {"E&xtra", {"&Options...", "&Hierarchic list"}},
    {"&Help", {"&Index", nullptr, "&Info..."}},
};
constexpr int kToolbarButtons = 11, kToolbarSeparators = 3, kFileNewItems = 4;

QIcon Picture(int i) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setBrush(QColor::fromHsv(i * 30 % 360, 200, 200));
  p.drawRect(3, 3, 17, 17);
  return QIcon(pm);
}

// A dialog of the start chooser's make: a frame of three buttons of its width, a button below.
void ShowDialog(QWidget& over) {
  QDialog dialog(&over);
  dialog.setObjectName("BareDialog");
  dialog.setWindowTitle("BareDialog");
  auto* frame = new QGroupBox("Select action", &dialog);
  auto* buttons = new QVBoxLayout(frame);
  for (const char* text :
       {"Read Clocks from file", "Get Clocks from memory of QZB-central", "Start with empty table"}) {
    auto* b = new QPushButton(text, frame);
    b->setMinimumWidth(320);
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(frame);
  layout->addWidget(new QPushButton("CANCEL", &dialog), 0, Qt::AlignRight);
  dialog.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  int width = 640, height = 460;
  bool dialog = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dialog") == 0) {
      dialog = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: %s [--size <width>x<height>] [--dialog]\n", argv[0]);
      return 2;
    }
  }
  platform::StartProbe::InstallIfAsked(dialog ? QStringList{"BareWindow", "BareDialog"} : QStringList{"BareWindow"});
  QMainWindow window;
  window.setObjectName("BareWindow");
  window.setWindowTitle("BareWindow");
  window.resize(width, height);
  for (const Menu& m : kMenus) {
    QMenu* menu = window.menuBar()->addMenu(m.title);
    if (m.title == kMenus[0].title) {
      QMenu* fileNew = menu->addMenu("&New");
      for (int i = 0; i < kFileNewItems; ++i) fileNew->addAction(QString::number(i));
    }
    for (const char* item : m.items) item ? void(menu->addAction(item)) : void(menu->addSeparator());
  }
  QToolBar* toolbar = window.addToolBar("Toolbar");
  toolbar->setIconSize(QSize(24, 24));
  for (int i = 0; i < kToolbarButtons; ++i) {
    toolbar->addAction(Picture(i), QString());
    if (i % 4 == 3 && i / 4 < kToolbarSeparators) toolbar->addSeparator();
  }
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QLabel(i == 2 ? "CAPS" : i == 3 ? "NUM" : "", window.statusBar());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    i == 0 ? window.statusBar()->addWidget(panel, 1) : window.statusBar()->addPermanentWidget(panel);
  }
  window.show();
  // As the clock program's start does: the modal dialog right after the window is shown.
  if (dialog) ShowDialog(window);
  return qapp.exec();
}

// The start-up benchmark's yardstick: a bare QApplication with a main window of the program's
// frame (its menus with their items, a toolbar of as many buttons with pictures, a status bar of
// four panels) and nothing behind it, ended as the program is (platform/qt/StartProbe.h) once its window
// has been painted.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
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

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  platform::StartProbe::InstallIfAsked({"BareWindow"});
  QMainWindow window;
  window.setObjectName("BareWindow");
  window.setWindowTitle("BareWindow");
  window.resize(640, 460);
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
  return qapp.exec();
}

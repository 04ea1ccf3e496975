// The start-up benchmark's yardstick: a bare QApplication with an empty QMainWindow, ended as
// the program is (app/StartProbe.h) once its window has been painted.
#include <QApplication>
#include <QMainWindow>

#include "app/StartProbe.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  app::StartProbe::InstallIfAsked("BareWindow");
  QMainWindow window;
  window.setObjectName("BareWindow");
  window.resize(640, 460);
  window.show();
  return qapp.exec();
}

// The configuration program.
#include <QApplication>
#include <QMainWindow>

#include "model/ProgramVersion.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tramelo275");
  QMainWindow w;
  w.setObjectName("FrmTramelo");
  w.setWindowTitle("VANTORIX Domotics - ");
  w.resize(800, 600);
  w.show();
  return app.exec();
}

// The clock program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("HoraLine275");
  QMainWindow w;
  w.setObjectName("FrmKlokken");
  w.setWindowTitle("VANTORIX");
  w.resize(800, 600);
  w.show();
  return app.exec();
}

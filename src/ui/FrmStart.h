#pragma once
// The splash window, shown while the main window loads.
#include <QWidget>

namespace ui {

class FrmStart : public QWidget {
  Q_OBJECT
 public:
  explicit FrmStart(QWidget* parent = nullptr);

 protected:
  // A frameless window: its edge is drawn here.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui

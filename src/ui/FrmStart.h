#pragma once
// The splash window, shown while the main window loads.
#include <QWidget>

namespace ui {

class FrmStart : public QWidget {
  Q_OBJECT
 public:
  explicit FrmStart(QWidget* parent = nullptr);
};

}  // namespace ui

#pragma once
// The splash window, shown while the main window loads.
#include <QWidget>

namespace app {

class FrmStart : public QWidget {
  Q_OBJECT
 public:
  explicit FrmStart(QWidget* parent = nullptr);
};

}  // namespace app

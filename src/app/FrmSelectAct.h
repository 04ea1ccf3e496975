#pragma once
// The start dialog: open a project file, or start a new system of a chosen central-unit model.
#include <QDialog>
#include <array>

#include "ui/AppContext.h"

class QGroupBox;
class QPushButton;

namespace app {

class FrmTramelo;

class FrmSelectAct : public QDialog {
  Q_OBJECT
 public:
  // Loading the dialog makes a new NUVELO project: that project stays when the dialog is cancelled.
  FrmSelectAct(ui::AppContext& ctx, FrmTramelo& main);

 private:
  void Form_Load();
  void cmdOpenF_Click();
  void CmdNewSystem_Click(int model);

  ui::AppContext& ctx_;
  FrmTramelo& main_;
  QGroupBox* frame_;
  QPushButton* open_;
  std::array<QPushButton*, 5> newSystem_{};  // by model number; the educational model 2 has none
};

// Shows the start dialog modally.
void ShowStartDialog(ui::AppContext& ctx, FrmTramelo& main);

}  // namespace app

#pragma once
// The clock program's start chooser: read the clock lines from a file, get them from the
// central unit, or start with the empty table.
#include <QDialog>

#include "model/Env.h"

namespace clk {

class FrmKlokken;

class FrmSelectClkAct : public QDialog {
  Q_OBJECT
 public:
  FrmSelectClkAct(FrmKlokken& main, const model::Env& env);

 private:
  // Hides the chooser, runs the main window's command, closes.
  void Run(void (*command)(FrmKlokken&));

  FrmKlokken& main_;
};

void ShowStartChooser(FrmKlokken& main, const model::Env& env);

}  // namespace clk

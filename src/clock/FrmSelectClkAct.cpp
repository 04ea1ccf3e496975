/*
 * Start chooser dialog over the main window. Its three buttons each run one command on the main
 * window through Run, which hides the dialog, runs the command and then accepts; Cancel only
 * rejects. ShowStartChooser shows it modally.
 */
#include "clock/FrmSelectClkAct.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SetLanguage.h"
#include "clock/FrmSelectClkActCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "clock/FrmKlokken.h"
#include "platform/qt/Modal.h"

namespace clk {

FrmSelectClkAct::FrmSelectClkAct(FrmKlokken& main, const model::Env& env) : QDialog(&main), main_(main) {
  using namespace selectclkact;
  platform::Named(this, kWindow);
  setWindowTitle("VANTORIX Domotic System");
  auto* frame = platform::Named(new QGroupBox(this), fraSelectA);
  auto* buttons = new QVBoxLayout(frame);
  // A null command leaves the button unconnected; all three calls below pass one. The captureless
  // lambdas convert to these function pointers.
  auto add = [&](C::Button name, void (*command)(FrmKlokken&)) {
    auto* b = platform::Named(new QPushButton(frame), name);
    b->setMinimumWidth(320);
    buttons->addWidget(b);
    if (command) connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
    return b;
  };
  add(cmdOpenF, [](FrmKlokken& w) { w.Commands().FileOpenClk(); });
  add(CmdLoad[0], [](FrmKlokken& w) { w.mmuComGet_Click(); });
  add(CmdNew[1], [](FrmKlokken& w) { w.Commands().FileNew(); });
  auto* cancel = platform::Named(new QPushButton(this), CmdCancel);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  // Captions are set once every named control exists.
  ui::SetLanguage(env, *this, Captions(env, std::nullopt));
}

void FrmSelectClkAct::Run(void (*command)(FrmKlokken&)) {
  // The command runs with the chooser already out of sight, and the dialog is accepted only after
  // it returns.
  hide();
  command(main_);
  accept();
}

void ShowStartChooser(FrmKlokken& main, const model::Env& env) {
  FrmSelectClkAct dlg(main, env);
  platform::ShowModal(dlg);
}

}  // namespace clk

#include "clock/FrmSelectClkAct.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SetLanguage.h"
#include "clock/FrmKlokken.h"
#include "platform/qt/Modal.h"

namespace clk {

FrmSelectClkAct::FrmSelectClkAct(FrmKlokken& main, const model::Env& env) : QDialog(&main), main_(main) {
  setObjectName("FrmSelectClkAct");
  setWindowTitle("VANTORIX Domotic System");
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fraSelectA");
  auto* buttons = new QVBoxLayout(frame);
  auto add = [&](const char* name, void (*command)(FrmKlokken&)) {
    auto* b = new QPushButton(name, frame);
    b->setObjectName(name);
    b->setMinimumWidth(320);
    buttons->addWidget(b);
    if (command) connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
    return b;
  };
  add("cmdOpenF", [](FrmKlokken& w) { w.Commands().FileOpenClk(); });
  add("CmdLoad_0", [](FrmKlokken& w) { w.mmuComGet_Click(); });
  add("CmdNew_1", [](FrmKlokken& w) { w.Commands().FileNew(); });
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CmdCancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  ui::SetLanguage(env, *this);
}

void FrmSelectClkAct::Run(void (*command)(FrmKlokken&)) {
  hide();
  command(main_);
  accept();
}

void ShowStartChooser(FrmKlokken& main, const model::Env& env) {
  FrmSelectClkAct dlg(main, env);
  platform::ShowModal(dlg);
}

}  // namespace clk

#include "print/FrmPrinting.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SetLanguage.h"

namespace print {

FrmPrinting::FrmPrinting(const model::Env& env, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPrinting");
  lblPrint_ = new QLabel(this);
  lblPrint_->setObjectName("LblPrint");
  cmdCancel_ = new QPushButton(this);
  cmdCancel_->setObjectName("CmdCancel");
  cmdCancel_->setProperty("Tag", QString("False"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblPrint_);
  layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
  app::SetLanguage(env, *this);
  connect(cmdCancel_, &QPushButton::clicked, this, &FrmPrinting::CmdCancel_Click);
}

bool FrmPrinting::Cancelled() const { return cmdCancel_->property("Tag").toString() == "True"; }

void FrmPrinting::CmdCancel_Click() { cmdCancel_->setProperty("Tag", QString("True")); }

}  // namespace print

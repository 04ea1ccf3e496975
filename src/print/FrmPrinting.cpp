#include "print/FrmPrinting.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

FrmPrinting::FrmPrinting(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPrinting");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  lblPrint_ = new QLabel(this);
  lblPrint_->setObjectName("LblPrint");
  lblPrint_->setAlignment(Qt::AlignCenter);
  lblPrint_->setMinimumWidth(260);
  layout->addWidget(lblPrint_);
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("CmdCancel");
  cmdCancel_->setProperty("Tag", "False");
  layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_->setProperty("Tag", "True"); });
}

void FrmPrinting::SetText(const QString& text) { lblPrint_->setText(text); }

QString FrmPrinting::CancelTag() const { return cmdCancel_->property("Tag").toString(); }

}  // namespace print

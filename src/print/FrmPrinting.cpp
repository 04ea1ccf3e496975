/*
 * Shows a label and a Cancel button whose "Tag" property holds the cancel flag as text. A click,
 * Esc through reject, and the title bar's close all end in CmdCancel_Click. That call sets "True"
 * only while the button is enabled, so after EndCancel nothing can set the flag. Cancelled
 * compares the tag with "True".
 */
#include "print/FrmPrinting.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SetLanguage.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/QtUi.h"
#include "print/FrmPrintingCaptions.h"
#include "platform/qt/ScreenFit.h"

namespace print {

FrmPrinting::FrmPrinting(const model::Env& env, QWidget* parent) : QDialog(parent) {
  platform::Named(this, printing::kWindow);
  lblPrint_ = platform::Named(new QLabel(this), printing::LblPrint);
  cmdCancel_ = platform::Named(new QPushButton(this), printing::CmdCancel);
  // Starts as "False", so Cancelled stays false until a press.
  cmdCancel_->setProperty("Tag", QString("False"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblPrint_);
  layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
  ui::SetLanguage(env, *this, printing::Captions(env, std::nullopt));
  connect(cmdCancel_, &QPushButton::clicked, this, &FrmPrinting::CmdCancel_Click);
}

void FrmPrinting::showEvent(QShowEvent* e) {
  platform::FitTitle(*this);
  platform::FitWindowToScreen(*this);
  QDialog::showEvent(e);
}

void FrmPrinting::closeEvent(QCloseEvent* e) {
  // A close from the window system counts as Cancel and keeps the box open, while the owner's own
  // close() is not spontaneous and goes through.
  if (e->spontaneous()) {
    CmdCancel_Click();
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);  // not the dialog's, which would only cancel
}

void FrmPrinting::SetText(const QString& text) { lblPrint_->setText(text); }

QString FrmPrinting::CancelTag() const { return cmdCancel_->property("Tag").toString(); }

bool FrmPrinting::Cancelled() const { return CancelTag() == "True"; }

void FrmPrinting::CmdCancel_Click() {
  // A disabled button ignores a late Esc or title bar close.
  if (cmdCancel_->isEnabled()) cmdCancel_->setProperty("Tag", QString("True"));
}

void FrmPrinting::EndCancel() { cmdCancel_->setEnabled(false); }

}  // namespace print

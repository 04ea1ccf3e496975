/*
 * Builds the language dialog from the fixed list of language choices. Each choice becomes a list
 * item that carries its base number. OK stores the current item's base and accepts, and
 * ChooseLanguage runs the dialog modally and returns that base.
 */
#include "ui/FrmTaal.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages/MessageIds.h"
#include "ui/FrmTaalControls.h"
#include "ui/Settings.h"
#include "model/Messages.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/Modal.h"
#include "platform/qt/TextQt.h"

namespace ui {
FrmTaal::FrmTaal(const model::Env& env, QWidget* parent) : QDialog(parent) {
  platform::Named(this, taal::kWindow);
  setWindowTitle("VANTORIX Domotic System");
  auto* frame = platform::Named(new QGroupBox("&Select Language: ", this), taal::fraSelectA);
  cboTaal_ = platform::Named(new QListWidget(frame), taal::CboTaal);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(cboTaal_);
  // No language is set yet: the button speaks English.
  auto* ok = platform::Named(new QPushButton(platform::ToQt(env.codePage, model::GetMsgIn(env, 0, msg::Ok)), this),
                             taal::CmdOK);
  // Makes Enter press OK.
  ok->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  for (const LanguageChoice& l : kLanguageChoices) {
    auto* item = new QListWidgetItem(QString::fromUtf8(l.name), cboTaal_);
    item->setData(Qt::UserRole, l.base);
    // The choice with base 0 starts selected, so pressing OK at once picks it.
    if (l.base == 0) cboTaal_->setCurrentItem(item);
  }
  // Makes the list tall enough for twelve rows plus its frame.
  cboTaal_->setMinimumHeight(cboTaal_->sizeHintForRow(0) * 12 + 2 * cboTaal_->frameWidth());
  connect(ok, &QPushButton::clicked, this, &FrmTaal::CmdOK_Click);
}

void FrmTaal::CmdOK_Click() {
  // If no item is current, chosen_ stays unset even though the dialog is accepted, so Chosen()
  // then returns nullopt.
  if (QListWidgetItem* item = cboTaal_->currentItem()) chosen_ = item->data(Qt::UserRole).toInt();
  accept();
}

std::optional<int32_t> ChooseLanguage(const model::Env& env) {
  FrmTaal dlg(env);
  platform::ShowModal(dlg);
  // Returns nullopt when the dialog was closed without OK.
  return dlg.Chosen();
}

}  // namespace ui

#pragma once
// The small modeless progress box of long work: a label and Cancel. The cancel flag is the
// text "True" or "False" in the Cancel button's tag, as the other windows that use the box read it.
#include <QDialog>

#include "model/Env.h"

class QLabel;
class QPushButton;

namespace print {

class FrmPrinting : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPrinting(const model::Env& env, QWidget* parent = nullptr);
  QLabel* LblPrint() const { return lblPrint_; }
  void SetText(const QString& text);
  // The Cancel button's Tag: "False" when loaded, "True" once it was pressed.
  QString CancelTag() const;
  bool Cancelled() const;
  void CmdCancel_Click();
  // The work can no longer be cancelled: the box offers no Cancel from here on.
  void EndCancel();

 protected:
  void reject() override { CmdCancel_Click(); }  // Esc is Cancel; the box stays open
  // The title bar's close button is Cancel too; the owner's close() takes the box away.
  void closeEvent(QCloseEvent* e) override;
  // Shown modeless, not through ShowModal: it widens itself for its title and fits its screen.
  void showEvent(QShowEvent* e) override;

 private:
  QLabel* lblPrint_;
  QPushButton* cmdCancel_;
};

}  // namespace print

#pragma once
// The small progress box of long runs (printing, the tree of outputs): a caption and a text
// that the caller sets, and a Cancel button whose press the caller reads between its steps.
#include <QDialog>

class QLabel;
class QPushButton;

namespace print {

class FrmPrinting : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPrinting(QWidget* parent = nullptr);

  void SetText(const QString& text);
  // The Cancel button's Tag: "False" when loaded, "True" once it was pressed.
  QString CancelTag() const;
  bool Cancelled() const { return CancelTag() == "True"; }

 private:
  QLabel* lblPrint_;
  QPushButton* cmdCancel_;
};

}  // namespace print

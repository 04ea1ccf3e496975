#pragma once
// The print dialog: the sections of the project documentation to print, and the run on OK.
#include <QDialog>
#include <QPrinter>
#include <array>
#include <functional>
#include <memory>

#include "model/Env.h"
#include "platform/Printer.h"
#include "print/PrintRun.h"

class QCheckBox;

namespace print {

class FrmPrint : public QDialog {
  Q_OBJECT
 public:
  using PrinterFactory = std::function<std::shared_ptr<platform::Printer>()>;
  FrmPrint(model::Env& env, PrinterFactory makePrinter, ModulePictures pictures,
           QWidget* parent = nullptr);

  PrintChoices Choices() const;
  void CmdOK_Click();
  void CmdCancel_Click() { reject(); }

 private:
  QCheckBox* Box(const char* name, int index);

  model::Env& env_;
  PrinterFactory makePrinter_;
  ModulePictures pictures_;
  std::array<QCheckBox*, 5> chkOut_{};  // ChkOut 1..4
  std::array<QCheckBox*, 3> chkInt_{};  // ChkInt 1..2
  std::array<QCheckBox*, kFunctionSections.size()> chkFnc_{};  // in the order of kFunctionSections
  QCheckBox* chkOption_ = nullptr;
};

// The main window's File > Print and its toolbar button "Print": the dialog over the printer
// that the printer set-up chose.
void ShowFrmPrint(model::Env& env, QPrinter& printer);

}  // namespace print

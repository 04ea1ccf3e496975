#pragma once
// The print dialog: the sections of the project documentation to print, and the run on OK.
#include <QDialog>
#include <QPrinter>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "model/Env.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "platform/qt/PrintQueue.h"
#include "print/FrmPrintCaptions.h"
#include "print/PrintRun.h"

class QCheckBox;
namespace platform {
class QtFileDialogs;
}

namespace print {

// Where a print goes: the device, and the PDF file (a path of the desktop) or the printer it
// prints into, as a failure names them. No device: none was chosen, and nothing prints.
struct PrintTarget {
  std::shared_ptr<platform::Printer> device;
  std::string pdfFile;
  std::string printer;
};

class FrmPrint : public QDialog {
  Q_OBJECT
 public:
  // Called on OK, before the dialog goes: a file box it opens stands over the dialog.
  using PrinterFactory = std::function<PrintTarget()>;
  FrmPrint(model::Env& env, PrinterFactory makePrinter, ModulePictures pictures, QWidget* parent = nullptr);

  PrintChoices Choices() const;
  void CmdOK_Click();
  void CmdCancel_Click() { reject(); }

 private:
  QCheckBox* Box(printdialog::C::Check box);

  model::Env& env_;
  PrinterFactory makePrinter_;
  ModulePictures pictures_;
  std::array<QCheckBox*, 5> chkOut_{};                         // ChkOut 1..4
  std::array<QCheckBox*, 3> chkInt_{};                         // ChkInt 1..2
  std::array<QCheckBox*, kFunctionSections.size()> chkFnc_{};  // in the order of kFunctionSections
  QCheckBox* chkOption_ = nullptr;
};

// The run as the dialog makes it, with the progress box's events served as its texts are placed;
// `lastLook` as RunPrint takes it.
RunResult PrintDocumentation(model::Env& env, platform::Printer& device, const PrintChoices& choices,
                             const ModulePictures& pictures, const std::function<bool()>& cancelled,
                             const std::function<bool()>& lastLook = {});

// What a failed print tells the user: the temporary folder that could not hold the document,
// the PDF file that could not be written, or the printer that could not print (and a print
// server that did not answer in time) and where another one is chosen, with the system's reason
// where it gave one. UTF-8, for MsgBoxUtf8.
std::string PrintFailedText(const model::Env& env, const PrintTarget& target, const std::string& problem);
// The file box of a print to a PDF file: the project's name with ".pdf", replacing asked first.
platform::FileDialogSpec PdfFileSpec(const model::Env& env);

// The main window's File > Print and its toolbar button "Print": the dialog over the printer
// that the printer set-up chose, a job titled by the project's file name. Where that prints
// nowhere (a system without any printer, and no PDF file chosen in the set-up) each print asks
// for its PDF file. Over `parent` (the main window), whose icon it and its boxes show.
// The print server is given `answerSeconds` at each step of the hand-over to a queue. A queue
// that takes the document but whose printer does not print now is told, with the server's reason.
void ShowFrmPrint(model::Env& env, QPrinter& printer, platform::FileDialogs& dialogs, QWidget* parent = nullptr,
                  int answerSeconds = platform::kQueueAnswerSeconds);
// The same on the printer of the printer set-up. Where the set-up has made none yet and the print
// server does not answer in time, the user is told so, with the server's address, and nothing
// prints.
void ShowFrmPrint(model::Env& env, platform::QtFileDialogs& dialogs, QWidget* parent = nullptr);

}  // namespace print

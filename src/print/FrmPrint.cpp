#include "print/FrmPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/ModelNames.h"
#include "ui/SetLanguage.h"
#include "platform/qt/FormWidgets.h"
#include "print/FrmPrintCaptions.h"
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/qt/Modal.h"
#include "platform/qt/PrintQueue.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrinting.h"
#include "print/ModulePictures.h"

namespace print {
namespace {

QFrame* Line(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

using namespace printdialog;

QLabel* Label(C::Label name, QWidget* parent) { return platform::Named(new QLabel(parent), name); }

constexpr qint64 kEventPassMs = 10;

// The project's file, or the name a new project is given.
std::string ProjectFileOf(const model::Env& env) {
  return env.prj.ProjectFile.empty() ? ui::DefaultFileNameOf(env) : env.prj.ProjectFile;
}

}  // namespace

QCheckBox* FrmPrint::Box(printdialog::C::Check box) { return platform::Named(new QCheckBox(this), box); }

FrmPrint::FrmPrint(model::Env& env, PrinterFactory makePrinter, ModulePictures pictures, QWidget* parent)
    : QDialog(parent), env_(env), makePrinter_(std::move(makePrinter)), pictures_(std::move(pictures)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  platform::Named(this, printdialog::kWindow);
  auto* frame = platform::Named(new QGroupBox(this), FraPrint);
  auto* grid = new QGridLayout(frame);
  int row = 0;
  grid->addWidget(Label(LblOutput, frame), row, 0);
  for (int i = 1; i <= 4; ++i) {
    QCheckBox* b = chkOut_[size_t(i)] = Box(ChkOut[i]);
    b->setParent(frame);
    grid->addWidget(b, row++, 1, 1, 2);
  }
  // Nothing fills the not-connected list yet: its box stays out of sight.
  chkOut_[4]->setVisible(false);
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  grid->addWidget(Label(LblInput, frame), row, 0);
  for (int i = 1; i <= 2; ++i) {
    QCheckBox* b = chkInt_[size_t(i)] = Box(ChkInt[i]);
    b->setParent(frame);
    grid->addWidget(b, row++, 1, 1, 2);
  }
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  grid->addWidget(Label(LblFunction, frame), row, 0);
  for (size_t i = 0; i < kFunctionSections.size(); ++i) {
    QCheckBox* b = chkFnc_[i] = Box(ChkFnc[kFunctionSections[i]]);
    b->setParent(frame);
    grid->addWidget(b, row + int(i % 6), 1 + int(i / 6));
  }
  row += 6;
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  chkOption_ = Box(ChkOption);
  chkOption_->setParent(frame);
  grid->addWidget(chkOption_, row++, 1, 1, 2);

  // The dialog has no default button: Enter on a box ticks nothing and prints nothing, Enter on
  // OK or Cancel presses it.
  auto* ok = platform::Named(new QPushButton(this), CmdOK);
  ok->setAutoDefault(false);
  auto* cancel = platform::Named(new QPushButton(this), CmdCancel);
  cancel->setAutoDefault(false);
  platform::EnterPressesFocusedButton(*this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(frame, 0, 0, 1, 2);
  layout->addWidget(ok, 1, 0);
  layout->addWidget(cancel, 1, 1);

  ui::SetLanguage(env_, *this, Captions(env_, std::nullopt));
  connect(ok, &QPushButton::clicked, this, &FrmPrint::CmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &FrmPrint::CmdCancel_Click);
  QApplication::restoreOverrideCursor();
}

PrintChoices FrmPrint::Choices() const {
  PrintChoices c;
  for (int i = 1; i <= 4; ++i) c.out[size_t(i)] = chkOut_[size_t(i)]->isChecked();
  for (int i = 1; i <= 2; ++i) c.input[size_t(i)] = chkInt_[size_t(i)]->isChecked();
  for (size_t i = 0; i < kFunctionSections.size(); ++i) c.fnc[size_t(kFunctionSections[i])] = chkFnc_[i]->isChecked();
  c.option = chkOption_->isChecked();
  return c;
}

void FrmPrint::CmdOK_Click() {
  // The device first: a PDF file box cancelled leaves the dialog open with its choices.
  const PrintTarget target = makePrinter_();
  if (!target.device) return;
  hide();
  FrmPrinting progress(env_, parentWidget());
  progress.show();
  // The last look at Cancel serves a click not served yet; from then on the box offers none,
  // while the document is handed over.
  auto lastLook = [&] {
    QCoreApplication::processEvents();
    if (progress.Cancelled()) return true;
    progress.EndCancel();
    QCoreApplication::processEvents();
    return false;
  };
  const RunResult result = PrintDocumentation(
      env_, *target.device, Choices(), pictures_, [&] { return progress.Cancelled(); }, lastLook);
  // Gone from the screen before anything else is said.
  progress.close();
  QCoreApplication::processEvents();
  if (result == RunResult::PrinterFailed && env_.ui)
    model::MsgBoxUtf8(env_, PrintFailedText(env_, target, target.device->Problem()), platform::Buttons::OK,
                      platform::Icon::Critical, 1, model::kTitleSystems);
  // A queue that has the document, whose printer does not print it now.
  if (result == RunResult::Printed && env_.ui && !target.device->Waits().empty())
    model::MsgBoxUtf8(env_,
                      model::InUtf8(env_, model::GetMsg(env_, msg::TheDocumentWaitsInThePrintersQueue)) +
                          model::kBoxBreak + target.printer + ": " + target.device->Waits(),
                      platform::Buttons::OK, platform::Icon::Exclamation, 1, model::kTitleSystems);
  accept();
}

RunResult PrintDocumentation(model::Env& env, platform::Printer& device, const PrintChoices& choices,
                             const ModulePictures& pictures, const std::function<bool()>& cancelled,
                             const std::function<bool()>& lastLook) {
  platform::SystemLocale systemLocale;
  platform::SystemWallClock clock;
  // The window's events run at the first placing of a text and then every few milliseconds: a
  // pass for each of the thousands of texts cost more than drawing them, and Cancel is read
  // between sections all the same.
  QElapsedTimer sincePass;
  auto doEvents = [&sincePass] {
    if (sincePass.isValid() && sincePass.elapsed() < kEventPassMs) return;
    QCoreApplication::processEvents();
    sincePass.start();
  };
  PageRun run{env, device, env.locale ? *env.locale : systemLocale, clock, doEvents};
  return RunPrint(run, choices, DefaultSectionPrinters(pictures), cancelled, lastLook);
}

std::string PrintFailedText(const model::Env& env, const PrintTarget& target, const std::string& problem) {
  const std::string reason = problem.empty() ? std::string() : model::kBoxBreak + problem;
  using Refusal = platform::Printer::Refusal;
  const Refusal refusal = target.device ? target.device->RefusedBy() : Refusal::Target;
  // A range of pages that the document does not reach, whatever it was to go to.
  if (refusal == Refusal::Range)
    return model::InUtf8(env, model::FillIn(model::GetMsg(env, msg::ThePageRangeHoldsNoPageOfTheDocument),
                                            {problem, std::to_string(target.device->Page())}));
  // The temporary folder that could not hold the document, whatever it was to go to.
  if (refusal == Refusal::Spool)
    return model::InUtf8(env, model::GetMsg(env, msg::TheDocumentCouldNotBeMadeInTheTemporaryFolder)) + reason;
  if (!target.pdfFile.empty())
    return model::InUtf8(env, model::GetMsg(env, msg::ThePdfFileCouldNotBeWritten) + model::kBoxBreak) +
           target.pdfFile + reason;
  const std::string failed = model::InUtf8(
      env, model::GetMsg(env, msg::ThePrinterCouldNotPrintTheDocument) + model::kBoxBreak);
  // A server that did not answer is named, and how long it was given: every printer the set-up
  // lists is that server's, and a PDF file is what can be chosen.
  if (refusal == Refusal::NoAnswer)
    return failed + (target.printer.empty() ? std::string() : target.printer + ": ") +
           NoAnswerLeavesAPdfFile(env, problem, target.device->AnswerSeconds());
  // The printer as the set-up lists it, and what its server said.
  std::string printer = target.printer;
  if (!printer.empty() && !problem.empty()) printer += ": " + problem;
  else if (printer.empty()) printer = problem;
  return failed + (printer.empty() ? std::string() : printer + model::kBoxBreak) +
         model::InUtf8(env,
                       model::FillIn(model::GetMsg(env, msg::ChooseAnotherPrinterOrAPdfFile), PrinterSetupPath(env)));
}

platform::FileDialogSpec PdfFileSpec(const model::Env& env) {
  std::string name = ProjectFileOf(env);
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) name.resize(dot);
  platform::FileDialogSpec spec;
  spec.fileName = name + ".pdf";
  spec.filters = {{model::GetMsg(env, msg::PdfFiles) + " (*.pdf) ", "*.pdf"}};
  spec.defaultExtension = "pdf";
  spec.confirmOverwrite = true;
  return spec;
}

void ShowFrmPrint(model::Env& env, QPrinter& printer, platform::FileDialogs& dialogs, QWidget* parent,
                  int answerSeconds) {
  // The printer keeps no file of this print's own: the next print asks again.
  const bool askForFile = platform::PrintsNowhere(printer);
  // The queue lists the job by the name of the project's file.
  const std::string file = ProjectFileOf(env);
  printer.setDocName(QFile::decodeName(file.substr(file.rfind('/') + 1).c_str()));
  FrmPrint dlg(
      env,
      [&]() -> PrintTarget {
        PrintTarget target;
        QString file;
        if (askForFile) {
          const std::optional<std::string> path = dialogs.SaveFile(PdfFileSpec(env));
          if (!path) return {};
          file = QFile::decodeName(path->c_str());
          target.pdfFile = *path;
        } else if (printer.outputFormat() == QPrinter::PdfFormat) {
          target.pdfFile = QFile::encodeName(printer.outputFileName()).toStdString();
        } else {
          target.printer = printer.printerName().toStdString();
        }
        target.device = std::make_shared<platform::QtPrinter>(printer, env.codePage, DrawModulePicture, file,
                                                              answerSeconds);
        return target;
      },
      ModulePicture, parent);
  platform::ShowModal(dlg);
}

void ShowFrmPrint(model::Env& env, platform::QtFileDialogs& dialogs, QWidget* parent) {
  std::string silentServer;
  if (QPrinter* printer = dialogs.Printer(&silentServer))
    return ShowFrmPrint(env, *printer, dialogs, parent, dialogs.AnswerSeconds());
  if (env.ui)
    model::MsgBoxUtf8(env,
                      model::InUtf8(env, model::GetMsg(env, msg::ThePrinterCouldNotPrintTheDocument)) +
                          model::kBoxBreak + NoAnswerLeavesAPdfFile(env, silentServer, dialogs.AnswerSeconds()),
                      platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
}

}  // namespace print

#include "print/FrmPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/SetLanguage.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/qt/Modal.h"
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

QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

QCheckBox* FrmPrint::Box(const char* name, int index) {
  auto* box = new QCheckBox(this);
  const QString objectName = index < 0 ? QString(name) : QString("%1_%2").arg(name).arg(index);
  box->setObjectName(objectName);
  return box;
}

FrmPrint::FrmPrint(model::Env& env, PrinterFactory makePrinter, ModulePictures pictures, QWidget* parent)
    : QDialog(parent), env_(env), makePrinter_(std::move(makePrinter)), pictures_(std::move(pictures)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName("FrmPrint");
  auto* frame = new QGroupBox(this);
  frame->setObjectName("FraPrint");
  auto* grid = new QGridLayout(frame);
  int row = 0;
  grid->addWidget(Label("LblOutput", frame), row, 0);
  for (int i = 1; i <= 4; ++i) {
    QCheckBox* b = chkOut_[size_t(i)] = Box("ChkOut", i);
    b->setParent(frame);
    grid->addWidget(b, row++, 1, 1, 2);
  }
  // Nothing fills the not-connected list yet: its box stays out of sight.
  chkOut_[4]->setVisible(false);
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  grid->addWidget(Label("LblInput", frame), row, 0);
  for (int i = 1; i <= 2; ++i) {
    QCheckBox* b = chkInt_[size_t(i)] = Box("ChkInt", i);
    b->setParent(frame);
    grid->addWidget(b, row++, 1, 1, 2);
  }
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  grid->addWidget(Label("LblFunction", frame), row, 0);
  for (size_t i = 0; i < kFunctionSections.size(); ++i) {
    QCheckBox* b = chkFnc_[i] = Box("ChkFnc", kFunctionSections[i]);
    b->setParent(frame);
    grid->addWidget(b, row + int(i % 6), 1 + int(i / 6));
  }
  row += 6;
  grid->addWidget(Line(frame), row++, 0, 1, 3);
  chkOption_ = Box("ChkOption", -1);
  chkOption_->setParent(frame);
  grid->addWidget(chkOption_, row++, 1, 1, 2);

  auto* ok = new QPushButton(this);
  ok->setObjectName("CmdOK");
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CmdCancel");
  cancel->setAutoDefault(false);
  auto* layout = new QGridLayout(this);
  layout->addWidget(frame, 0, 0, 1, 2);
  layout->addWidget(ok, 1, 0);
  layout->addWidget(cancel, 1, 1);

  ui::SetLanguage(env_, *this);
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
  hide();
  FrmPrinting progress(env_, parentWidget());
  progress.show();
  platform::SystemLocale systemLocale;
  platform::SystemWallClock clock;
  std::shared_ptr<platform::Printer> printer = makePrinter_();
  PageRun run{env_, *printer, env_.locale ? *env_.locale : systemLocale, clock,
              [] { QCoreApplication::processEvents(); }};
  const RunResult result =
      RunPrint(run, Choices(), DefaultSectionPrinters(pictures_), [&] { return progress.Cancelled(); });
  progress.close();
  if (result == RunResult::PrinterFailed && env_.ui)
    model::MsgBox(env_, model::GetMsg(env_, 1600), platform::Buttons::OK, platform::Icon::Critical);
  accept();
}

void ShowFrmPrint(model::Env& env, QPrinter& printer) {
  FrmPrint dlg(
      env, [&] { return std::make_shared<platform::QtPrinter>(printer, env.codePage, ModulePictureImage); },
      ModulePicture);
  platform::ShowModal(dlg);
}

}  // namespace print

#pragma once
// The options dialog: project options, the central-unit model and the program settings on
// five pages. Loading, OK and the handlers are the plain functions of OptionsDialog; this
// window holds the widgets they act on.
#include <QDialog>
#include <vector>

#include "ui/AppContext.h"
#include "app/OptionsDialog.h"
#include "platform/qt/FormWidgets.h"

class QGridLayout;

namespace app {

class FrmOptions : public QDialog, private platform::QtFormControls<OptionsView> {
  Q_OBJECT
 public:
  FrmOptions(ui::AppContext& ctx, OptionsHooks hooks, QWidget* parent = nullptr);
  ~FrmOptions() override;

  void CmdOK_Click();
  void CmdCancel_Click();
  void CmdPrgModem_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;  // F1: the context help

 private:
  QWidget* PageSystem();
  QWidget* PageOption();
  QWidget* PageSensor();
  QWidget* PageCommunication();
  QWidget* PageLocal();
  // A value field with its spinner, placed in a row of `grid` under a label.
  void AddValueField(QGridLayout* grid, int row, C::Label label, C::Field field, C::Plain spinner);
  // The kind list, item list and New and Edit buttons of a function picker.
  void AddFunctionPicker(QGridLayout* grid, int row, FunctionPicker picker);
  // Leaving a value field, or OK pressed while it has the focus.
  void ValueFieldLeft(C::Field field);

  ui::AppContext& ctx_;
  OptionsHooks hooks_;
  OptionsState state_;
  std::vector<C::Field> valueFields_;
};

}  // namespace app

#pragma once
// The options dialog: project options, the central-unit model and the program settings on
// five pages. Loading, OK and the handlers are the plain functions of OptionsDialog; this
// window holds the widgets they act on.
#include <QAbstractSpinBox>
#include <QDialog>
#include <map>
#include <memory>

#include "ui/AppContext.h"
#include "app/OptionsDialog.h"
#include "platform/qt/QtControls.h"

class QGridLayout;
class QTabWidget;

namespace app {

class FrmOptions : public QDialog, public OptionsView {
  Q_OBJECT
 public:
  FrmOptions(ui::AppContext& ctx, OptionsHooks hooks, QWidget* parent = nullptr);
  ~FrmOptions() override;

  void CmdOK_Click();
  void CmdCancel_Click();
  void CmdPrgModem_Click();

  platform::ListControl& List(const std::string& name) override;
  platform::ValueField& Field(const std::string& name) override;
  std::string Text(const std::string& name) const override;
  void SetText(const std::string& name, const std::string& text) override;
  bool Checked(const std::string& name) const override;
  void SetChecked(const std::string& name, bool checked) override;
  void SetEnabled(const std::string& name, bool enabled) override;
  void SetVisible(const std::string& name, bool visible) override;
  void SetCaption(const std::string& name, const std::string& text) override;
  void ShowPage(int page) override;
  void Focus(const std::string& name) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;  // F1: the context help

 private:
  QWidget* PageSystem();
  QWidget* PageOption();
  QWidget* PageSensor();
  QWidget* PageCommunication();
  QWidget* PageLocal();
  QComboBox* Combo(const char* name, QWidget* parent);
  // A value field with its spinner, placed in a row of `grid` under a label.
  void AddValueField(QGridLayout* grid, int row, const char* label, const char* text, const char* spinner);
  // The kind list, item list and New and Edit buttons of a function picker.
  void AddFunctionPicker(QGridLayout* grid, int row, FunctionPicker picker);
  QWidget* Child(const std::string& name) const;
  // Leaving a value field, or OK pressed while it has the focus.
  void ValueFieldLeft(const std::string& name);

  ui::AppContext& ctx_;
  OptionsHooks hooks_;
  OptionsState state_;
  QTabWidget* tabs_ = nullptr;
  std::map<std::string, std::unique_ptr<platform::ComboList>> lists_;
  std::map<std::string, std::unique_ptr<platform::LineField>> fields_;
};

}  // namespace app

#pragma once
// The two-function editor: process, if-then-else, timed, motor, fan, transparent and
// motion-detector functions. One form whose frames are moved, shrunk and hidden for the kind;
// each referenced function is a function row. The logic is TwoFunctionEditor's.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "editors/TwoFunctionEditor.h"

class QGroupBox;
class QLineEdit;

namespace editors {

class FrmTwoFunction : public EditorForm, private TwoFunctionView {
 public:
  FrmTwoFunction(FormInteractie& dispatcher, QWidget* parent);
  ~FrmTwoFunction() override;
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  FncSelector& Selector(int row) override { return rows_[size_t(row)]->Selector(); }
  platform::ListControl& RowList(int row, RowPart part) override { return rows_[size_t(row)]->List(part); }
  platform::ListControl& List(const std::string& name) override;
  std::string Text(const std::string& name) const override;
  void SetText(const std::string& name, const std::string& text) override;
  void SetVisible(const std::string& name, bool visible) override;
  void ApplyLayout(const TwoFunctionLayout& layout);

  TwoFunctionState state_;
  QLineEdit* txtName_;
  std::array<QGroupBox*, 2> fraOutp_{};
  QGroupBox* fraOpt_;
  QWidget* fraIf_;
  std::array<std::unique_ptr<FncSelectorRow>, 3> rows_;
  std::map<std::string, platform::ComboList> lists_;
};

}  // namespace editors

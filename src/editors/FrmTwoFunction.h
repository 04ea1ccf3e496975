#pragma once
// The two-function editor: process, if-then-else, timed, motor, fan, transparent and
// motion-detector functions. One form whose frames are moved, shrunk and hidden for the kind;
// each referenced function is a function row. The logic is TwoFunctionEditor's.
#include <array>
#include <memory>

#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "editors/TwoFunctionEditor.h"
#include "platform/qt/FormWidgets.h"

namespace editors {

class FrmTwoFunction : public EditorForm, private platform::QtFormControls<TwoFunctionView> {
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
  void ApplyLayout(const TwoFunctionLayout& layout);

  TwoFunctionState state_;
  std::array<std::unique_ptr<FncSelectorRow>, 3> rows_;
};

}  // namespace editors

#pragma once
// The condition editor (code 60): a name and five rows, each a function with its comparison
// and its logic link to the next row. Its logic is CondEditor's; this window holds the widgets.
#include <array>

#include "editors/CondEditor.h"
#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"

class QLineEdit;
class QPushButton;

namespace editors {

class FrmCond : public EditorForm, public ConditionView {
 public:
  FrmCond(FormInteractie& dispatcher, QWidget* parent);
  ~FrmCond() override;
  void Load() override;

  std::string Name() const override;
  void SetName(const std::string& name) override;
  FncSelector& Row(int row) override { return rows_.at(size_t(row))->Selector(); }
  void SetOperator(int row, bool logic, bool enabled, const std::string& caption) override;

 protected:
  bool CheckInput() override { return NameGiven(Name()); }
  void WriteRecord() override { StoreCondition(env_, *this, edit_); }

 private:
  ConditionEdit edit_;
  QLineEdit* txtName_;
  std::array<FncSelectorRow*, kConditionRows> rows_{};  // children of fraFormule
  std::array<QPushButton*, kConditionRows> cmdCond_{}, cmdLog_{};
};

}  // namespace editors

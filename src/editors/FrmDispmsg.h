#pragma once
// The display message editor: name, two display lines of 16 characters in a fixed-pitch font,
// an alarm on every LCD interface or a message on one interface, and the number of beeps.
// The logic is DispmsgEditor's.
#include <memory>
#include <optional>

#include "editors/DispmsgEditor.h"
#include "editors/FormInteractie.h"
#include "platform/qt/QtControls.h"

namespace editors {

class FrmDispmsg : public EditorForm, private DispmsgView {
 public:
  FrmDispmsg(FormInteractie& dispatcher, QWidget* parent);
  ~FrmDispmsg() override;
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  platform::ListControl& Panels() override { return *panels_; }
  platform::ValueField& Beeps() override { return *beeps_; }
  std::string Text(const std::string& name) const override;
  void SetText(const std::string& name, const std::string& text) override;
  bool Checked(const std::string& name) const override;
  void SetChecked(const std::string& name, bool checked) override;
  void SetEnabled(const std::string& name, bool enabled) override;

  DispmsgState state_;
  std::optional<platform::ComboList> panels_;
  std::unique_ptr<platform::LineField> beeps_;
};

}  // namespace editors

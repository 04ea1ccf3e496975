#pragma once
// The language choice, shown at start when the settings hold no valid language.
#include <QDialog>
#include <optional>

#include "model/Env.h"

class QListWidget;

namespace ui {

class FrmTaal : public QDialog {
  Q_OBJECT
 public:
  explicit FrmTaal(const model::Env& env, QWidget* parent = nullptr);
  // The base chosen with OK; nullopt when the dialog was closed otherwise.
  std::optional<int32_t> Chosen() const { return chosen_; }

 private:
  void CmdOK_Click();
  QListWidget* cboTaal_;
  std::optional<int32_t> chosen_;
};

// Shows the language choice modally.
std::optional<int32_t> ChooseLanguage(const model::Env& env);

}  // namespace ui

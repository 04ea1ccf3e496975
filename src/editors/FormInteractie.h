#pragma once
// The road by which items are created and edited in their own editor windows: a free record is
// reserved and named, the editor of the item's kind opens modally on it, and its OK or Cancel
// decides whether the item stays. Editors nest: a function row's New and Edit come back here.
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/AppContext.h"
#include "editors/EditAction.h"
#include "editors/FncSelector.h"

namespace editors {

class FormInteractie;

// Base of every editor window opened through the dispatcher.
class EditorForm : public QDialog {
  Q_OBJECT
 public:
  EditorForm(FormInteractie& dispatcher, QWidget* parent);

  // Set by the dispatcher before the window loads.
  int16_t NewFnc = 0;
  int16_t NewLd = 0;
  EditAction Action = action::None;

  // Reads the record NewLd of kind NewFnc into the window.
  virtual void Load() = 0;

 protected:
  // The input is acceptable; a refusal tells the user and keeps the window open.
  virtual bool CheckInput() { return true; }
  virtual void WriteRecord() = 0;
  // The preset and touch-screen editors only hand their working data back.
  virtual bool MarksProjectChanged() const { return true; }
  // Cancel of a new or copied item frees its record again (not for the input-module,
  // touch-screen and preset editors).
  virtual bool CancelRemovesNewItem() const { return true; }
  // Cancel sets EditResult False (the touch-screen editor leaves it as it was).
  virtual bool CancelClearsResult() const { return true; }

  // The usual check: a name that is empty once trailing blanks go is refused with "Enter a name!".
  bool NameGiven(const std::string& name);

  // The buttons `CmdOK` and `CmdCancel` (1035 x 375 twips) at `left`, wired to the handlers below.
  struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
  };
  OkCancel AddOkCancel(int left, int okTop, int cancelTop);
  // The same buttons at their width, added to a window's layout.
  void AddOkCancel(QBoxLayout& layout);

  // The OK and Cancel buttons end here. Closing the window any other way is a Cancel.
  void CmdOK_Click();
  void CmdCancel_Click();
  void reject() override { CmdCancel_Click(); }
  // OK and Cancel come last in the Tab order, after the rows a window makes as it loads.
  void showEvent(QShowEvent* e) override;

  FormInteractie& dispatcher_;
  model::Env& env_;

 private:
  OkCancel okCancel_{};
};

using EditorFactory = std::function<std::unique_ptr<EditorForm>(FormInteractie&, QWidget* parent)>;

class FormInteractie : public ItemEditors {
 public:
  explicit FormInteractie(ui::AppContext& ctx, QWidget* mainWindow = nullptr) : ctx_(ctx), main_(mainWindow) {}

  // The window the outermost editors open over.
  void SetMainWindow(QWidget* window) { main_ = window; }
  // The editor window of some kinds.
  void Register(std::initializer_list<int16_t> kinds, EditorFactory factory);
  void Register(std::span<const int16_t> kinds, EditorFactory factory);
  // The kinds that have an editor, in order.
  std::vector<int16_t> Kinds() const;

  // Reserves, names and resets a record of the kind and opens its editor. An empty `name`
  // receives the default name. The new index, or -1 when nothing was created.
  int NewFunctionDialog(int16_t kind, std::string& name);
  // True when the editor did not end with OK.
  bool EditFunctionDialog(int16_t kind, int16_t index);
  // Shows a fresh editor of the kind on a record; a kind without editor only beeps.
  void OpenEditorForm(int16_t kind, int16_t index, EditAction action);

  // How the last editor closed: true after OK.
  bool EditResult = false;

  ui::AppContext& Context() { return ctx_; }

  int NewItem(int16_t kind) override {
    std::string name;
    return NewFunctionDialog(kind, name);
  }
  void EditItem(int16_t kind, int16_t index) override { EditFunctionDialog(kind, index); }

 private:
  ui::AppContext& ctx_;
  QWidget* main_;
  std::map<int16_t, EditorFactory> factories_;
  std::vector<QWidget*> open_;  // the editors shown, innermost last: the parent of the next
};

}  // namespace editors

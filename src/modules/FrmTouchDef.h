#pragma once
// The input-module editor window: the module's data, its picture with the key buttons, and the
// key, sensor and audio tabs. The logic is TouchDefEditor's; the window shows what it sets and
// forwards its controls' events to it.
#include <functional>
#include <memory>
#include <vector>

#include "ui/AppContext.h"
#include "editors/FormInteractie.h"
#include "modules/PalvenOpener.h"
#include "modules/TouchDefEditor.h"
#include "modules/TouchScreenHooks.h"

class QLayout;
class QLineEdit;
class QShowEvent;

namespace modules {

class FrmTouchDef : public editors::EditorForm {
  Q_OBJECT
 public:
  // The controls of this window are those of the view it holds apart (`View`), and so is its id.
  using ControlsForm = TouchDefView;

  // `rowEditors` opens the nested editors of the rows' New and Edit (the dispatcher when none).
  FrmTouchDef(editors::FormInteractie& dispatcher, QWidget* parent, editors::ItemEditors* rowEditors = nullptr);
  ~FrmTouchDef() override;

  // The touch-screen editor's side: by default the touch-screen editor through the dispatcher,
  // with this window's own record bookkeeping; hooks set for the program replace it.
  void SetTouchScreenHooks(TouchScreenHooks hooks) { hooks_ = std::move(hooks); }
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;
  // The module is never removed by Cancel: the opener made it, or it was there.
  bool CancelRemovesNewItem() const override { return false; }
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class View;
  void Build(editors::ItemEditors* rowEditors);
  QWidget* BuildData();
  QWidget* BuildPicture();
  void BuildKeyTab(QWidget* tab, editors::ItemEditors* rowEditors);
  QLayout* BuildKeyOptions(QWidget* tab);
  void BuildSensorTab(QWidget* tab, editors::ItemEditors* rowEditors);
  QWidget* BuildPresets(QWidget* parent);
  void KeepSensorPlaces();
  QWidget* BuildPresetTabs(QWidget* parent, editors::ItemEditors* rowEditors);
  void BuildAudioTab(QWidget* tab);
  QLineEdit* StoredText(QWidget* parent, touchdef::C::Text box, int limit);
  void SizeFields();
  std::function<void()> Call(void (TouchDefEditor::*handler)());
  void Connect();
  void ConnectLists();
  void ConnectBoxes();
  void ConnectButtons();
  void ConnectRows();
  static std::vector<touchdef::C::Any> LeftFields();
  void LeaveField(QObject* field);
  void OkClicked();

  std::unique_ptr<View> view_;
  std::unique_ptr<TouchDefEditor> editor_;
  PalvenSession palvenSession_;
  TouchScreenHooks hooks_;
  bool okPending_ = false;
  bool activated_ = false;
  bool closing_ = false;
};

// The hooks every input-module editor made afterwards takes.
void SetTouchScreenHooks(TouchScreenHooks hooks);

// Opens the editor on the module at bus address `newLd` as the list window does: `newFnc`
// names the button shown first (110 + key, 20 + key, 31 + key; anything else: the first).
// True when OK stored the module.
bool ShowInputModuleEditor(ui::AppContext& ctx, editors::ItemEditors* editors, int newFnc, int newLd,
                           QWidget* parent = nullptr);

}  // namespace modules

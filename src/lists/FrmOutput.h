#pragma once
// The output-module editor: one output module with its name, type, module number and channel
// rows. The logic is in OutputEditor; this window shows it and forwards its events.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "lists/OutputEditor.h"
#include "model/Env.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lists {

// What the editor needs from the rest of the program.
struct OutputEditorServices {
  // Creates a room (kind 101) in its editor: the new room's index, -1 when none was made.
  std::function<int(int kind, const std::string& name)> newFunctionDialog;
  // Edits room `index`: false when the editor was cancelled.
  std::function<bool(int kind, int index)> editFunctionDialog;
  // OK changed the project: the Save button is enabled.
  std::function<void()> markChanged;
};

class FrmOutput : public QDialog {
 public:
  FrmOutput(model::Env& env, OutputEditorState& state, OutputEditorServices services, QWidget* parent = nullptr);
  ~FrmOutput() override;
  // Loads the module the opener named; false when no module holds it.
  bool Load(int newGroup, int newFnc, int newLd);
  bool EditResult() const { return editResult_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The steps of the constructor.
  QWidget* MakeTypeFrame();
  QWidget* MakeAddressFrame();
  void MakePictureFrame();
  QWidget* MakeChannelRows();
  void MakeChannelRow(QGridLayout& grid, int i);
  QWidget* MakeOptionsTab();
  void MakeButtons();
  void Arrange(QWidget* types, QWidget* address, QWidget* channels, QWidget* options);
  void ConnectHandlers();

  void CmbType_Change();
  // The picture, the channel buttons, the icon lists and the pulse field of the working type.
  void ShowType();
  void Relayout();
  void SetScreenIcons();
  void FillRooms();
  void Toets_Click(int index);
  void CmbRoom_Change(int i);
  void CmbIcon_Change(int i);
  void CmdRoomNew_Click(int i);
  void CmdRoomEdit_Click(int i);
  void FieldLeft(QLineEdit* field, QWidget* newFocus);
  void CmdOK_Click();
  void ShowRowNumbers();
  QString Qt(const std::string& bytes) const;
  std::string Bytes(const QString& text) const;

  model::Env& env_;
  OutputEditorState& st_;
  OutputEditorServices services_;
  bool editResult_ = false;

  QComboBox* cmbType_;
  QLineEdit* txtName_;
  QLineEdit* txtAddress_;
  QFrame* fraType_;
  QLabel* imgType_;
  QFrame* pnlToetsfocus_;
  std::array<QPushButton*, 8> toets_{};
  std::array<QLabel*, 8> lblNbr_{};
  std::array<QLineEdit*, 8> txtNameOut_{};
  std::array<QComboBox*, 8> cmbRoom_{};
  std::array<QPushButton*, 8> cmdRoomNew_{};
  std::array<QPushButton*, 8> cmdRoomEdit_{};
  std::array<QComboBox*, 8> cmbIcon_{};
  QLineEdit* txtPower_;
  QLineEdit* txtPulse_;
  QLabel* lblPulse_;
  QWidget* spnPulse_;
  QToolButton* spnPulseUp_;
  QToolButton* spnPulseDown_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

// Opens the editor modally on `state` (the list window keeps it from one opening to the next)
// and returns whether OK stored the module. Nothing opens when no module holds the output.
bool ShowOutputModuleEditor(model::Env& env, OutputEditorState& state, const OutputEditorServices& services,
                            int newGroup, int newFnc, int newLd, QWidget* parent = nullptr);

}  // namespace lists

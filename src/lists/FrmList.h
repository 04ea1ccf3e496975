#pragma once
// The list window: one of the project's lists (outputs, input interfaces, functions, rooms) by
// group, with New, Edit and Delete of its items. While it is open it holds the live link open.
#include <QDialog>
#include <functional>

#include "ui/AppContext.h"
#include "lists/ListRows.h"
#include "lists/LiveTest.h"
#include "lists/OutputEditor.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace comm {
class Vantorix;
}
namespace editors {
class ItemEditors;
}

namespace platform {
class LineField;
}

namespace lists {

class GridList;

class FrmList : public QDialog {
  Q_OBJECT
 public:
  // `editors` opens the editors of functions and rooms; `live` is the live link (may be null).
  FrmList(ui::AppContext& ctx, editors::ItemEditors* editors, comm::Vantorix* live, QWidget* parent = nullptr);
  ~FrmList() override;

  // The list mode (1..4) and the group first shown.
  void SetMode(int listMode) { mode_ = listMode; }
  void CreateList(int menuItem);

  // Shows the interface menu of New and returns the chosen item, which (as QMenu::exec does)
  // has triggered before it returns; tests replace it to choose an item.
  std::function<QAction*(QMenu&)> popup;

  void cboGroup_Click();
  void cmdListNew_Click();
  void cmdListEdit_Click();
  void cmdListDelete_Click();
  void mnuKeuze_Click(int index);
  void CmdFncOn_Click();
  // The live-test panel follows the selection: (0, 0, 0) clears it.
  void SetNewOCXFnc(int fnc, int opt, int item);
  LiveTest& Live() { return *liveTest_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  void lstListSelect_Click();
  void Refill();
  void EditRow();
  // Runs `refill`, which lists the group again, and leaves the focus where the keys had it.
  void KeepFocusOver(const std::function<void()>& refill);
  // The group's designed column widths, widened where the entries need it.
  void FitColumns(const ColumnWidths& designed);
  void ApplyButtons();
  void SelectRow(int row);
  int GroupCode() const;
  void OpenLink();
  void ShowLivePanel();
  void ShowPanelView();
  // The output-module editor on a group, row kind and item (module index or output number);
  // true when OK stored the module.
  bool EditOutputs(int group, int kind, int item);

  ui::AppContext& ctx_;
  model::Env& env_;
  editors::ItemEditors* editors_;
  comm::Vantorix* live_;
  int mode_ = mode::Functions;
  int curGroup_ = 155;

  QGroupBox* fraListSelect_;
  QComboBox* cboGroup_;
  QTableWidget* lstListSelect_;
  QPushButton* cmdListNew_;
  QPushButton* cmdListEdit_;
  QPushButton* cmdListCopy_;
  QPushButton* cmdListDelete_;
  QMenu* mnuList_;
  QAction* mnuKeuze_[8];
  std::unique_ptr<GridList> grid_;
  QGroupBox* fraTest_;
  QLabel* lblFncSt_;
  QLabel* lblConn_;
  QLabel* lblPortProblem_;
  QLineEdit* txtOnNiveau_;
  QWidget* spnOnNiveau_;
  QPushButton* cmdFncOn_;
  std::unique_ptr<platform::LineField> level_;
  std::unique_ptr<VantorixCalls> calls_;
  std::unique_ptr<LiveTest> liveTest_;
  OutputEditorState outputEditor_;  // kept from one opening to the next, as the editor's own
};

}  // namespace lists

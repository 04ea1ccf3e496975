#pragma once
// The configuration program's main window: menus, toolbar, status bar, the cover picture and
// the tree of outputs and their users.
#include <QMainWindow>
#include <chrono>
#include <functional>
#include <map>

#include "ui/AppContext.h"
#include "app/FrmTrameloCaptions.h"
#include "app/MainCommands.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QTreeView;

namespace app {

class UsageTreeModel;

class FrmTramelo : public QMainWindow, public MainView {
  Q_OBJECT
 public:
  explicit FrmTramelo(ui::AppContext& ctx, QWidget* parent = nullptr);
  ~FrmTramelo() override;

  // The load step: translation, layout, model NUVELO, project unchanged, screen information.
  void Load();
  // Each time the window becomes active (first shown, a dialog over it closed).
  void Activate();
  void VoorbladLayout();
  void DrawScreenInfo() override;
  void Retranslate() override;
  bool TreeShown() const override;
  void DrawOutputs() override;
  // The progress box of the tree comes once the drawing has lasted this long: most trees stand
  // sooner than a box of their own could be shown and painted.
  static constexpr std::chrono::milliseconds kProgressBoxAfter{400};
  void SetProgressBoxAfter(std::chrono::milliseconds after) { progressBoxAfter_ = after; }

  MainCommands& Commands() { return commands_; }
  ui::AppContext& Context() { return ctx_; }
  // A toolbar button by its key ("New", "Open", ... "View"); an unknown key does nothing.
  void Tlb_ButtonClick(const QString& key);
  void View_Click();
  void MnuOptionsOptions_Click();
  void Outl_DblClick();
  void CommunicationTransmit();
  // Edit > Rooms, Outputs, Inputs and others, Functions: the list window in a mode and group.
  void EditList(int listMode, int group);
  void FilePrint();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // F1: the context help
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusBar();
  QAction* MenuItem(QMenu* menu, mainwindow::C::Menu item, const char* text, std::function<void()> handler);
  void TrackLockKeys(QEvent* e);
  void ShowLockKeys();

  ui::AppContext& ctx_;
  MainCommands commands_;
  QToolBar* tlb_ = nullptr;
  std::map<int, QAction*> buttons_;  // toolbar buttons by number, separators included
  QAction* view_ = nullptr;
  QLabel* cover_ = nullptr;
  QTreeView* outl_ = nullptr;
  UsageTreeModel* tree_ = nullptr;  // what Outl shows
  std::chrono::milliseconds progressBoxAfter_ = kProgressBoxAfter;
  std::map<int, QAction*> newModel_;  // File > New items by model
  QLabel* panels_[4] = {};
  int capsLock_ = -1, numLock_ = -1;  // -1: not known yet
};

}  // namespace app

#pragma once
// The clock program's main window: the week calendar with its markers, the week scroll bar,
// the tabs and detail rows of the lines at the last examined spot, the legend, the menus and
// toolbar of the file and Edit commands, and the project label.
#include <QFont>
#include <QLocale>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "clock/ClkPictures.h"
#include "editors/EditAction.h"
#include "clock/ClkTexts.h"
#include "clock/ClockCommands.h"
#include "clock/ClockContext.h"
#include "clock/FrmKlokkenCaptions.h"
#include "clock/WeekView.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTimer;

namespace clk {

class KlokControl;

// `font`, made smaller until the widest of `texts` fits `width` pixels (6 points at the least).
QFont FittedFont(QFont font, const QStringList& texts, int width);
// The font of the day names left of the week grid: the longest of the locale's day names, with
// its ":", fits `width` pixels.
QFont DayNameFont(const QFont& font, const QLocale& locale, int width);

class FrmKlokken : public QMainWindow, private ClockView {
  Q_OBJECT

 public:
  // Opens the clock-line editor on line SelectedClk - 1 with an action (1 new, 3 edit). The
  // New and Edit commands stay disabled while there is none.
  using EditorHook = std::function<void(editors::EditAction action)>;
  // Sends line `line`'s function once to the central unit (the live test); false: the link
  // did not open. The button stays disabled while there is none.
  using LiveTestHook = std::function<bool(const ClkLine* line)>;

  // Shows the transfer dialog: true to send the clock lines, false to receive them. Receive
  // and Transmit stay disabled while there is none.
  using TransferHook = std::function<void(bool send)>;

  explicit FrmKlokken(ClockContext& ctx, QWidget* parent = nullptr);
  ~FrmKlokken() override;

  // The load: geometry, texts, markers, filters, time labels, selection and legend.
  void Load();
  ClockCommands& Commands() { return commands_; }
  void SetEditor(EditorHook editor);
  void SetLiveTest(LiveTestHook test);
  void SetTransfer(TransferHook transfer);

  // Public procedures of the window.
  void ScrWeeks_Change();
  void SetSelected(int newCount, int newIndex);
  void DrawDayBands() override;
  // After a project was read: the window's texts, the text tables, the legend and the detail
  // rows in the project's language.
  void ShowProjectTexts() override;
  void GlobalTimer_Timer();

  // Handlers, callable as the user's actions.
  void Pic_MouseDown(int button, int shift, double x, double y);
  void Pic_MouseMove(int button, int shift, double x, double y);
  void Pic_MouseUp(int button, int shift, double x, double y);
  void Pic_DblClick();
  void TabClk_Click(int k);
  void Tlb_ButtonClick(const QString& key);
  void mmuNieuw_Click(int index);
  void mmuEditProp_Click();
  void mmuDelete_Click();
  void mmuComGet_Click();
  void mmuComSend_Click();
  void CmdTest_Click();
  void mnuHelpAbout_Click();

  int SelectedClk() const { return selectedClk_; }
  int SpotCount() const { return spotCount_; }
  int DragClk() const { return dragClk_; }
  const WeekView& View() const { return view_; }
  QWidget& Pic() { return *pic_; }
  KlokControl& Klok(int i) { return *klok_[size_t(i)]; }
  KlokControl& KlokR(int i) { return *klokR_[size_t(i)]; }
  int KlokRElements() const { return int(klokR_.size()); }
  // Presses the toolbar toggle of clock table t, so that its lines show.
  void ShowTable(int t);
  // The shown week: weeks after the current one.
  void SetWeekOffset(int weeks);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RepaintWeek() override { ScrWeeks_Change(); }
  void BuildMenus();
  void BuildToolbar();
  void BuildCalendar();
  void BuildDetailPane();
  void Translate();
  void ShowDetailTexts(int row, const ClkLine& line, const Moment& now);
  WeekContext Context() const;
  void PaintAClock(int i, int mode);
  void SyncMarkers();
  KlokControl* NewMarker(klokken::C::Plain marker, int clkIndex);
  void HighlightRow(int row, bool on);
  void BringIntoView(int line);
  void SelectLine(int line);
  void UpdateCommandStates();
  void PaintCanvas(QWidget& canvas);

  ClockContext& ctx_;
  ClockCommands commands_;
  WeekView view_;
  EditorHook editor_;
  LiveTestHook liveTest_;
  TransferHook transfer_;
  int selectedClk_ = 0;
  int spotCount_ = 0;
  int dragClk_ = 0;
  std::optional<int> lastTab_;

  QWidget* canvas_ = nullptr;
  QWidget* pic_ = nullptr;
  QScrollBar* scrWeeks_ = nullptr;
  QTabBar* tabClk_ = nullptr;
  QMenu* mmuEdit_ = nullptr;
  QMenu* mmuEditNew_ = nullptr;
  QAction *mmuEditProp_ = nullptr, *mmuComSend_ = nullptr, *mmuComGet_ = nullptr;
  QPushButton *cmdAdd_ = nullptr, *cmdEdit_ = nullptr, *cmdTest_ = nullptr;
  QTimer* globalTimer_ = nullptr;
  std::array<QAction*, clktool::Last + 1> tlb_{};
  std::array<QLabel*, 7> imgDay_{};
  std::array<QLabel*, kClkIconCount + 1> imgLegende_{};  // numbered from 1
  std::array<QFrame*, 10> picFnc_{};
  std::array<QLabel*, 10> lblA_{}, lblB_{}, imgFnc_{};
  std::array<KlokControl*, kClkLineCount> klok_{};
  std::vector<KlokControl*> klokR_;  // as many as the week view's repeat markers
  // What each marker widget last took over from the week view (its `Refreshed`).
  std::array<unsigned, kClkLineCount> syncedK_{};
  std::vector<unsigned> syncedR_;
  QLabel* lblTramelo_[2] = {nullptr, nullptr};
};

}  // namespace clk

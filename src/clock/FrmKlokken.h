#pragma once
// The clock program's main window: the week calendar with its markers, the week scroll bar,
// the tabs and detail rows of the lines at the last examined spot, the legend, the menus and
// toolbar of the file and Edit commands, and the project label. The week grid is one surface
// that draws its day bands, hours and markers itself; the keys move it a week at a time
// (PageUp, PageDown) and step through its markers in time order (the arrows), each selected as
// a press on it selects it; Enter edits the selected line and Delete deletes it.
#include <QFont>
#include <QLocale>
#include <QRect>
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
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTimer;

namespace clk {

class SpotTabs;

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
  // did not open, and nothing said why. The button stays disabled while there is none.
  using LiveTestHook = std::function<bool(const ClkLine* line)>;

  // Shows the transfer dialog: true to send the clock lines, false to receive them. Receive
  // and Transmit stay disabled while there is none.
  using TransferHook = std::function<void(bool send)>;

  explicit FrmKlokken(ClockContext& ctx, QWidget* parent = nullptr);
  ~FrmKlokken() override;

  // The load: geometry, texts, filters, day bands and selection.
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
  // A key on the week grid; false for a key it leaves to the window.
  bool Pic_KeyDown(int key, int shift);
  // Brings the marker the keys stand on into sight where the week scrolls.
  void ShowKeyStop();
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
  // The marker the keys stand on, if any.
  const std::optional<MarkerStop>& KeyStop() const { return keyStop_; }
  // The grid's paint: the day bands, the hours, the markers in `exposed`, and where the keys
  // stand while it has the focus.
  void PaintWeek(QPainter& p, const QRect& exposed);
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
  void ShowRows();
  WeekContext Context() const;
  void PaintAClock(int i, int mode);
  void SyncMarkers();
  void HighlightRow(int row, bool on);
  void BringIntoView(int line);
  void SelectLine(int line);
  void SelectAt(std::optional<std::pair<double, double>> at, int line);
  void StepMarker(bool forward);
  // Tab k chosen in the tab strip: its line selected, and the keys on its marker at their spot.
  void ChooseTab(int k);
  void KeyStopToSelected();
  void SetKeyStop(std::optional<MarkerStop> stop);
  QRect KeyStopRect() const;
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
  SpotTabs* tabs_ = nullptr;
  QTabBar* tabClk_ = nullptr;
  QMenu* mmuEdit_ = nullptr;
  QMenu* mmuEditNew_ = nullptr;
  QAction *mmuEditProp_ = nullptr, *mmuComSend_ = nullptr, *mmuComGet_ = nullptr;
  QPushButton *cmdAdd_ = nullptr, *cmdEdit_ = nullptr, *cmdTest_ = nullptr;
  QTimer* globalTimer_ = nullptr;
  std::array<QAction*, clktool::Last + 1> tlb_{};
  std::array<bool, 7> workdayBands_{};  // the bands as DrawDayBands last took them from the project
  std::optional<MarkerStop> keyStop_;
  bool keysChose_ = false;  // the line selected was chosen by the keys, in the week or on a tab
  bool tabByKeys_ = false;  // the tab strip's last input was a key, not the mouse
  // The detail rows: ten in sight of the lines at the last spot, from the one at rowFirst_ on.
  static constexpr int kDetailRows = 10;
  std::vector<int16_t> shownLines_;  // the lines (index + 1) of the spot the tabs show
  int rowFirst_ = 0;
  std::array<QFrame*, kDetailRows> picFnc_{};
  std::array<QLabel*, kDetailRows> lblA_{}, lblB_{}, imgFnc_{};
  // Where the grid last drew each marker of the week view, and what of it (its `Refreshed`): a
  // full week holds thousands of markers, and a drag moves a line's markers on every move.
  struct DrawnMarker {
    QRect at;
    unsigned refreshed = 0;
  };
  std::array<DrawnMarker, kClkLineCount> drawnK_{};
  std::vector<DrawnMarker> drawnR_;
  QLabel* lblTramelo_[2] = {nullptr, nullptr};
};

}  // namespace clk

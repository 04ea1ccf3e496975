#include "clock/FrmKlokken.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>

#include "messages/MessageIds.h"
#include "ui/SetLanguage.h"
#include "clock/FrmKlokkenCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "ui/Settings.h"
#include "clock/ClkFile.h"
#include "clock/ClkPictures.h"
#include "clock/ClkTexts.h"
#include "clock/SpotTabs.h"
#include "clock/WeekPicture.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/ProgramVersion.h"
#include "model/StdBoxes.h"
#include "model/TextTables.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/ScreenFit.h"

namespace clk {
namespace {

constexpr int kPicLeft = 80, kPicTop = 40, kPicWidth = 520, kPicHeight = 504;
constexpr int kPaneLeft = 625, kPaneWidth = 300, kRowPitch = 36;
constexpr int kMaxWeekOffset = 520;  // ten years ahead

// The point a press on the marker at `stop` finds its lines at, its tip.
std::pair<double, double> PointOf(const MarkerStop& stop) { return {stop.Left + 5, stop.Top + 25}; }

// The drawn marker of line i nearest to the marker at `stop`.
std::optional<MarkerStop> StopNear(const WeekView& view, int i, const MarkerStop& stop) {
  const auto [x, y] = PointOf(stop);
  return StopNear(view, i, x, y);
}

// The week grid: one surface that draws the whole week and hands its mouse and keys to the
// window.
class GridPic : public QWidget {
 public:
  GridPic(FrmKlokken& w, QWidget* parent) : QWidget(parent), w_(w) {
    platform::Named(this, klokken::Pic);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    w_.PaintWeek(p, e->rect());
  }
  void mousePressEvent(QMouseEvent* e) override {
    w_.Pic_MouseDown(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    w_.Pic_MouseMove(MouseButtonCode(e->buttons()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    w_.Pic_MouseUp(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { w_.Pic_DblClick(); }
  void keyPressEvent(QKeyEvent* e) override {
    if (!w_.Pic_KeyDown(e->key(), ShiftCode(e->modifiers()))) QWidget::keyPressEvent(e);
  }
  // The mark of where the keys stand shows only with the focus. Given by the keys, the focus
  // brings it into sight once the area that scrolls the week has brought the week, after this.
  void focusInEvent(QFocusEvent* e) override {
    update();
    QWidget::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
      QMetaObject::invokeMethod(
          this, [this] { w_.ShowKeyStop(); }, Qt::QueuedConnection);
  }
  void focusOutEvent(QFocusEvent* e) override {
    update();
    QWidget::focusOutEvent(e);
  }

 private:
  FrmKlokken& w_;
};

QString Q(const model::Env& env, const std::string& s) { return platform::ToQt(env.codePage, s); }

// Toolbar button k, a separator too.
platform::ControlName TlbButton(int k) { return {klokken::Tlb.Name().name, k}; }

// An action named after its control (a menu item, a toolbar button), its text the name until
// the window is translated.
QAction* NamedAction(QObject* parent, const platform::ControlName& control) {
  const QString name = QString::fromStdString(control.ObjectName());
  auto* a = new QAction(name, parent);
  a->setObjectName(name);
  return a;
}

}  // namespace

FrmKlokken::FrmKlokken(ClockContext& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), commands_(ctx.env, ctx.state, *ctx.dialogs, *this, ctx.Clock()) {
  platform::Named(this, klokken::kWindow);
  BuildMenus();
  BuildToolbar();
  BuildCalendar();
  BuildDetailPane();
  globalTimer_ = platform::Named(new QTimer(this), klokken::GlobalTimer);
  globalTimer_->setInterval(500);
  connect(globalTimer_, &QTimer::timeout, this, [this] { GlobalTimer_Timer(); });
  ctx_.state.AfterClear = [this] {
    ScrWeeks_Change();
    SetSelected(0, 0);
  };
}

FrmKlokken::~FrmKlokken() {
  platform::EndWindowHandlers(*this);
  ctx_.state.AfterClear = nullptr;
}

void FrmKlokken::BuildMenus() {
  QMenuBar* bar = menuBar();
  using namespace klokken;
  auto menu = [&](QMenu* parentMenu, C::Menu control) {
    const QString name = QString::fromStdString(control.ObjectName());
    QMenu* m = parentMenu ? parentMenu->addMenu(name) : bar->addMenu(name);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name + "Action");
    return m;
  };
  auto item = [&](QMenu* m, C::Menu name, std::function<void()> fn) {
    QAction* a = NamedAction(m, name.Name());
    m->addAction(a);
    if (fn) connect(a, &QAction::triggered, this, std::move(fn));
    return a;
  };
  QMenu* file = menu(nullptr, mmuFile);
  item(file, mmuFileOpenVUV, [this] {
    // The project read names the project file the program opens next, and may bring its language.
    commands_.FileOpenVuv();
    StoreClockSettings(ctx_);
  });
  platform::Named(file->addSeparator(), mmuSep2);
  item(file, mmuFileNew, [this] { commands_.FileNew(); })->setShortcut(QKeySequence::New);
  item(file, mmuFileOpenCLK, [this] { commands_.FileOpenClk(); })->setShortcut(QKeySequence::Open);
  item(file, mmuFileSave, [this] { commands_.FileSave(); })->setShortcut(QKeySequence::Save);
  item(file, mmuFileSaveAs, [this] { commands_.FileSaveAs(); });
  platform::Named(file->addSeparator(), mmuSep1);
  item(file, mmuClose, [this] { close(); });

  mmuEdit_ = menu(nullptr, mmuEdit);
  mmuEditNew_ = menu(mmuEdit_, mmuEditNew);
  for (int k = 0; k < kClkTableCount; ++k) item(mmuEditNew_, mmuNieuw[k], [this, k] { mmuNieuw_Click(k); });
  mmuEditProp_ = item(mmuEdit_, mmuEditProp, [this] { mmuEditProp_Click(); });
  item(mmuEdit_, mmuDelete, [this] { mmuDelete_Click(); });

  QMenu* com = menu(nullptr, mmuCom);
  mmuComSend_ = item(com, mmuComSend, [this] { mmuComSend_Click(); });
  mmuComGet_ = item(com, mmuComGet, [this] { mmuComGet_Click(); });

  QMenu* help = menu(nullptr, mnuhelp);
  item(help, mnuHelpIndex, {})->setEnabled(false);  // no help file belongs to this program
  platform::Named(help->addSeparator(), mnuHelp1);
  item(help, mnuHelpAbout, [this] { mnuHelpAbout_Click(); });
}

void FrmKlokken::BuildToolbar() {
  static const char* keys[] = {"", "NEW",      "RCV",       "SEND",      "OPEN",     "SAVE",    "PRINT",
                               "", "LST_CONT", "LST_WORKD", "LST_WKEND", "LST_SIMU", "LST_SPEC"};
  auto* tlb = platform::Named(new QToolBar(this), klokken::Tlb);
  platform::KeepToolBar(*this, *tlb);
  addToolBar(Qt::TopToolBarArea, tlb);
  tlb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (int k = clktool::New; k <= clktool::Last; ++k) {
    if (k == clktool::Separator) {
      tlb_[clktool::Separator] = tlb->addSeparator();
      tlb_[clktool::Separator]->setObjectName(QString::fromStdString(TlbButton(k).ObjectName()));
      continue;
    }
    QAction* a = NamedAction(tlb, TlbButton(k));
    a->setData(QString(keys[k]));
    a->setIcon(ClkToolbarPicture(k));
    a->setCheckable(k >= clktool::FirstTable);
    tlb->addAction(a);
    tlb_[size_t(k)] = a;
    QString key = keys[k];
    connect(a, &QAction::triggered, this, [this, key] { Tlb_ButtonClick(key); });
  }
}

void FrmKlokken::BuildCalendar() {
  canvas_ = platform::Named(new QWidget(this), klokken::Canvas);
  canvas_->setMinimumSize(kPaneLeft + kPaneWidth + 10, 600);
  canvas_->installEventFilter(this);
  setCentralWidget(canvas_);
  pic_ = new GridPic(*this, canvas_);
  pic_->setGeometry(kPicLeft, kPicTop, kPicWidth, kPicHeight);
  scrWeeks_ = platform::Named(new QScrollBar(Qt::Vertical, canvas_), klokken::ScrWeeks);
  scrWeeks_->setGeometry(kPicLeft + kPicWidth, kPicTop, 18, kPicHeight);
  scrWeeks_->setRange(0, kMaxWeekOffset);
  scrWeeks_->setPageStep(4);
  connect(scrWeeks_, &QScrollBar::valueChanged, this, [this] { ScrWeeks_Change(); });
}

void FrmKlokken::BuildDetailPane() {
  tabs_ = new SpotTabs(canvas_);
  // The tabs as tall as their font needs, the rows below them.
  const int tabsHeight = std::max(26, tabs_->sizeHint().height());
  tabs_->setGeometry(kPaneLeft, kPicTop, kPaneWidth, tabsHeight);
  const int rowsTop = kPicTop + tabsHeight + 4;
  tabClk_ = platform::Named(&tabs_->Bar(), klokken::TabClk);
  platform::Named(&tabs_->Back(), klokken::TabClkBack);
  platform::Named(&tabs_->On(), klokken::TabClkOn);
  // A tab chosen by the mouse or the keys chooses its line, the one the keys then stand on; a press
  // on the tab already chosen chooses it again.
  connect(tabClk_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    if (index == tabClk_->currentIndex()) ChooseTab(index + 1);
    else tabClk_->setCurrentIndex(index);
  });
  connect(tabClk_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) ChooseTab(index + 1);
  });
  // Enter and Delete act on the line of the tab chosen as on the one the keys chose in the week.
  tabClk_->installEventFilter(this);
  // Rows stand 36 pixels apart, further where two lines of the font need more.
  const int lineHeight = fontMetrics().height();
  const int rowPitch = std::max(kRowPitch, 2 * lineHeight + 4);
  const int boxHeight = std::max(33, 2 * lineHeight + 3);
  for (int r = 0; r < kDetailRows; ++r) {
    auto* box = platform::Named(new QFrame(canvas_), klokken::PicFnc[r]);
    box->setGeometry(kPaneLeft, rowsTop + r * rowPitch, kPaneWidth - 20, boxHeight);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    auto* a = platform::Named(new QLabel(box), klokken::LblFunctieA[r]);
    a->setGeometry(3, 1, kPaneWidth - 26, lineHeight);
    auto* b = platform::Named(new QLabel(box), klokken::LblFunctieB[r]);
    b->setGeometry(3, 1 + lineHeight, kPaneWidth - 26, lineHeight);
    auto* img = platform::Named(new QLabel(canvas_), klokken::ImgFnc[r]);
    img->setGeometry(kPaneLeft + kPaneWidth - 16, rowsTop + r * rowPitch + (boxHeight - 20) / 2, 11, 20);
    picFnc_[size_t(r)] = box;
    lblA_[size_t(r)] = a;
    lblB_[size_t(r)] = b;
    imgFnc_[size_t(r)] = img;
    HighlightRow(r, false);
    box->hide();
    img->hide();
  }
  auto button = [&](klokken::C::Button name, int x, int y, std::function<void()> fn) {
    auto* b = platform::Named(new QPushButton(QString::fromStdString(name.ObjectName()), canvas_), name);
    b->setGeometry(x, y, kPaneWidth / 2 - 4, 26);
    connect(b, &QPushButton::clicked, this, std::move(fn));
    return b;
  };
  int y = rowsTop + kDetailRows * rowPitch + 8;
  cmdAdd_ = button(klokken::CmdAdd, kPaneLeft, y, [this] { mmuNieuw_Click(1); });
  cmdEdit_ = button(klokken::CmdEdit, kPaneLeft + kPaneWidth / 2, y, [this] { mmuEditProp_Click(); });
  button(klokken::CmdDelete, kPaneLeft, y + 30, [this] { mmuDelete_Click(); });
  cmdTest_ = button(klokken::CmdTest, kPaneLeft + kPaneWidth / 2, y + 30, [this] { CmdTest_Click(); });
  platform::EnterPressesFocusedButton(*this);
  auto* frame = platform::Named(new QFrame(canvas_), klokken::PicTramelo);
  frame->setGeometry(kPaneLeft, y + 64, kPaneWidth - 4, std::max(24, lineHeight + 6));
  for (int k = 0; k < 2; ++k) {
    lblTramelo_[k] = platform::Named(new QLabel(frame), klokken::LblTramelo[k]);
    // The caption's label leaves room for the translations ("TRAMELO-bestand:").
    lblTramelo_[k]->setGeometry(k == 0 ? 2 : 126, 3, k == 0 ? 122 : kPaneWidth - 132, std::max(16, lineHeight));
  }
}

void FrmKlokken::Translate() {
  ui::SetLanguage(ctx_.env, *this, klokken::Captions(ctx_.env, std::nullopt),
                  [](int k) { return ClkToolbarPicture(k); });
}

void FrmKlokken::Load() {
  view_.Geo = GridGeometry::ForSize(pic_->width(), pic_->height());
  Moment now = ctx_.Now();
  view_.WeekStart = MondayOf(now);
  if (ctx_.env.ui) ctx_.env.ui->SetBusy(true);
  Translate();
  model::FillTextTables(ctx_.env);
  // The repeat markers come as the week needs them.
  view_.KlokRCount = 0;
  for (int k = clktool::FirstTable; k <= clktool::Last; ++k) tlb_[size_t(k)]->setChecked(true);
  DrawDayBands();
  dragClk_ = 0;
  SetSelected(0, 0);
  UpdateCommandStates();
  globalTimer_->start();
  if (ctx_.env.ui) ctx_.env.ui->SetBusy(false);
}

void FrmKlokken::SetEditor(EditorHook editor) {
  editor_ = std::move(editor);
  UpdateCommandStates();
}

void FrmKlokken::SetLiveTest(LiveTestHook test) {
  liveTest_ = std::move(test);
  UpdateCommandStates();
}

void FrmKlokken::SetTransfer(TransferHook transfer) {
  transfer_ = std::move(transfer);
  UpdateCommandStates();
}

void FrmKlokken::UpdateCommandStates() {
  const bool com = bool(transfer_);
  for (QAction* a : {mmuComSend_, mmuComGet_, tlb_[clktool::Receive], tlb_[clktool::Send]}) a->setEnabled(com);
  const bool edit = bool(editor_);
  for (QWidget* w : std::initializer_list<QWidget*>{mmuEditNew_, cmdAdd_, cmdEdit_}) w->setEnabled(edit);
  mmuEditNew_->menuAction()->setEnabled(edit);
  mmuEditProp_->setEnabled(edit);
  cmdTest_->setEnabled(bool(liveTest_));
}

WeekContext FrmKlokken::Context() const { return WeekContext::Of(ctx_.env.prj, ctx_.Now()); }

// Only the markers that the week view placed, counted or hid since the last call are drawn
// again, where they stood and where they stand now.
void FrmKlokken::SyncMarkers() {
  auto sync = [this](const ClkMarker& m, DrawnMarker& drawn) {
    const QRect at = m.Visible ? MarkerRect(m) : QRect();
    if (drawn.refreshed == m.Refreshed && drawn.at == at) return;
    pic_->update(drawn.at);
    pic_->update(at);
    drawn = {at, m.Refreshed};
  };
  for (size_t i = 0; i < drawnK_.size(); ++i) sync(view_.Klok[i], drawnK_[i]);
  drawnR_.resize(std::max(drawnR_.size(), view_.KlokR.size()));
  for (size_t i = 0; i < view_.KlokR.size(); ++i) sync(view_.KlokR[i], drawnR_[i]);
}

void FrmKlokken::PaintAClock(int i, int mode) {
  if (i < 0 || i >= kClkLineCount) return;
  clk::PaintAClock(view_, ctx_.state.ClkLines, Context(), i, mode);
  SyncMarkers();
}

void FrmKlokken::ShowDetailTexts(int row, const ClkLine& line, const Moment& now) {
  lblA_[size_t(row)]->setText(Q(ctx_.env, DetailTextA(ctx_.env, line)));
  lblB_[size_t(row)]->setText(Q(ctx_.env, DetailTextB(ctx_.env, line, now)));
}

void FrmKlokken::ShowProjectTexts() {
  Translate();
  model::FillTextTables(ctx_.env);
  ShowRows();
  canvas_->update();  // the legend
}

void FrmKlokken::DrawDayBands() {
  for (int d = 0; d < 7; ++d) workdayBands_[size_t(d)] = model::IsWorkday(ctx_.env.prj.Options.Workday, d);
  pic_->update();
}

void FrmKlokken::ScrWeeks_Change() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int t = 0; t < kClkTableCount; ++t)
    view_.TableShown[size_t(t)] = tlb_[size_t(clktool::FirstTable + t)]->isChecked();
  const Moment shown = view_.WeekStart;
  ShowWeek(view_, ctx_.state.ClkLines, Context(), scrWeeks_->value());
  // The keys start again at the beginning of another week.
  if (DaysBetween(shown, view_.WeekStart) != 0) SetKeyStop(std::nullopt);
  canvas_->update();
  SyncMarkers();
  QApplication::restoreOverrideCursor();
}

void FrmKlokken::SetWeekOffset(int weeks) {
  int w = std::max(weeks, 0);
  // An offset the scroll bar cannot take leaves it where it was.
  if (w <= scrWeeks_->maximum() && w != scrWeeks_->value()) scrWeeks_->setValue(w);  // raises the week change
  else ScrWeeks_Change();
}

void FrmKlokken::HighlightRow(int row, bool on) {
  if (row < 0 || row >= kDetailRows) return;
  QPalette pal = picFnc_[size_t(row)]->palette();
  pal.setColor(QPalette::Window, on ? QColor(0, 0, 128) : QApplication::palette().color(QPalette::ToolTipBase));
  picFnc_[size_t(row)]->setPalette(pal);
  for (QLabel* l : {lblA_[size_t(row)], lblB_[size_t(row)]}) {
    QPalette lp = l->palette();
    lp.setColor(QPalette::WindowText, on ? Qt::white : Qt::black);
    l->setPalette(lp);
  }
}

void FrmKlokken::SetSelected(int newCount, int newIndex) {
  spotCount_ = newCount;
  QSignalBlocker block(tabClk_);
  int p = selectedClk_;
  bool pick = newCount >= 1 && newIndex >= 1 && newIndex <= kSpotListSize;
  selectedClk_ = pick ? view_.SpotList[size_t(newIndex - 1)] : 0;
  if (newIndex >= 1 && newIndex <= kSpotListSize && p > 0 && p != view_.SpotList[size_t(newIndex - 1)])
    PaintAClock(p - 1, kRepaintLine);
  if (pick) PaintAClock(selectedClk_ - 1, kRepaintLine);
  // The rows show the lines of this spot from now on, whatever spot is examined next.
  const int count = std::clamp(spotCount_, 0, kSpotListSize);
  shownLines_.assign(view_.SpotList.begin(), view_.SpotList.begin() + count);
  for (int16_t number : shownLines_) PaintAClock(number - 1, kRepaintLine);
  tabs_->SetTabs(count);
  rowFirst_ = 0;
  ShowRows();
  // An empty tab strip takes no focus: it would show none. The keys that emptied it go on in
  // the week.
  tabClk_->setFocusPolicy(tabClk_->count() > 0 ? Qt::TabFocus : Qt::NoFocus);
  if (tabClk_->count() == 0 && focusWidget() == tabClk_) pic_->setFocus(Qt::OtherFocusReason);
  if (newCount > 0 && newIndex > 0 && newIndex <= tabClk_->count()) {
    tabClk_->setCurrentIndex(newIndex - 1);
    TabClk_Click(newIndex);
  }
}

// The detail rows of the lines of the last spot from row rowFirst_ on, the row of the last tab
// chosen highlighted.
void FrmKlokken::ShowRows() {
  const Moment now = ctx_.Now();
  for (int r = 0; r < kDetailRows; ++r) {
    const int at = rowFirst_ + r, l = at < int(shownLines_.size()) ? shownLines_[size_t(at)] - 1 : -1;
    const bool shown = l >= 0 && l < kClkLineCount;
    if (shown) {
      const ClkLine& line = ctx_.state.ClkLines[size_t(l)];
      ShowDetailTexts(r, line, now);
      imgFnc_[size_t(r)]->setPixmap(ClkIconPicture(ClkIcon(line.ClkFnc)));
    }
    HighlightRow(r, lastTab_ && *lastTab_ - 1 == at);
    picFnc_[size_t(r)]->setVisible(shown);
    imgFnc_[size_t(r)]->setVisible(shown);
  }
}

void FrmKlokken::TabClk_Click(int k) {
  if (k < 1 || k > kSpotListSize) return;
  lastTab_ = k;
  // The row of the tab comes into sight, as the tab does.
  rowFirst_ = std::clamp(rowFirst_, k - kDetailRows, k - 1);
  ShowRows();
  tabs_->FollowChosen();
  int p = selectedClk_;
  selectedClk_ = view_.SpotList[size_t(k - 1)];
  if (p != selectedClk_) PaintAClock(p - 1, kRepaintLine);
  PaintAClock(selectedClk_ - 1, kRepaintLine);
}

void FrmKlokken::ChooseTab(int k) {
  TabClk_Click(k);
  keysChose_ = tabByKeys_;
  KeyStopToSelected();
}

// The keys go to the marker of the line selected nearest to the one they stood on.
void FrmKlokken::KeyStopToSelected() {
  if (keyStop_ && selectedClk_ > 0) SetKeyStop(StopNear(view_, selectedClk_ - 1, *keyStop_));
}

void FrmKlokken::Pic_MouseDown(int button, int, double x, double y) {
  int n = CheckCoord(view_, ctx_.state.ClkLines, Context(), x, y);
  spotCount_ = n;
  if (n <= 0) return;
  SetSelected(spotCount_, 1);
  SetKeyStop(StopNear(view_, selectedClk_ - 1, x, y));
  keysChose_ = false;
  if (button == 1) {
    dragClk_ = view_.SpotList[0];
  } else if (button == 2) {
    mmuEdit_->popup(pic_->mapToGlobal(QPoint(int(x), int(y))));
  }
}

void FrmKlokken::Pic_MouseMove(int button, int, double x, double y) {
  if (button != 1 || dragClk_ == 0) return;
  std::optional<DragPos> pos = DragPosition(view_.Geo, pic_->width(), x, y);
  if (!pos) return;
  MoveClk(ctx_.state.ClkLines, dragClk_ - 1, *pos, view_.WeekStart, ctx_.Now());
  ctx_.state.ClkModified = true;
  PaintAClock(dragClk_ - 1, kDragMove);
}

void FrmKlokken::Pic_MouseUp(int, int, double x, double y) {
  if (dragClk_ > 0) {
    PaintAClock(dragClk_ - 1, kRepaintLine);
    int n = CheckCoord(view_, ctx_.state.ClkLines, Context(), x, y);
    spotCount_ = n;
    if (n > 0) {
      SetSelected(spotCount_, 1);
      SetKeyStop(StopNear(view_, selectedClk_ - 1, x, y));
      keysChose_ = false;
    }
  }
  dragClk_ = 0;
}

void FrmKlokken::ShowTable(int t) {
  if (t >= 0 && t < kClkTableCount) tlb_[size_t(clktool::FirstTable + t)]->setChecked(true);
}

void FrmKlokken::BringIntoView(int line) {
  if (line < 0 || line >= kClkLineCount) return;
  SetWeekOffset(WeekOffsetOf(ctx_.state.ClkLines[size_t(line)], ctx_.Now()));
}

// A double click edits the selected line as Edit > Edit does.
void FrmKlokken::Pic_DblClick() { mmuEditProp_Click(); }

void FrmKlokken::mmuNieuw_Click(int index) {
  if (!editor_) return;
  int maxClocks = ctx_.env.prj.Limits.MaxClocks;
  int i = FirstFreeLine(ctx_.state.ClkLines, maxClocks);
  if (i < 0) {
    model::MsgBox(ctx_.env,
                  model::GetMsg(ctx_.env, maxClocks == 0 ? msg::NoTrameloVuvFileHasBeenRead : msg::NoMoreMemory));
    return;
  }
  ClkLine& line = ctx_.state.ClkLines[size_t(i)];
  SetNewLineDefaults(line, index, ctx_.Now());
  const int was = selectedClk_;
  selectedClk_ = i + 1;
  editor_(editors::action::New);
  if (line.Used()) {
    BringIntoView(i);
    SelectLine(i);
    keysChose_ = false;
    ctx_.state.ClkModified = true;
  } else {
    selectedClk_ = was;  // a line cancelled in the editor is free again: nothing changed
  }
}

// The new line is the one selected, among the lines of the spot where the week first draws it:
// a line dated before the week shown has no marker of its own there, and a line before it on
// the same spot would come first. Where the week draws it nowhere, it is selected alone.
void FrmKlokken::SelectLine(int i) {
  const std::optional<std::pair<double, double>> at = DrawnPoint(view_, i);
  SelectAt(at, i);
  SetKeyStop(at ? StopNear(view_, i, at->first, at->second) : std::nullopt);
  ShowKeyStop();
}

// Line i selected among the lines at point `at`, as a press there shows them.
void FrmKlokken::SelectAt(std::optional<std::pair<double, double>> at, int i) {
  int n = at ? CheckCoord(view_, ctx_.state.ClkLines, Context(), at->first, at->second) : 0;
  auto begin = view_.SpotList.begin();
  auto found = std::find(begin, begin + n, int16_t(i + 1));
  if (found == begin + n) {
    view_.SpotList.fill(0);
    view_.SpotList[0] = int16_t(i + 1);
    n = 1;
    found = begin;
  }
  spotCount_ = n;
  SetSelected(n, int(found - begin) + 1);
}

bool FrmKlokken::Pic_KeyDown(int key, int shift) {
  if (shift & 6) return false;  // Ctrl and Alt are the window's
  switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      // A week at a time, within the scroll bar's range.
      const int weeks = scrWeeks_->value() + (key == Qt::Key_PageDown ? 1 : -1);
      if (weeks >= scrWeeks_->minimum() && weeks <= scrWeeks_->maximum()) scrWeeks_->setValue(weeks);
      return true;
    }
    case Qt::Key_Right:
    case Qt::Key_Down: StepMarker(true); return true;
    case Qt::Key_Left:
    case Qt::Key_Up: StepMarker(false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: mmuEditProp_Click(); return true;
    case Qt::Key_Delete: mmuDelete_Click(); return true;
    default: return false;
  }
}

// The next marker of the week in time order (or the one before), selected as a press on it
// selects it; at the end of the week the keys stay where they are.
void FrmKlokken::StepMarker(bool forward) {
  const std::optional<MarkerStop> next = StepStop(view_, keyStop_, forward);
  if (!next) return;
  SelectAt(PointOf(*next), next->Line);
  SetKeyStop(next);
  keysChose_ = true;
  ShowKeyStop();
}

// Where the week scrolls in a window fitted to a small screen, the marker the keys stand on comes
// into sight.
void FrmKlokken::ShowKeyStop() {
  if (keyStop_) platform::ShowInSight(*pic_, KeyStopRect());
}

QRect FrmKlokken::KeyStopRect() const {
  if (!keyStop_) return pic_->rect();
  ClkMarker m;
  m.Left = keyStop_->Left;
  m.Top = keyStop_->Top;
  return MarkerRect(m).adjusted(-2, -2, 2, 2);
}

void FrmKlokken::SetKeyStop(std::optional<MarkerStop> stop) {
  if (stop == keyStop_) return;
  pic_->update(KeyStopRect());
  keyStop_ = stop;
  pic_->update(KeyStopRect());
}

void FrmKlokken::mmuEditProp_Click() {
  if (selectedClk_ == 0 || !editor_) return;
  const int line = selectedClk_ - 1;
  const std::optional<MarkerStop> stop = keyStop_;
  editor_(editors::action::Edit);
  BringIntoView(line);
  // The marker the keys stood on, where the line is still drawn there.
  const std::optional<MarkerStop> still = stop && stop->Line == line ? StopNear(view_, line, *stop) : std::nullopt;
  if (!keysChose_) {
    // Chosen by the mouse or by New: the first line of the spot last examined.
    SetSelected(spotCount_, 1);
    KeyStopToSelected();
  } else if (still && *still == *stop) {
    // Chosen by the keys, the line edited stays the one selected: at the marker the keys stood on
    // where it is still drawn there, else where the week now draws it.
    SelectAt(PointOf(*stop), line);
    SetKeyStop(stop);
  } else {
    SelectLine(line);
  }
  ctx_.state.ClkModified = true;
}

void FrmKlokken::mmuDelete_Click() {
  if (selectedClk_ <= 0 || selectedClk_ > kClkLineCount) return;
  ClkLine& line = ctx_.state.ClkLines[size_t(selectedClk_ - 1)];
  platform::Answer a = model::MsgBox(ctx_.env, DeleteQuestion(ctx_.env, line), platform::Buttons::YesNo,
                                     platform::Icon::None, 2);
  if (a != platform::Answer::Yes) return;
  line.ClkFnc.Fnc = 0;
  ScrWeeks_Change();
  SetSelected(0, 0);
  ctx_.state.ClkModified = true;
}

// The received lines replace the table without marking it modified: it is what the unit holds.
void FrmKlokken::mmuComGet_Click() {
  if (!transfer_) return;
  transfer_(false);
  // The port, speed and time setting chosen there are stored now: the other program's later change
  // of one of them is then the later write.
  StoreClockSettings(ctx_);
  ScrWeeks_Change();
}

void FrmKlokken::mmuComSend_Click() {
  if (!transfer_) return;
  transfer_(true);
  StoreClockSettings(ctx_);
}

void FrmKlokken::CmdTest_Click() {
  if (!liveTest_) return;
  const ClkLine* line = selectedClk_ > 0 ? &ctx_.state.ClkLines[size_t(selectedClk_ - 1)] : nullptr;
  if (!liveTest_(line) && ctx_.env.ui) ctx_.env.ui->Beep();
}

void FrmKlokken::mnuHelpAbout_Click() {
  std::string text = "HoraLine275" + std::string(model::kBoxBreak) + model::GetMsg(ctx_.env, msg::Version) + " " +
                     model::VersionNumberText(model::kProgramVersion);
  model::MsgBox(ctx_.env, text, platform::Buttons::OK, platform::Icon::Information, 1, std::string("HoraLine"));
}

void FrmKlokken::Tlb_ButtonClick(const QString& key) {
  if (key == "NEW") commands_.FileNew();
  else if (key == "OPEN") commands_.FileOpenClk();
  else if (key == "SAVE") commands_.FileSave();
  else if (key == "RCV") mmuComGet_Click();
  else if (key == "SEND") mmuComSend_Click();
  else ScrWeeks_Change();
}

void FrmKlokken::GlobalTimer_Timer() {
  tlb_[clktool::Save]->setEnabled(ctx_.state.ClkModified);
  const std::string& file = ctx_.state.ClkFileName;
  QString caption = "HoraLine - " + QString::fromStdString(file) +
                    Q(ctx_.env, ui::ReadOnlyInTitle(ctx_.env, commands_.Held(), file));
  if (windowTitle() != caption) setWindowTitle(caption);
  lblTramelo_[0]->setText(Q(ctx_.env, model::GetMsgWith(ctx_.env, msg::TrameloFile, ":")));
  const std::string& p = ctx_.env.prj.ProjectFile;
  size_t cut = p.find_last_of("/\\");
  lblTramelo_[1]->setText(QString::fromStdString(cut == std::string::npos ? p : p.substr(cut + 1)));
}

void FrmKlokken::closeEvent(QCloseEvent* e) {
  if (!commands_.QueryClose()) {
    e->ignore();
    return;
  }
  StoreClockSettings(ctx_);
  e->accept();
}

void FrmKlokken::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Translate();
  QMainWindow::changeEvent(e);
}

bool FrmKlokken::eventFilter(QObject* o, QEvent* e) {
  if (o == canvas_ && e->type() == QEvent::Paint) {
    PaintCanvas(*canvas_);
    return true;
  }
  if (o == tabClk_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel)) tabByKeys_ = false;
  if (o == tabClk_ && e->type() == QEvent::KeyPress) {
    tabByKeys_ = true;
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool acts = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Delete;
    if (acts && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) return Pic_KeyDown(k->key(), 0);
  }
  if (o == canvas_ && e->type() == QEvent::MouseButtonPress) {
    // The window's background outside the controls.
    if (ctx_.env.ui) ctx_.env.ui->Beep();
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

QFont FittedFont(QFont font, const QStringList& texts, int width) {
  for (;;) {
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, fm.horizontalAdvance(text));
    if (widest <= width || font.pointSize() <= 6) return font;
    font.setPointSize(font.pointSize() - 1);
  }
}

QFont DayNameFont(const QFont& font, const QLocale& locale, int width) {
  QStringList names;
  for (int day = 1; day <= 7; ++day) names << locale.dayName(day) + ":";
  return FittedFont(font, names, width);
}

void FrmKlokken::PaintWeek(QPainter& p, const QRect& exposed) {
  const GridGeometry& g = view_.Geo;
  const double w = pic_->width(), h = pic_->height();
  for (int d = 0; d < 7; ++d)
    p.fillRect(QRect(0, int(std::lround(d * g.DayHeight + 15)), int(std::lround(w * 521 / 520)),
                     int(std::lround(h * 51 / 504))),
               DayBandColour(workdayBands_[size_t(d)]));
  // The hours under each day's line: 00:00, 06:00, 12:00, 18:00 and 23:59.
  QFont f = pic_->font();
  f.setPointSize(6);
  p.setFont(f);
  p.setPen(pic_->palette().color(QPalette::WindowText));
  const int hourHeight = p.fontMetrics().height();
  for (int d = 0; d < 7; ++d)
    for (int j = 0; j < 5; ++j)
      p.drawText(QRect(int(std::lround(6 * j * g.HourWidth)), int(std::lround(d * g.DayHeight + 55)), pic_->width(),
                       hourHeight),
                 Qt::AlignLeft | Qt::AlignTop,
                 j == 4 ? QStringLiteral("23:59") : QString("%1:00").arg(6 * j, 2, 10, QChar('0')));
  const ClkLineTable& lines = ctx_.state.ClkLines;
  auto draw = [&](const ClkMarker& m) {
    const int line = m.Line();
    const QRect at = MarkerRect(m);
    if (!m.Visible || line < 0 || !at.intersects(exposed)) return;
    p.save();
    p.translate(at.topLeft());
    DrawMarker(p, m, lines[size_t(line)], line == selectedClk_ - 1);
    p.restore();
  };
  for (const ClkMarker& m : view_.Klok) draw(m);
  for (const ClkMarker& m : view_.KlokR) draw(m);
  // Where the keys stand, while they act here: a dotted frame round the marker, or round the
  // whole week before a marker is chosen.
  // The line runs half its width inside the rectangle's edge, so that at any scale of the screen
  // it stays inside what its move repaints.
  if (pic_->hasFocus()) {
    p.setPen(QPen(pic_->palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(keyStop_ ? KeyStopRect() : pic_->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void FrmKlokken::PaintCanvas(QWidget& canvas) {
  QPainter p(&canvas);
  const GridGeometry& g = view_.Geo;
  QFont f = p.font();
  f.setPointSize(10);
  QLocale locale;
  // Long day names ("понедельник") and wide digits take a smaller font rather than lose their end.
  const QFont dayFont = DayNameFont(f, locale, kPicLeft - 5);
  std::array<QDate, 7> dates;
  QStringList dateTexts;
  for (int d = 0; d < 7; ++d) {
    const Moment t = AddDays(view_.WeekStart, d);
    dates[size_t(d)] = QDate(t.year, t.month, t.day);
    dateTexts << dates[size_t(d)].toString("dd-MM-yyyy");
  }
  const QFont dateFont = FittedFont(f, dateTexts, kPicLeft - 5);
  p.setFont(f);
  int lineH = p.fontMetrics().height();
  for (int d = 0; d < 7; ++d) {
    int y = int(std::lround(g.GridTop + d * g.DayHeight + 20));
    p.setFont(dayFont);
    p.drawText(QRect(5, y, kPicLeft - 5, lineH), Qt::AlignLeft | Qt::AlignBottom,
               locale.dayName(dates[size_t(d)].dayOfWeek()) + Q(ctx_.env, model::Sign(ctx_.env, ":")));
    p.setFont(dateFont);
    p.drawText(QRect(5, y + lineH, kPicLeft - 5, lineH), Qt::AlignLeft, dateTexts[d]);
  }
  f.setPointSize(6);
  p.setFont(f);
  // The legend below the grid: each icon and its text.
  double w = pic_->width(), h = pic_->height();
  for (int n = 1; n <= kClkIconCount; ++n) {
    p.drawPixmap(int(std::lround((90.0 * n - 80) * w / 520)) + kPicLeft - 80,
                 int(std::lround(h * 545 / 504)) + kPicTop - 40, ClkIconPicture(n));
    int x = int(std::lround((90.0 * n - 67) * w / 520)) + kPicLeft - 80;
    int y = int(std::lround(h * 550 / 504)) + kPicTop - 40;
    p.drawText(QRect(x, y, 80, 14), Qt::AlignLeft, Q(ctx_.env, LegendText(ctx_.env, n)));
  }
}

}  // namespace clk

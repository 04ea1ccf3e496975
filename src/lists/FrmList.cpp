#include "lists/FrmList.h"

#include <QComboBox>
#include <algorithm>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include "messages/MessageIds.h"
#include "ui/SetLanguage.h"
#include "lists/FrmListCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "ui/Twips.h"
#include "editors/FncSelector.h"
#include "link/Vantorix.h"
#include "lists/FrmOutput.h"
#include "modules/FrmTouchDef.h"
#include "model/Messages.h"
#include "model/SortMode.h"
#include "model/StdBoxes.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/TypeAhead.h"

namespace lists {
namespace {

// The window's size as it was laid out (8805 x 6075 twips); the port's problem makes it taller.
QSize FormSize() { return {ui::Px(8805), ui::Px(6075)}; }

// Row 0 holds no item and is hidden, so the keys pass it by: the first Down, Home or Page Up goes
// to the first item.
void HideHeaderRow(QTableWidget& t) {
  t.setRowHeight(0, 0);
  t.setRowHidden(0, true);
}

// A column of no width is hidden, so that the arrows pass it by as they pass the header row.
void SetColumnWidths(QTableWidget& t, const ColumnWidths& twips) {
  for (int c = 0; c < 4; ++c) {
    const int px = ui::Px(twips[size_t(c)]);
    t.setColumnHidden(c, px <= 0);
    if (px > 0) t.setColumnWidth(c, px);
  }
}

}  // namespace

// The grid as the core fills it: row 0 is the hidden header row; a row's text is its columns
// separated by tabs, and its row data rides on the first cell.
class GridList : public platform::ListControl {
 public:
  GridList(QTableWidget& t, platform::CodePage page) : t_(t), page_(page) {}
  void Clear() override {
    t_.clearContents();
    t_.setRowCount(1);
    HideHeaderRow(t_);
  }
  void AddItem(const std::string& text) override {
    const int r = t_.rowCount();
    t_.setRowCount(r + 1);
    const QStringList cols = platform::ToQt(page_, text).split('\t');
    for (int c = 0; c < t_.columnCount(); ++c)
      t_.setItem(r, c, new QTableWidgetItem(c < cols.size() ? cols[c] : QString()));
  }
  int NewIndex() const override { return t_.rowCount() - 1; }
  int ListCount() const override { return t_.rowCount(); }
  int32_t ItemData(int row) const override {
    const QTableWidgetItem* i = t_.item(row, 0);
    return i ? i->data(Qt::UserRole).toInt() : 0;
  }
  void SetItemData(int row, int32_t data) override {
    if (QTableWidgetItem* i = t_.item(row, 0)) i->setData(Qt::UserRole, data);
  }
  int ListIndex() const override { return t_.currentRow() < 0 ? 0 : t_.currentRow(); }
  void SetListIndex(int row) override { t_.setCurrentCell(row, 0); }
  void SetVisible(bool v) override { t_.setVisible(v); }

 private:
  QTableWidget& t_;
  platform::CodePage page_;
};

using namespace listwindow;

namespace {

QRect Rect(int l, int t, int w, int h) { return QRect(ui::Px(l), ui::Px(t), ui::Px(w), ui::Px(h)); }

QPushButton* Button(QWidget* parent, C::Button button, int l, int t, int w, int h) {
  auto* b = platform::Named(new QPushButton(parent), button);
  b->setGeometry(Rect(l, t, w, h));
  return b;
}

}  // namespace

FrmList::FrmList(ui::AppContext& ctx, editors::ItemEditors* editors, comm::Vantorix* live, QWidget* parent)
    : QDialog(parent), ctx_(ctx), env_(ctx.env), editors_(editors), live_(live) {
  platform::Named(this, kWindow);
  setFixedSize(FormSize());
  fraListSelect_ = new QGroupBox(this);
  platform::Named(fraListSelect_, fraListSelect);
  fraListSelect_->setGeometry(Rect(120, 120, 6615, 5835));
  auto* lbl = new QLabel(fraListSelect_);
  platform::Named(lbl, lblGroup);
  // Wider and taller than the legacy's 735 x 195: our fonts need it, translated or not (a line
  // of 9-point Nimbus Sans is 17 pixels).
  lbl->setGeometry(Rect(120, 390, 1260, 270));
  cboGroup_ = platform::Named(new QComboBox(fraListSelect_), cboGroup);
  cboGroup_->setGeometry(Rect(1380, 360, 4995, 315));
  lstListSelect_ = platform::Named(new QTableWidget(1, 4, fraListSelect_), lstListSelect);
  lstListSelect_->setGeometry(Rect(120, 840, 6315, 4875));
  lstListSelect_->horizontalHeader()->hide();
  lstListSelect_->verticalHeader()->hide();
  lstListSelect_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstListSelect_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstListSelect_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the buttons beside it; the arrows move in it.
  lstListSelect_->setTabKeyNavigation(false);
  platform::MarkFocus(*lstListSelect_);
  platform::TypeAheadByText(*lstListSelect_);
  grid_ = std::make_unique<GridList>(*lstListSelect_, env_.codePage);
  grid_->Clear();

  auto* action = platform::Named(new QGroupBox(this), FraListAction);
  action->setGeometry(Rect(6960, 1380, 1575, 2355));
  // The buttons take more of their frame than the legacy's 1092 twips, for the longer captions
  // of the translations ("Verwijderen").
  cmdListNew_ = Button(action, cmdListNew, 150, 300, 1275, 372);
  cmdListEdit_ = Button(action, cmdListEdit, 150, 780, 1275, 372);
  cmdListCopy_ = Button(action, cmdListCopy, 150, 1260, 1275, 372);
  cmdListDelete_ = Button(action, cmdListDelete, 150, 1740, 1275, 372);
  QPushButton* ok = Button(this, cmdListOK, 7320, 300, 1035, 375);
  fraTest_ = new QGroupBox(this);
  platform::Named(fraTest_, FraTest);
  fraTest_->setGeometry(Rect(6960, 3780, 1575, 2115));
  const auto label = [&](C::Label name, int l, int t, int w, int h) {
    auto* a = platform::Named(new QLabel(fraTest_), name);
    a->setGeometry(Rect(l, t, w, h));
    return a;
  };
  label(LblFncState, 180, 270, 1155, 270);
  lblFncSt_ = label(LblFncSt, 180, 555, 1155, 270);
  txtOnNiveau_ = platform::Named(new QLineEdit(fraTest_), txtOnNiveau);
  txtOnNiveau_->setGeometry(Rect(240, 1020, 855, 315));
  auto* spin = platform::Named(new platform::UpDown(fraTest_), SpnOnNiveau);
  spin->setGeometry(Rect(1095, 1020, 240, 315));
  spnOnNiveau_ = spin;
  lblConn_ = label(LblConn, 240, 1080, 1095, 855);
  lblConn_->setWordWrap(true);
  lblPortProblem_ = platform::Named(new QLabel(this), LblPortProblem);
  lblPortProblem_->setWordWrap(true);
  lblPortProblem_->hide();
  cmdFncOn_ = Button(fraTest_, CmdFncOn, 150, 1380, 1275, 615);
  level_ = std::make_unique<platform::LineField>(*txtOnNiveau_, env_.codePage);
  if (live_) calls_ = std::make_unique<VantorixCalls>(*live_, env_, ctx_.ports);
  liveTest_ = std::make_unique<LiveTest>(env_, calls_.get(), *level_);
  if (live_) {
    live_->Report = [this](int16_t fnc, int16_t nbr, int16_t state) {
      liveTest_->Report(fnc, nbr, state);
      ShowLivePanel();
    };
    live_->PortLost = [this] {
      liveTest_->PortLost();
      ShowLivePanel();
    };
  }
  connect(cmdFncOn_, &QPushButton::clicked, this, [this] { CmdFncOn_Click(); });
  connect(spin, &platform::UpDown::upClicked, this, [this] {
    liveTest_->StepLevel(true);
    QCoreApplication::processEvents();
  });
  connect(spin, &platform::UpDown::downClicked, this, [this] {
    liveTest_->StepLevel(false);
    QCoreApplication::processEvents();
  });
  // Read when typing ends: reading on every key would rewrite the text under the cursor.
  connect(txtOnNiveau_, &QLineEdit::editingFinished, this, [this] { liveTest_->LevelChanged(); });
  SetNewOCXFnc(0, 0, 0);

  mnuList_ = platform::Named(new QMenu(this), mnuList);
  for (int i = 0; i < 8; ++i) {
    mnuKeuze_[i] = platform::Named(mnuList_->addAction(QString()), mnuKeuze[i]);
    connect(mnuKeuze_[i], &QAction::triggered, this, [this, i] { mnuKeuze_Click(i); });
  }
  // Below the button, however New was pressed.
  popup = [this](QMenu& m) { return m.exec(cmdListNew_->mapToGlobal(QPoint(0, cmdListNew_->height()))); };

  connect(cboGroup_, &QComboBox::currentIndexChanged, this, [this] { cboGroup_Click(); });
  connect(lstListSelect_, &QTableWidget::currentCellChanged, this, [this] { lstListSelect_Click(); });
  connect(lstListSelect_, &QTableWidget::cellDoubleClicked, this, [this] { cmdListEdit_Click(); });
  connect(cmdListNew_, &QPushButton::clicked, this, [this] { cmdListNew_Click(); });
  connect(cmdListEdit_, &QPushButton::clicked, this, [this] { cmdListEdit_Click(); });
  connect(cmdListDelete_, &QPushButton::clicked, this, [this] { cmdListDelete_Click(); });
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  // OK, though it stands above the buttons of the list, comes last as it closes the window.
  platform::TabEndsWith(*this, {ok});

  OpenLink();
  curGroup_ = 155;
}

FrmList::~FrmList() {
  platform::EndWindowHandlers(*this);
  if (live_) {
    live_->Report = nullptr;
    live_->PortLost = nullptr;
  }
}

void FrmList::SetNewOCXFnc(int fnc, int opt, int item) {
  liveTest_->SetNewOCXFnc(fnc, opt, item);
  ShowLivePanel();
}

// The panel's button and level go when the unit's line drops or it stops answering: the focus on
// one of them stays in the list, where Qt would move it on to OK.
void FrmList::ShowLivePanel() {
  KeepFocusOver([this] { ShowPanelView(); });
}

void FrmList::ShowPanelView() {
  const LivePanelView& v = liveTest_->View();
  fraTest_->setVisible(v.frameVisible);
  lblConn_->setText(platform::ToQt(
      env_.codePage, model::GetMsg(env_, v.portLost ? msg::PortLostConnectTheUnitAgain : msg::NoConnection)));
  // What to do about a lost port takes the panel's room under its caption.
  lblConn_->setGeometry(v.portLost ? Rect(120, 540, 1335, 1500) : Rect(240, 1080, 1095, 855));
  // Why the port does not open, the transfer dialog's words, runs the width of the window under its
  // frames, and the window takes the height it needs.
  const bool problem = v.frameVisible && v.waiting && !v.portProblem.empty();
  QSize size = FormSize();
  if (problem) {
    lblPortProblem_->setText(QString::fromStdString(v.portProblem));
    const int width = ui::Px(8565);
    const int lines = lblPortProblem_->heightForWidth(width);
    lblPortProblem_->setGeometry(ui::Px(120), ui::Px(5985), width, lines);
    size.setHeight(std::max(size.height(), lblPortProblem_->geometry().bottom() + 1 + ui::Px(120)));
  }
  lblPortProblem_->setVisible(problem);
  platform::SetPlacedSize(*this, size);
  lblConn_->setVisible(v.waiting);
  for (QWidget* w : {static_cast<QWidget*>(cmdFncOn_), spnOnNiveau_, static_cast<QWidget*>(txtOnNiveau_)})
    w->setVisible(!v.waiting);
  cmdFncOn_->setEnabled(v.buttonEnabled);
  spnOnNiveau_->setEnabled(v.levelEnabled);
  txtOnNiveau_->setEnabled(v.levelEnabled);
  lblFncSt_->setText(platform::ToQt(env_.codePage, v.state));
}

void FrmList::CmdFncOn_Click() {
  if (lstListSelect_->currentRow() <= 0) return;
  if (!liveTest_->SwitchOn() && env_.ui) env_.ui->Beep();
  ShowLivePanel();
}

// A link that does not open shows itself in the live-test panel; the list works without it.
void FrmList::OpenLink() {
  if (calls_) calls_->Reopen();
}

void FrmList::done(int r) {
  SetNewOCXFnc(0, 0, 0);  // the unit stops its reports before the link closes
  QCoreApplication::processEvents();
  if (live_) live_->EndComm();
  QDialog::done(r);
}

void FrmList::CreateList(int menuItem) {
  ui::SetLanguage(env_, *this, Captions(env_, mode_));
  cmdListEdit_->setEnabled(false);
  cmdListDelete_->setEnabled(false);
  cmdListCopy_->setEnabled(false);
  platform::ComboList groups(*cboGroup_, env_.codePage);
  groups.Clear();
  curGroup_ = 255;
  const ListSetup setup = ListGroups(env_, mode_);
  if (setup.widths) SetColumnWidths(*lstListSelect_, *setup.widths);
  for (const ListGroup& g : setup.groups) {
    groups.AddItem(g.text);
    groups.SetItemData(groups.NewIndex(), g.code);
  }
  for (int i = 0; i < groups.ListCount(); ++i) {
    if (groups.ItemData(i) == menuItem) {
      groups.SetListIndex(i);
      break;
    }
  }
}

int FrmList::GroupCode() const {
  const int i = cboGroup_->currentIndex();
  return i < 0 ? -1 : cboGroup_->itemData(i).toInt();
}

void FrmList::cboGroup_Click() {
  SetNewOCXFnc(0, 0, 0);
  const int g = GroupCode();
  if (g == curGroup_) return;
  curGroup_ = g;
  cmdListEdit_->setEnabled(false);
  cmdListDelete_->setEnabled(false);
  cmdListCopy_->setEnabled(false);
  const QSignalBlocker quiet(lstListSelect_);
  const GroupView v = FillListGroup(env_, *grid_, mode_, g);
  FitColumns(v.widths);
  if (v.caption) fraListSelect_->setTitle(platform::ToQt(env_.codePage, *v.caption));
  HideHeaderRow(*lstListSelect_);
  lstListSelect_->setCurrentCell(-1, -1);
  ApplyButtons();
}

void FrmList::FitColumns(const ColumnWidths& designed) {
  ColumnWidths needed{};
  QStyleOptionViewItem option;
  option.initFrom(lstListSelect_);
  for (int r = 1; r < lstListSelect_->rowCount(); ++r) {
    for (int c = 0; c < 4; ++c) {
      const QModelIndex i = lstListSelect_->model()->index(r, c);
      // The grid line takes a pixel of the cell.
      const int px = lstListSelect_->itemDelegateForIndex(i)->sizeHint(option, i).width() + 1;
      needed[size_t(c)] = std::max(needed[size_t(c)], int(ui::Twips(px)));
    }
  }
  SetColumnWidths(*lstListSelect_, FitColumnWidths(designed, needed));
}

void FrmList::Refill() {
  curGroup_ = 255;
  cboGroup_Click();
}

void FrmList::lstListSelect_Click() {
  lblFncSt_->clear();
  const int r = lstListSelect_->currentRow();
  if (r <= 0) return;
  if (const std::optional<LiveFunction> f = SelectedLiveFunction(mode_, GroupCode(), grid_->RowData(r)))
    SetNewOCXFnc(f->fnc, f->opt, f->item);
  ApplyButtons();
}

void FrmList::ApplyButtons() {
  const int r = lstListSelect_->currentRow();
  std::optional<int32_t> data;
  if (r > 0) data = grid_->RowData(r);
  const ListButtons b = UpdateListButtons(env_.prj, mode_, GroupCode(), data);
  cmdListEdit_->setEnabled(b.edit);
  cmdListCopy_->setEnabled(b.copy);
  cmdListDelete_->setEnabled(b.del);
  cmdListEdit_->setDefault(b.editDefault);
  cmdListNew_->setDefault(!b.editDefault);
}

void FrmList::SelectRow(int row) {
  lstListSelect_->setCurrentCell(row, 0);
  lstListSelect_->scrollToItem(lstListSelect_->item(row, 0));
}

void FrmList::cmdListNew_Click() {
  int n = -1;
  if (mode_ == mode::Functions || mode_ == mode::Rooms) {
    if (!editors_) {
      if (env_.ui) env_.ui->Beep();
      return;
    }
    n = editors_->NewItem(int16_t(GroupCode()));
    if (n == -1) return;
    Refill();
    ctx_.SetChanged(true);
  } else {
    const std::vector<InterfaceMenuItem> menu = InterfaceMenu(env_, mode_);
    if (std::none_of(menu.begin(), menu.end(), [](const InterfaceMenuItem& m) { return m.free; })) {
      model::MsgBox(env_, model::GetMsg(env_, msg::UnableToCreateANewInterface));
      return;
    }
    for (QAction* a : mnuKeuze_) a->setVisible(false);
    for (const InterfaceMenuItem& m : menu) {
      QAction* a = mnuKeuze_[m.index];
      a->setText(platform::ToQt(env_.codePage, m.caption));
      a->setEnabled(m.free);
      a->setVisible(true);
    }
    // The menu opens on its first item that can be chosen: Enter chooses it, Down goes on.
    const auto first = std::find_if(std::begin(mnuKeuze_), std::end(mnuKeuze_),
                                    [](const QAction* a) { return a->isVisible() && a->isEnabled(); });
    mnuList_->setActiveAction(*first);
    popup(*mnuList_);  // the chosen item has run mnuKeuze_Click before this returns
    const int last = grid_->Rows() - 1;
    n = last > 0 ? RowItem(grid_->RowData(last)) : -1;
    Refill();
  }
  if (n == -1) return;
  for (int r = 1; r < grid_->Rows(); ++r) {
    if (RowItem(grid_->RowData(r)) == n) {
      SelectRow(r);
      break;
    }
  }
}

void FrmList::mnuKeuze_Click(int index) {
  const std::optional<NewInterface> made = CreateInterface(env_, index);
  if (!made) return;
  grid_->AddItem(made->rowText);
  const int row = grid_->Rows() - 1;
  grid_->SetRowData(row, made->rowData);
  // The output categories 2..4 are also the numbers of the list groups that show their modules.
  const bool kept = mode_ == mode::Outputs ? EditOutputs(int(kInterfaceChoices[size_t(index)].category), 0, made->slot)
                                           : modules::ShowInputModuleEditor(ctx_, editors_, 0, made->slot, this);
  // Left without OK, the module New made goes again, as a new item of the other editors does.
  if (!kept) {
    DropNewInterface(env_, *made);
    lstListSelect_->removeRow(row);
    return;
  }
  ctx_.SetChanged(true);
}

bool FrmList::EditOutputs(int group, int kind, int item) {
  OutputEditorServices services;
  if (editors_) {
    services.newFunctionDialog = [this](int k, const std::string&) { return editors_->NewItem(int16_t(k)); };
    services.editFunctionDialog = [this](int k, int index) {
      editors_->EditItem(int16_t(k), int16_t(index));
      return true;
    };
  }
  services.markChanged = [this] { ctx_.SetChanged(true); };
  return ShowOutputModuleEditor(env_, outputEditor_, services, group, kind, item, this);
}

// Listing the group again disables the buttons for a moment, and Qt moves the focus off a
// disabled button to the next one, OK: the keys would close the window next. The focus goes back
// to the button the command ran from, or to the grid where that button stays disabled or went with
// the live panel of the row no longer chosen, or to New where the grid has no row left to stand on.
void FrmList::KeepFocusOver(const std::function<void()>& refill) {
  const QPointer<QWidget> had = focusWidget();
  refill();
  const bool stays = had && had->isEnabled() && had->isVisibleTo(this);
  if (!had || (had == focusWidget() && stays)) return;
  if (stays) had->setFocus(Qt::OtherFocusReason);
  else if (grid_->Rows() > 1) lstListSelect_->setFocus(Qt::OtherFocusReason);
  else cmdListNew_->setFocus(Qt::OtherFocusReason);
}

void FrmList::cmdListEdit_Click() {
  KeepFocusOver([this] { EditRow(); });
}

void FrmList::EditRow() {
  const int r = lstListSelect_->currentRow();
  if (r <= 0) return;
  const int32_t data = grid_->RowData(r);
  if (env_.ui) env_.ui->SetBusy(true);
  if (live_) live_->EndComm();
  if (mode_ == mode::Outputs) EditOutputs(GroupCode(), RowKind(data), RowItem(data));
  else if (mode_ == mode::Interfaces)
    modules::ShowInputModuleEditor(ctx_, editors_, RowKind(data), RowItem(data), this);
  else if ((mode_ == mode::Functions || mode_ == mode::Rooms) && editors_)
    editors_->EditItem(int16_t(RowKind(data)), int16_t(RowItem(data)));
  else if (env_.ui) env_.ui->Beep();
  Refill();
  OpenLink();
  for (int row = 1; row < grid_->Rows(); ++row) {
    if (grid_->RowData(row) == data) {
      SelectRow(row);
      break;
    }
  }
  if (env_.ui) env_.ui->SetBusy(false);
}

void FrmList::cmdListDelete_Click() {
  const int r = lstListSelect_->currentRow();
  if (r <= 0) return;
  const int32_t data = grid_->RowData(r);
  const platform::Answer a = model::MsgBox(env_, DeleteQuestion(env_, mode_, data), platform::Buttons::OKCancel,
                                           platform::Icon::Exclamation, 2, "VANTORIX Domotic System");
  if (a != platform::Answer::OK) return;
  DeleteListItem(env_, mode_, data);
  // Listed again: a deleted input module takes all its key, sensor and audio rows with it.
  KeepFocusOver([this] { Refill(); });
  ctx_.SetChanged(true);
}

void FrmList::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_S && (e->modifiers() & Qt::AltModifier)) {
    env_.SortMode = model::NextSortMode(env_.SortMode);
    KeepFocusOver([this] {
      curGroup_ = 155;
      cboGroup_Click();
    });
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace lists

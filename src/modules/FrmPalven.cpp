/*
 * Drives the editor dialog of one palven record. Eight kind buttons pick a kind. A stack holds two
 * report lists, the rooms of that kind and the items of the selected room, and one button switches
 * between them. Load copies the project's record into record_ and brings the copy in line with the
 * project. Every check, password change or move updates the row vectors and pushes them into
 * record_ through UpdateRooms or UpdateList; only WriteRecord copies record_ back to the project.
 * filling_ marks list changes the code makes itself, so itemChanged does not take them as user
 * checks.
 */
#include "modules/FrmPalven.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/SetLanguage.h"
#include "modules/FrmPalvenCaptions.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "modules/ScreenPictures.h"
#include "modules/ScreenWidgets.h"
#include "platform/qt/TextQt.h"
#include "ui/Twips.h"

namespace modules {

using namespace palven;

namespace {

QTreeWidget* MakeList(QWidget* parent, C::Plain name) {
  // Four columns; the hidden fourth holds SortText of the row's position.
  QTreeWidget* list = MakeReportList(parent, name, 4);
  list->setColumnHidden(3, true);  // the sort column, 0 wide
  list->header()->setStretchLastSection(false);
  return list;
}

QPushButton* PictureButton(QWidget* parent, C::Button name, Arrow arrow) {
  auto* b = Named(new QPushButton(parent), name);
  b->setIcon(QIcon(ArrowPicture(arrow)));
  b->setIconSize(QSize(20, 20));
  b->setFixedSize(36, 30);
  return b;
}

}  // namespace

FrmPalven::FrmPalven(editors::FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, kWindow);
  auto* main = new QVBoxLayout(this);

  auto* kinds = new QHBoxLayout;
  // Kind k is the button's index 0..7; each button is kept in iconChk_ so the kinds can be shown
  // as one exclusive set.
  for (int k = 0; k < 8; ++k) {
    auto* b = Named(new QToolButton(this), IconChk[k]);
    b->setCheckable(true);
    b->setIcon(QIcon(KindPicture(k)));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(42, 42);
    connect(b, &QToolButton::clicked, this, [this, k] { IconChk_Click(k); });
    iconChk_[size_t(k)] = b;
    kinds->addWidget(b);
  }
  kinds->addStretch();
  main->addLayout(kinds);

  auto* rooms = new QHBoxLayout;
  auto* left = PictureButton(this, CmdLeft, Arrow::Left);
  cmdRoom_ = Named(new QPushButton(this), CmdRoom);
  cmdRoom_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* right = PictureButton(this, CmdRight, Arrow::Right);
  rooms->addWidget(left);
  rooms->addWidget(cmdRoom_);
  rooms->addWidget(right);
  main->addLayout(rooms);

  auto* middle = new QHBoxLayout;
  // Only one of the two lists shows at a time; itemsInFront_ records which one.
  stack_ = new QStackedWidget(this);
  listRoom_ = MakeList(stack_, ListRoom);
  listItem_ = MakeList(stack_, ListItem);
  stack_->addWidget(listRoom_);
  stack_->addWidget(listItem_);
  middle->addWidget(stack_, 1);
  auto* side = new QVBoxLayout;
  cmdUp_ = PictureButton(this, CmdUp, Arrow::Up);
  cmdDown_ = PictureButton(this, CmdDown, Arrow::Down);
  side->addWidget(cmdUp_);
  side->addWidget(cmdDown_);
  side->addStretch();
  AddOkCancel(*side);
  middle->addLayout(side);
  main->addLayout(middle, 1);

  auto* checks = new QHBoxLayout;
  chkSel_ = Named(new QCheckBox(this), ChkSel);
  chkPW_ = Named(new QCheckBox(this), ChkPW);
  checks->addWidget(chkSel_);
  checks->addSpacing(24);
  checks->addWidget(chkPW_);
  checks->addStretch();
  main->addLayout(checks);
  resize(620, 470);

  connect(left, &QPushButton::clicked, this, [this] { StepRoom(-1); });
  connect(right, &QPushButton::clicked, this, [this] { StepRoom(1); });
  connect(cmdRoom_, &QPushButton::clicked, this, [this] { CmdRoom_Click(); });
  connect(cmdUp_, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(cmdDown_, &QPushButton::clicked, this, [this] { Move(1); });
  connect(chkSel_, &QCheckBox::toggled, this, [this] { ChkSel_Click(); });
  connect(chkPW_, &QCheckBox::toggled, this, [this] { ChkPW_Click(); });
  // The handlers read the selection again through SelectedRow instead of using the signal's
  // argument, so a click on an unselected item counts as none.
  OnItemClick(*listRoom_, [this](int) { ListRoom_ItemClick(SelectedRow(*listRoom_)); });
  OnItemClick(*listItem_, [this](int) { ListItem_ItemClick(SelectedRow(*listItem_)); });
  // itemChanged also fires for text, check and icon changes made by the code, hence the filling_
  // test.
  connect(listRoom_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!filling_) RowChecked(*listRoom_, listRoom_->indexOfTopLevelItem(item));
  });
  connect(listItem_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!filling_) RowChecked(*listItem_, listItem_->indexOfTopLevelItem(item));
  });
}

void FrmPalven::Load() {
  ui::SetLanguage(env_, *this, palven::Captions(env_, NewFnc));
  model::Project& prj = env_.prj;
  // When NewLd is out of range, record_ is not replaced and WriteRecord stores nothing.
  valid_ = NewLd >= 1 && NewLd <= prj.PalvenCount && size_t(NewLd) < prj.Palvens.size();
  // The copy, not the record, is brought in line with the project: only OK stores what it added.
  if (valid_) {
    record_ = prj.Palvens[size_t(NewLd)];
    model::SyncPalvenRecord(env_, record_, false);
  }
  auto headers = [&](QTreeWidget& list, msg::Id first, int width) {
    QStringList h;
    for (msg::Id m : {first, msg::Function, msg::Type}) h << platform::ToQt(env_.codePage, model::GetMsg(env_, m));
    h << "Sort";
    list.setHeaderLabels(h);
    // Widths are in twips and are converted to pixels by ui::Px.
    list.setColumnWidth(0, ui::Px(width));
  };
  headers(*listRoom_, msg::Rooms, 2380);
  headers(*listItem_, msg::ShowName, 2850);
  listItem_->setColumnWidth(1, ui::Px(1000));
  // setChecked does not emit clicked, so this marks the first kind button without running
  // IconChk_Click.
  iconChk_[0]->setChecked(true);
  ChkSel_Click();
  RefreshList();
  CmdRoom_Click();
}

void FrmPalven::WriteRecord() {
  if (valid_) env_.prj.Palvens[size_t(NewLd)] = record_;
}

bool FrmPalven::SelectedOnly() const { return chkSel_->isChecked(); }

// -1 when the list has no current item or its current item is not selected.
int FrmPalven::SelectedRow(const QTreeWidget& list) {
  QTreeWidgetItem* item = list.currentItem();
  return item && item->isSelected() ? list.indexOfTopLevelItem(item) : -1;
}

void FrmPalven::Show(QTreeWidget& list, const std::vector<PalvenRow>& rows, bool checkable) {
  // Each call rebuilds every item, so any selection is lost and callers select again afterwards.
  filling_ = true;
  list.clear();
  const QIcon password(PasswordPicture());
  for (size_t p = 0; p < rows.size(); ++p) {
    const PalvenRow& row = rows[p];
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::ToQt(env_.codePage, row.text));
    item->setText(1, platform::ToQt(env_.codePage, row.code));
    item->setText(2, "  ");
    item->setText(3, QString::fromStdString(SortText(int(p))));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only checkable lists get check boxes; a row's shown flag is its check state.
    if (checkable) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    if (checkable) item->setCheckState(0, row.shown ? Qt::Checked : Qt::Unchecked);
    if (row.password) item->setIcon(0, password);
    list.addTopLevelItem(item);
  }
  filling_ = false;
}

void FrmPalven::Select(QTreeWidget& list, int row) {
  // Changing the current item goes under filling_ as well.
  filling_ = true;
  if (QTreeWidgetItem* item = list.topLevelItem(row)) {
    list.setCurrentItem(item);
    list.scrollToItem(item);
  }
  filling_ = false;
}

void FrmPalven::ItemsToFront() {
  stack_->setCurrentWidget(listItem_);
  itemsInFront_ = true;
  // The move buttons stay off until a row is clicked.
  cmdUp_->setEnabled(false);
  cmdDown_->setEnabled(false);
}

void FrmPalven::IconChk_Click(int kind) {
  // busy_ stops a second kind click from running while one is still being handled.
  if (busy_) return;
  busy_ = true;
  ItemsToFront();
  selKind_ = kind;
  for (int k = 0; k < 8; ++k) iconChk_[size_t(k)]->setChecked(k == kind);
  ChkSel_Click();
  busy_ = false;
}

void FrmPalven::ChkSel_Click() {
  // Room rows come from record_; they can be checked only in the full list and never for the Media
  // kind.
  roomRows_ = RoomRows(env_, record_, selKind_, SelectedOnly());
  Show(*listRoom_, roomRows_, !SelectedOnly() && selKind_ != model::palvenkind::Media);
  int row = RowOfSlot(roomRows_, selRoom_);
  // Keeps the room chosen before if it is still listed; otherwise falls back to the first row,
  // whose load is 1-based while selRoom_ is 0-based.
  if (row < 0 && !roomRows_.empty()) {
    row = 0;
    selRoom_ = roomRows_[0].load - 1;
  }
  if (row >= 0) Select(*listRoom_, row);
  RefreshList();
}

void FrmPalven::RefreshList() {
  const int room = SelectedRow(*listRoom_);
  // With no room row there is no room whose items could be shown.
  itemRows_ = room < 0 ? std::vector<PalvenRow>{} : ItemRows(env_, record_, selKind_, selRoom_, SelectedOnly());
  Show(*listItem_, itemRows_, !SelectedOnly());
  cmdUp_->setEnabled(false);
  cmdDown_->setEnabled(false);
  chkPW_->setVisible(false);
  // The room button shows the selected room's text, or nothing when no room is selected.
  cmdRoom_->setText(room < 0 ? QString() : platform::ToQt(env_.codePage, roomRows_[size_t(room)].text));
}

void FrmPalven::CmdRoom_Click() {
  // Only an explicit false brings the items forward; an empty optional, like true, shows the room
  // list.
  if (itemsInFront_ == false) {
    ItemsToFront();
    return;
  }
  stack_->setCurrentWidget(listRoom_);
  itemsInFront_ = false;
}

void FrmPalven::StepRoom(int step) {
  const int row = WrapRow(int(roomRows_.size()), SelectedRow(*listRoom_), step);
  // A negative row from WrapRow leaves the selection as it is.
  if (row < 0) return;
  Select(*listRoom_, row);
  ListRoom_ItemClick(row);
}

void FrmPalven::ListRoom_ItemClick(int row) {
  if (row < 0 || row >= int(roomRows_.size())) return;
  selRoom_ = roomRows_[size_t(row)].load - 1;
  RefreshList();
  CheckRoomUpDown();
}

void FrmPalven::ListItem_ItemClick(int row) {
  if (row < 0 || row >= int(itemRows_.size())) return;
  // A selected-only view allows no moving and no password box.
  if (SelectedOnly()) {
    cmdUp_->setEnabled(false);
    cmdDown_->setEnabled(false);
    return;
  }
  cmdUp_->setEnabled(row > 0);
  cmdDown_->setEnabled(row + 1 < int(itemRows_.size()));
  chkPW_->setVisible(true);
  // toggled fires only when the state changes, so ChkPW_Click then stores the row's own flag back.
  chkPW_->setChecked(itemRows_[size_t(row)].password);
}

void FrmPalven::CheckRoomUpDown() {
  const int row = SelectedRow(*listRoom_);
  // Rooms can be moved only in the full list, never for Media, and only with a room selected.
  const bool movable = !SelectedOnly() && selKind_ != model::palvenkind::Media && row >= 0;
  cmdUp_->setEnabled(movable && row > 0);
  cmdDown_->setEnabled(movable && row + 1 < int(roomRows_.size()));
}

void FrmPalven::UpdateRooms() { modules::UpdateRooms(record_, roomRows_, selKind_, SelectedOnly()); }

void FrmPalven::UpdateList() { modules::UpdateList(record_, selKind_, selRoom_, itemRows_, SelectedOnly()); }

void FrmPalven::RowChecked(QTreeWidget& list, int row) {
  // The row vector follows from which list sent the change; rows without a check box and unchanged
  // states are ignored.
  std::vector<PalvenRow>& rows = &list == listRoom_ ? roomRows_ : itemRows_;
  const QTreeWidgetItem* item = list.topLevelItem(row);
  if (!item || row >= int(rows.size()) || !(item->flags() & Qt::ItemIsUserCheckable)) return;
  const bool shown = item->checkState(0) == Qt::Checked;
  if (rows[size_t(row)].shown == shown) return;
  rows[size_t(row)].shown = shown;
  &list == listRoom_ ? UpdateRooms() : UpdateList();
}

void FrmPalven::ChkPW_Click() {
  const int row = SelectedRow(*listItem_);
  if (row < 0 || row >= int(itemRows_.size())) return;
  itemRows_[size_t(row)].password = chkPW_->isChecked();
  filling_ = true;
  // setIcon raises itemChanged, so it runs under filling_.
  listItem_->topLevelItem(row)->setIcon(0, chkPW_->isChecked() ? QIcon(PasswordPicture()) : QIcon());
  filling_ = false;
  UpdateList();
  listItem_->setFocus();
  // Runs again to reset the move buttons and the password box for the same row.
  ListItem_ItemClick(row);
}

void FrmPalven::Move(int delta) {
  // Only a full list can be put in order: the entries left out would lose their places.
  if (SelectedOnly()) return;
  // An empty itemsInFront_ counts as the room list being in front.
  if (itemsInFront_.value_or(false)) {
    const int row = SelectedRow(*listItem_);
    // Nothing changes when MoveRow refuses the move; after the rebuild the moved row is selected
    // at row + delta.
    if (!MoveRow(itemRows_, row, delta)) return;
    Show(*listItem_, itemRows_, !SelectedOnly());
    Select(*listItem_, row + delta);
    listItem_->setFocus();
    ListItem_ItemClick(row + delta);
    UpdateList();
    return;
  }
  const int row = SelectedRow(*listRoom_);
  // Media rooms keep their order.
  if (selKind_ == model::palvenkind::Media || !MoveRow(roomRows_, row, delta)) return;
  Show(*listRoom_, roomRows_, !SelectedOnly() && selKind_ != model::palvenkind::Media);
  Select(*listRoom_, row + delta);
  listRoom_->setFocus();
  CheckRoomUpDown();
  UpdateRooms();
}

}  // namespace modules

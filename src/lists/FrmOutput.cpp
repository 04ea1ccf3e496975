/*
 * Edits one output module in a dialog: type, address, name, and for each of up to eight channels a
 * name, room, icon, power and pulse. Load resolves the module into the caller's OutputEditorState,
 * which outlives the dialog, and fills the widgets from its EditModule. A channel is chosen by its
 * button on the module picture or by focusing a field of its row, which loads its power and pulse.
 * Room, icon and name edits go into st_.EditModule as they happen, and option and address fields
 * are checked when they lose the focus. OK hands the rows to ApplyOutputModuleOk, which stores the
 * module or names a field to return to.
 */
#include "lists/FrmOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/SetLanguage.h"
#include "lists/FrmOutputCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"
#include "model/Codes.h"
#include "platform/ListControl.h"
#include "model/Pickers.h"
#include "model/ProjectSetup.h"
#include "platform/qt/Modal.h"

namespace lists {
namespace {

// The colour of the selected channel's name and button.
const char* const kHighlight = "background-color: rgb(255, 255, 1);";

// The module pictures are drawn here: a housing with its terminals along the lower edge, of the
// size the channel buttons are measured from.
QPixmap ModulePixmap(int index, int width, int height) {
  QPixmap pm(width, height);
  pm.fill(QColor(0xd8, 0xd8, 0xd0));
  QPainter p(&pm);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
  p.drawRect(1, 1, width - 3, height - 3);
  p.setBrush(QColor(0x30, 0x60, 0x90));
  // Terminals 14 pixels wide stand every 24 pixels from x=12 as long as they end inside the width:
  // at width 100 they stand at 12, 36, 60 and 84, in a strip 22 pixels above the lower edge.
  for (int x = 12; x + 14 < width; x += 24) p.drawRect(x, height - 22, 14, 12);
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(18);
  p.setFont(f);
  // The caption is centred in the area above the terminal strip, so it never overlaps the
  // terminals.
  p.drawText(QRect(0, 0, width, height - 24), Qt::AlignCenter, QString("VX%1").arg(index == 302 ? 131 : index));
  return pm;
}

// Only push buttons count here, so the pulse spinner's tool buttons and the combo boxes are
// treated like any other field when FieldLeft decides how strictly to check.
bool IsCommandButton(QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; }

}  // namespace

// Every text going into or out of the module record passes through these two, converting between
// the project's code page and Qt strings.
QString FrmOutput::Qt(const std::string& bytes) const { return platform::ToQt(env_.codePage, bytes); }
std::string FrmOutput::Bytes(const QString& text) const { return platform::FromQt(env_.codePage, text); }

// st_ is the caller's state, held by reference, so the current channel and the last failed field
// carry over to the next opening; each callback in services_ is checked before it is called.
FrmOutput::FrmOutput(model::Env& env, OutputEditorState& state, OutputEditorServices services, QWidget* parent)
    : QDialog(parent), env_(env), st_(state), services_(std::move(services)) {
  platform::Named(this, output::kWindow);
  // The widgets are made in the order the focus goes through them.
  QWidget* types = MakeTypeFrame();
  QWidget* address = MakeAddressFrame();
  MakePictureFrame();
  QWidget* options = MakeOptionsTab();  // under the picture, before the rows beside them
  QWidget* channels = MakeChannelRows();
  MakeButtons();
  Arrange(types, address, channels, options);
  // The handlers are connected only after every widget exists, since the loops in ConnectHandlers
  // reach into all eight rows and the option fields.
  ConnectHandlers();
}

// The module's type, and its name under it in a frame that carries the "Name" caption.
QWidget* FrmOutput::MakeTypeFrame() {
  auto* fraTypes = new QGroupBox(this);
  platform::Named(fraTypes, output::FraTypes);
  cmbType_ = platform::Named(new QComboBox(fraTypes), output::CmbType);
  auto* fraName = new QGroupBox(fraTypes);
  platform::Named(fraName, output::fraName);
  txtName_ = platform::Named(new QLineEdit(fraName), output::TxtName);
  txtName_->setMaxLength(50);
  // setMaxLength counts Qt characters; LimitStoredText applies the same limit of 50 to the text as
  // it will be stored in the project's code page.
  platform::LimitStoredText(*txtName_, env_.codePage, 50, env_.ui);
  (new QVBoxLayout(fraName))->addWidget(txtName_);
  auto* typesLayout = new QVBoxLayout(fraTypes);
  typesLayout->addWidget(cmbType_);
  typesLayout->addWidget(fraName);
  return fraTypes;
}

QWidget* FrmOutput::MakeAddressFrame() {
  auto* fraAddress = new QGroupBox(this);
  platform::Named(fraAddress, output::FraAddress);
  txtAddress_ = platform::Named(new QLineEdit(fraAddress), output::TxtAddress);
  // The typed address is only checked when the field loses the focus or OK is taken, through
  // CheckModuleNumber.
  txtAddress_->setMaxLength(3);
  (new QVBoxLayout(fraAddress))->addWidget(txtAddress_);
  return fraAddress;
}

// The picture frame places its children itself, in pixels.
void FrmOutput::MakePictureFrame() {
  fraType_ = platform::Named(new QFrame(this), output::FraType);
  // The size is fixed because the picture and the channel buttons are placed inside it by absolute
  // pixel geometry, with no layout to move them.
  fraType_->setFixedSize(kPictureFrameSize, kPictureFrameSize);
  imgType_ = platform::Named(new QLabel(fraType_), output::ImgType);
  imgType_->hide();
  // A boxed frame that Toets_Click places around the selected channel's button; it and the picture
  // stay hidden until a module is loaded.
  pnlToetsfocus_ = platform::Named(new QFrame(fraType_), output::PnlToetsfocus);
  pnlToetsfocus_->setFrameShape(QFrame::Box);
  pnlToetsfocus_->hide();
  // The channels' buttons on the picture, before the rows beside it.
  for (int i = 0; i < 8; ++i) toets_[i] = platform::Named(new QPushButton(fraType_), output::toets[i]);
}

// The channels' rows under their heads.
QWidget* FrmOutput::MakeChannelRows() {
  auto* fraNameOut = new QGroupBox(this);
  platform::Named(fraNameOut, output::FraNameOut);
  auto* grid = new QGridLayout(fraNameOut);
  const output::C::Label heads[] = {output::LblOutpName, output::LblRoom, output::LblLoad};
  // The heads sit over the name, room and icon columns; the two room buttons in columns 3 and 4
  // have no head.
  const int headCols[] = {1, 2, 5};
  for (int k = 0; k < 3; ++k) grid->addWidget(platform::Named(new QLabel(fraNameOut), heads[k]), 0, headCols[k]);
  for (int i = 0; i < 8; ++i) MakeChannelRow(*grid, i);
  // Row 0 holds the heads and rows 1 to 8 the channels, so stretching row 9 keeps the channel rows
  // packed at the top.
  grid->setRowStretch(9, 1);
  return fraNameOut;
}

// Channel i takes grid row i + 1, below the heads, with its widgets in columns 0 to 5.
void FrmOutput::MakeChannelRow(QGridLayout& grid, int i) {
  QWidget* rows = grid.parentWidget();
  lblNbr_[i] = platform::Named(new QLabel(rows), output::LblNbr[i]);
  txtNameOut_[i] = platform::Named(new QLineEdit(rows), output::TxtNameOut[i]);
  txtNameOut_[i]->setMaxLength(50);
  platform::LimitStoredText(*txtNameOut_[i], env_.codePage, 50, env_.ui);
  cmbRoom_[i] = platform::Named(new QComboBox(rows), output::CmbRoom[i]);
  cmdRoomNew_[i] = platform::Named(new QPushButton("+", rows), output::CmdRoomNew[i]);
  cmdRoomEdit_[i] = platform::Named(new QPushButton("...", rows), output::CmdRoomEdit[i]);
  cmbIcon_[i] = platform::Named(new QComboBox(rows), output::CmbIcon[i]);
  grid.addWidget(lblNbr_[i], i + 1, 0);
  grid.addWidget(txtNameOut_[i], i + 1, 1);
  grid.addWidget(cmbRoom_[i], i + 1, 2);
  grid.addWidget(cmdRoomNew_[i], i + 1, 3);
  grid.addWidget(cmdRoomEdit_[i], i + 1, 4);
  grid.addWidget(cmbIcon_[i], i + 1, 5);
  cmdRoomNew_[i]->setFixedWidth(28);
  cmdRoomEdit_[i]->setFixedWidth(28);
  txtNameOut_[i]->setMinimumWidth(160);
}

// The options tab: the selected channel's power and pulse.
QWidget* FrmOutput::MakeOptionsTab() {
  auto* tabOut = new QTabWidget(this);
  platform::Named(tabOut, output::TabOut);
  auto* fraOpties = platform::Named(new QWidget, output::FraOpties);
  tabOut->addTab(fraOpties, QString());
  auto* lblPower = new QLabel(fraOpties);
  platform::Named(lblPower, output::LblPower);
  txtPower_ = platform::Named(new QLineEdit(fraOpties), output::TxtPower);
  txtPower_->setMaxLength(5);
  lblPulse_ = new QLabel(fraOpties);
  platform::Named(lblPulse_, output::LblPulse);
  txtPulse_ = platform::Named(new QLineEdit(fraOpties), output::TxtPulse);
  txtPulse_->setMaxLength(8);
  spnPulse_ = platform::Named(new QWidget(fraOpties), output::SpnPulse);
  spnPulseUp_ = platform::Named(new QToolButton(spnPulse_), output::SpnPulseUp);
  spnPulseUp_->setArrowType(::Qt::UpArrow);
  spnPulseDown_ = platform::Named(new QToolButton(spnPulse_), output::SpnPulseDown);
  spnPulseDown_->setArrowType(::Qt::DownArrow);
  auto* spnLayout = new QVBoxLayout(spnPulse_);
  spnLayout->setContentsMargins(0, 0, 0, 0);
  spnLayout->setSpacing(0);
  spnLayout->addWidget(spnPulseUp_);
  spnLayout->addWidget(spnPulseDown_);
  auto* optLayout = new QGridLayout(fraOpties);
  optLayout->addWidget(lblPower, 0, 0);
  optLayout->addWidget(txtPower_, 0, 1);
  optLayout->addWidget(lblPulse_, 1, 0);
  optLayout->addWidget(txtPulse_, 1, 1);
  optLayout->addWidget(spnPulse_, 1, 2);
  return tabOut;
}

void FrmOutput::MakeButtons() {
  cmdOK_ = new QPushButton(this);
  platform::Named(cmdOK_, output::CmdOK);
  // As the default button, Enter triggers OK while a field still has the focus, which is why
  // CmdOK_Click checks the focused field itself.
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(this);
  platform::Named(cmdCancel_, output::CmdCancel);
}

// Type and address on top, the picture with the options tab left of the channels, the buttons
// below.
void FrmOutput::Arrange(QWidget* types, QWidget* address, QWidget* channels, QWidget* options) {
  auto* top = new QHBoxLayout;
  // Only the type frame stretches; the address frame keeps its own width.
  top->addWidget(types, 1);
  top->addWidget(address);
  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(fraType_);
  left->addWidget(options);
  middle->addLayout(left);
  middle->addWidget(channels, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addLayout(buttons);
}

// The fields of a channel's row select its channel when they take the focus and store its name
// when they lose it; the option fields and the address are checked when they lose it.
void FrmOutput::ConnectHandlers() {
  for (int i = 0; i < 8; ++i) {
    connect(toets_[i], &QPushButton::clicked, this, [this, i] { Toets_Click(i); });
    connect(cmbRoom_[i], &QComboBox::currentIndexChanged, this, [this, i] { CmbRoom_Change(i); });
    connect(cmbIcon_[i], &QComboBox::currentIndexChanged, this, [this, i] { CmbIcon_Change(i); });
    connect(cmdRoomNew_[i], &QPushButton::clicked, this, [this, i] { CmdRoomNew_Click(i); });
    connect(cmdRoomEdit_[i], &QPushButton::clicked, this, [this, i] { CmdRoomEdit_Click(i); });
    for (QWidget* w : {static_cast<QWidget*>(txtNameOut_[i]), static_cast<QWidget*>(cmbRoom_[i]),
                       static_cast<QWidget*>(cmdRoomNew_[i]), static_cast<QWidget*>(cmdRoomEdit_[i]),
                       static_cast<QWidget*>(cmbIcon_[i])}) {
      // The row property tells eventFilter which channel a widget belongs to: focusing any of them
      // selects that channel.
      w->setProperty("row", i);
      w->installEventFilter(this);
    }
  }
  // These three carry no row property, so their losing the focus goes to FieldLeft instead of
  // storing a channel name.
  for (QLineEdit* f : {txtPower_, txtPulse_, txtAddress_}) f->installEventFilter(this);
  // Each click wraps the pulse field anew and lets StepPulse raise or lower the value for the
  // current channel.
  auto stepPulse = [this](bool up) {
    platform::LineField field(*txtPulse_, env_.codePage);
    StepPulse(env_, st_, field, up);
  };
  connect(spnPulseUp_, &QToolButton::clicked, this, [stepPulse] { stepPulse(true); });
  connect(spnPulseDown_, &QToolButton::clicked, this, [stepPulse] { stepPulse(false); });
  connect(cmdOK_, &QPushButton::clicked, this, &FrmOutput::CmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    // Cancel only reports false; edits already written into st_.EditModule are not undone here.
    editResult_ = false;
    reject();
  });
  connect(cmbType_, &QComboBox::currentIndexChanged, this, &FrmOutput::CmbType_Change);
}

FrmOutput::~FrmOutput() { platform::EndWindowHandlers(*this); }

// Returns false, with nothing shown and the busy state untouched, when ResolveOutputModule rejects
// the group, function and item; otherwise the busy state is set for the fill and cleared at the
// end.
bool FrmOutput::Load(int newGroup, int newFnc, int newLd) {
  if (!ResolveOutputModule(env_.prj, newGroup, newFnc, newLd, st_)) return false;
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, output::Captions(env_, std::nullopt));

  const TypeChoices choices = ModuleTypeChoices(env_, st_.NewLd);
  {
    // Blocked so that clearing and refilling the list do not run CmbType_Change against the module
    // being loaded; the index is left at -1 until the module's type is known.
    QSignalBlocker block(cmbType_);
    cmbType_->clear();
    for (const TypeChoice& c : choices.entries) cmbType_->addItem(Qt(c.text), int(c.type));
    cmbType_->setCurrentIndex(-1);
  }
  cmbType_->setEnabled(!choices.locked);
  txtAddress_->setEnabled(!choices.locked);
  // The unit's own outputs are named by the system at every open: a name typed here would not last.
  txtName_->setEnabled(!model::SetUpNamesOutputModule(env_.prj, st_.NewLd));

  // EditModule must be loaded before any field reads from it below.
  LoadOutputModule(env_.prj, st_);
  txtAddress_->setText(QString::number(st_.NewLd));
  txtName_->setText(Qt(std::string(st_.EditModule.Name.RightTrimmed())));
  // Finding the loaded type moves the index from -1 and fires CmbType_Change, which lays out the
  // picture; when findData finds no entry the index stays -1, no signal comes, and the next line
  // shows the type directly.
  cmbType_->setCurrentIndex(cmbType_->findData(int(st_.EditModule.Type)));
  if (cmbType_->currentIndex() < 0) ShowType();  // a type no entry is for: its buttons still shown

  // Rooms are filled after the type has set each row's visibility, because FillRooms restores the
  // hidden state it finds.
  FillRooms();
  for (int i = 0; i < 8; ++i)
    txtNameOut_[i]->setText(Qt(std::string(st_.EditModule.Channel[size_t(i)].Name.RightTrimmed())));
  ShowRowNumbers();
  // Reselects the channel kept in the state from an earlier opening; Toets_Click falls back to
  // channel 0 when the new type hides it.
  Toets_Click(st_.CurChannel);
  if (env_.ui) env_.ui->SetBusy(false);
  return true;
}

void FrmOutput::ShowRowNumbers() {
  const std::vector<int> numbers = ChannelNumbers(st_.EditModule);
  // Each label shows the number ChannelNumbers gives for that row, taken in order from the first
  // row.
  for (size_t i = 0; i < numbers.size(); ++i) lblNbr_[i]->setText(QString::number(numbers[i]));
}

void FrmOutput::CmbType_Change() {
  const int idx = cmbType_->currentIndex();
  // No selection means no type to change to, so nothing happens.
  if (idx < 0) return;
  const uint8_t old = st_.EditModule.Type;
  const TypeChange r = ChangeModuleType(env_, st_, uint8_t(cmbType_->itemData(idx).toInt()));
  // A refused change puts the old type back with signals blocked, so this handler is not
  // re-entered; a move of channel data refreshes the row numbers and all names.
  if (r == TypeChange::Refused) {
    QSignalBlocker block(cmbType_);
    cmbType_->setCurrentIndex(cmbType_->findData(int(old)));
  } else if (r == TypeChange::Moved) {
    ShowRowNumbers();
    for (int i = 0; i < 8; ++i)
      txtNameOut_[i]->setText(Qt(std::string(st_.EditModule.Channel[size_t(i)].Name.Trimmed())));
    txtName_->setText(Qt(st_.EditModule.Name.Str()));
  }
  // The layout and the selected channel are refreshed in every case, since the channel may have
  // become hidden under the new type.
  ShowType();
  Toets_Click(st_.CurChannel);
}

void FrmOutput::ShowType() {
  Relayout();
  SetScreenIcons();
  // Only types ShowsPulse accepts show the pulse field, its label and its spinner.
  const bool pulse = ShowsPulse(st_.EditModule.Type);
  txtPulse_->setVisible(pulse);
  lblPulse_->setVisible(pulse);
  spnPulse_->setVisible(pulse);
}

void FrmOutput::Relayout() {
  const model::OutputModuleRecord& m = st_.EditModule;
  // Types with no picture clear and hide the label; the buttons are still placed from its
  // position, which a hidden label keeps from its last placement.
  if (std::optional<PixelRect> pic = CenterModulePicture(m.Type, env_.prj.SystemType)) {
    imgType_->setPixmap(ModulePixmap(ModulePictureIndex(m.Type, env_.prj.SystemType), pic->width, pic->height));
    imgType_->setGeometry(pic->left, pic->top, pic->width, pic->height);
    imgType_->show();
  } else {
    imgType_->clear();
    imgType_->hide();
  }
  const ChannelButtons b = LayoutChannelButtons(m.Type, m.Address, env_.prj.SystemType, imgType_->x(), imgType_->y());
  for (int i = 0; i < 8; ++i) {
    // Channels from b.rows up lose their button and every widget of their row: with b.rows at 4,
    // rows 4 to 7 are hidden.
    const bool shown = i < b.rows;
    for (QWidget* w :
         {static_cast<QWidget*>(toets_[i]), static_cast<QWidget*>(lblNbr_[i]), static_cast<QWidget*>(txtNameOut_[i]),
          static_cast<QWidget*>(cmbRoom_[i]), static_cast<QWidget*>(cmdRoomNew_[i]),
          static_cast<QWidget*>(cmdRoomEdit_[i]), static_cast<QWidget*>(cmbIcon_[i])})
      w->setVisible(shown);
    if (!shown) continue;
    const PixelRect& r = b.buttons[size_t(i)];
    toets_[i]->setGeometry(r.left, r.top, r.width, r.height);
    toets_[i]->setText(QString::number(b.captions[size_t(i)]));
  }
}

void FrmOutput::SetScreenIcons() {
  const uint8_t type = st_.EditModule.Type;
  const std::vector<uint8_t> kinds = IconKindsOf(type);
  for (int i = 0; i < 8; ++i) {
    platform::ComboList list(*cmbIcon_[i], env_.codePage);
    list.Clear();
    for (uint8_t k : kinds) {
      // The item data holds the icon kind itself, which CmbIcon_Change and OK read back.
      list.AddItem(env_.tt.IconTypeName[k]);
      list.SetItemData(list.NewIndex(), k);
    }
    // FitIcon chooses the kind to show for the channel's stored icon under this type; when that
    // kind is not in the list, no index is set here.
    const uint8_t fit = FitIcon(type, st_.EditModule.Channel[size_t(i)].Icon);
    const auto at = std::find(kinds.begin(), kinds.end(), fit);
    if (at != kinds.end()) list.SetListIndex(int(at - kinds.begin()));
  }
}

void FrmOutput::FillRooms() {
  for (int i = 0; i < 8; ++i) {
    // The picker shows the list it fills; a row the module type hides stays hidden.
    const bool hidden = cmbRoom_[i]->isHidden();
    platform::ComboList list(*cmbRoom_[i], env_.codePage);
    model::FillFunctionPicker(env_, list, model::fnc::Room, env_.SortMode);
    platform::SelectByItemData(list, st_.EditModule.Channel[size_t(i)].Room, 255);
    cmbRoom_[i]->setHidden(hidden);
  }
}

void FrmOutput::Toets_Click(int index) {
  // Indexes outside 0 to 7 are ignored.
  if (index < 0 || index > 7) return;
  // A channel the type does not have (the fifth of a motor module) cannot stay selected: its
  // button is hidden, and the frame around it would stand empty beside the others.
  if (toets_[index]->isHidden()) index = 0;
  // The previous channel loses its highlight before CurChannel moves on.
  txtNameOut_[st_.CurChannel]->setStyleSheet(QString());
  toets_[st_.CurChannel]->setStyleSheet(QString());
  st_.CurChannel = index;
  const QRect g = toets_[index]->geometry();
  pnlToetsfocus_->hide();
  // The frame surrounds the button by one pixel: a button at (40, 100) sized 30 by 20 gets a frame
  // at (39, 99) sized 32 by 22.
  pnlToetsfocus_->setGeometry(g.x() - 1, g.y() - 1, g.width() + 2, g.height() + 2);
  pnlToetsfocus_->show();
  // The frame is raised first and the button after it, so the button stays on top and clickable.
  pnlToetsfocus_->raise();
  toets_[index]->raise();
  txtNameOut_[index]->setStyleSheet(kHighlight);
  toets_[index]->setStyleSheet(kHighlight);
  txtPower_->setText(QString::number(st_.EditModule.Channel[size_t(index)].Power));
  platform::LineField pulse(*txtPulse_, env_.codePage);
  ShowPulse(env_, st_, pulse);
}

void FrmOutput::CmbRoom_Change(int i) {
  const int idx = cmbRoom_[i]->currentIndex();
  if (idx < 0) return;
  // Only the low eight bits count as the room; an entry whose data gives 0 disables the edit
  // button and leaves the stored room unchanged.
  const int r = cmbRoom_[i]->itemData(idx).toInt() & 255;
  cmdRoomEdit_[i]->setEnabled(r > 0);
  if (r > 0) st_.EditModule.Channel[size_t(i)].Room = uint8_t(r);
}

void FrmOutput::CmbIcon_Change(int i) {
  const int idx = cmbIcon_[i]->currentIndex();
  if (idx >= 0) st_.EditModule.Channel[size_t(i)].Icon = uint8_t(cmbIcon_[i]->itemData(idx).toInt());
}

void FrmOutput::CmdRoomNew_Click(int i) {
  if (!services_.newFunctionDialog) return;
  const int r = services_.newFunctionDialog(model::fnc::Room, "");
  // -1 means the new-room dialog was left without a room; otherwise the channel takes the new room
  // and every row's picker is refilled so it lists it.
  if (r == -1) return;
  st_.EditModule.Channel[size_t(i)].Room = uint8_t(r);
  FillRooms();
}

void FrmOutput::CmdRoomEdit_Click(int i) {
  const int idx = cmbRoom_[i]->currentIndex();
  if (idx < 0 || !services_.editFunctionDialog) return;
  const int r = cmbRoom_[i]->itemData(idx).toInt() & 255;
  // Only a real room can be edited, and the pickers are refilled only when the edit dialog reports
  // a change.
  if (r == 0) return;
  if (services_.editFunctionDialog(model::fnc::Room, r)) FillRooms();
}

bool FrmOutput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const QVariant row = watched->property("row");
    // A focused row widget selects its channel, so the options tab always shows the channel being
    // edited.
    if (row.isValid()) Toets_Click(row.toInt());
  } else if (event->type() == QEvent::FocusOut) {
    // A window losing activation (a message box over it) is no lost focus of the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != ::Qt::ActiveWindowFocusReason && reason != ::Qt::PopupFocusReason) {
      // Only line edits react to losing the focus; the row's combos and buttons are filtered just
      // for FocusIn.
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        const QVariant row = watched->property("row");
        if (row.isValid()) st_.EditModule.Channel[size_t(row.toInt())].Name = Bytes(edit->text());
        else FieldLeft(edit, QApplication::focusWidget());
      }
    }
  }
  // The event is always passed on, so the widgets still receive their focus changes.
  return QDialog::eventFilter(watched, event);
}

void FrmOutput::FieldLeft(QLineEdit* field, QWidget* newFocus) {
  // The checks are told whether the focus went to a push button; for the address they are also
  // told whether that button is OK.
  const bool onButton = IsCommandButton(newFocus);
  if (field == txtPower_) {
    txtPower_->setText(Qt(CheckPower(st_, Bytes(txtPower_->text()), onButton)));
  } else if (field == txtPulse_) {
    platform::LineField pulse(*txtPulse_, env_.codePage);
    CheckPulse(env_, st_, pulse, onButton);
  } else if (field == txtAddress_) {
    const FocusTarget focus = !onButton            ? FocusTarget::Other
                              : newFocus == cmdOK_ ? FocusTarget::OkButton
                                                   : FocusTarget::OtherButton;
    const NumberCheck r = CheckModuleNumber(env_.prj, st_, Bytes(txtAddress_->text()), focus);
    txtAddress_->setText(Qt(r.text));
    // CheckModuleNumber returns the text to show in place of the typed one and whether to beep.
    if (r.beep && env_.ui) env_.ui->Beep();
  }
}

void FrmOutput::CmdOK_Click() {
  // OK taken with Enter: the field that still holds the focus is checked as a click would.
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    // The focused field is checked as though the focus had just moved to OK, and a focused channel
    // name is stored, since no FocusOut comes before the rows are read.
    if (edit == txtPower_ || edit == txtPulse_ || edit == txtAddress_) FieldLeft(edit, cmdOK_);
    const QVariant row = edit->property("row");
    if (row.isValid()) st_.EditModule.Channel[size_t(row.toInt())].Name = Bytes(edit->text());
  }
  OutputEditorRows rows;
  rows.name = Bytes(txtName_->text());
  // A type list without a selection (a module of a type it does not offer) keeps the type.
  rows.type = cmbType_->currentIndex() < 0 ? st_.EditModule.Type : uint8_t(cmbType_->currentData().toInt());
  for (size_t i = 0; i < 8; ++i) {
    rows.rows[i].name = Bytes(txtNameOut_[i]->text());
    rows.rows[i].icon = cmbIcon_[i]->currentIndex() < 0 ? st_.EditModule.Channel[i].Icon
                                                        : uint8_t(cmbIcon_[i]->currentData().toInt());
    // A room picker with no selection leaves roomData at its default.
    if (cmbRoom_[i]->currentIndex() >= 0) rows.rows[i].roomData = cmbRoom_[i]->currentData().toInt();
  }
  if (!ApplyOutputModuleOk(env_, st_, rows)) {
    // On refusal, LastField chooses the field to return to, with the address as the fallback.
    QLineEdit* field = st_.LastField == OutputEditorState::Field::Power   ? txtPower_
                       : st_.LastField == OutputEditorState::Field::Pulse ? txtPulse_
                       : st_.LastField == OutputEditorState::Field::Name  ? txtName_
                                                                          : txtAddress_;
    field->setFocus();
    QString text = field->text();
    while (text.endsWith(' ')) text.chop(1);
    // The selection leaves out trailing spaces: for "12  " it covers the two digits.
    field->setSelection(0, int(text.size()));
    return;
  }
  // Success marks the project changed, records the result and closes the dialog.
  if (services_.markChanged) services_.markChanged();
  editResult_ = true;
  accept();
}

bool ShowOutputModuleEditor(model::Env& env, OutputEditorState& state, const OutputEditorServices& services,
                            int newGroup, int newFnc, int newLd, QWidget* parent) {
  FrmOutput dlg(env, state, services, parent);
  // A module Load refuses is never shown and counts as not stored; otherwise the result is true
  // only when OK stored the module.
  if (!dlg.Load(newGroup, newFnc, newLd)) return false;
  platform::ShowModal(dlg);
  return dlg.EditResult();
}

}  // namespace lists

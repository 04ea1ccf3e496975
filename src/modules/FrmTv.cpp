/*
 * Edits working copies of the project's TV, radio and door preset tables in one window. The three
 * tabs share a single 50-row list and a single field panel, which TabTV_Click moves onto the tab
 * shown. Clicking a row loads that entry into the fields; while loading, presetLoaded_ is false,
 * so the change handlers write nothing back. Every frequency change, from the spinner, typed text
 * or channel box, goes through SetSpinner into UpdFreq_Change, which stores the code through
 * Code(). WriteRecord copies the three tables back to the project.
 */
#include "modules/FrmTv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "messages/MessageIds.h"
#include "ui/SetLanguage.h"
#include "modules/FrmTvCaptions.h"
#include "model/Messages.h"
#include "model/Pickers.h"
#include "modules/PresetLists.h"
#include "modules/ScreenWidgets.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"
#include "ui/Twips.h"

namespace modules {
namespace {

// Each table has this many entries; the list shows all of them, and List_ItemClick refuses rows
// outside 0..49.
constexpr int kPresets = 50;

}  // namespace

using namespace tv;

FrmTv::FrmTv(editors::FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, kWindow);
  auto* main = new QVBoxLayout(this);
  tabTV_ = Named(new QTabWidget(this), TabTV);
  // One empty page per tab (TV, radio, doors); the titles come from the captions set in Load.
  for (int t = 0; t < 3; ++t) {
    auto* page = new QWidget;
    new QVBoxLayout(page);
    tabTV_->addTab(page, QString());
  }
  main->addWidget(tabTV_, 1);

  // One list and one set of fields serve the three tabs; they move to the tab shown.
  panel_ = new QWidget(this);
  auto* panel = new QHBoxLayout(panel_);
  panel->setContentsMargins(0, 0, 0, 0);
  list_ = MakeReportList(panel_, List, 2);
  list_->setHeaderLabels({platform::ToQt(env_.codePage, model::GetMsg(env_, msg::Name)),
                          platform::ToQt(env_.codePage, model::GetMsg(env_, msg::FunctionColumn))});
  // Widths are given in twips and converted by ui::Px; the minimum width leaves 24 pixels beyond
  // the two columns.
  list_->setColumnWidth(0, ui::Px(2100));
  list_->setColumnWidth(1, ui::Px(800));
  list_->setMinimumWidth(ui::Px(2900) + 24);
  panel->addWidget(list_);

  auto* fields = new QVBoxLayout;
  txtName_ = Named(new QLineEdit(panel_), TxtName);
  platform::LimitStoredText(*txtName_, env_.codePage, 24, env_.ui);
  fields->addWidget(txtName_);

  auto* frmFreq = Named(new QGroupBox(panel_), FrmFreq);
  auto* freq = new QGridLayout(frmFreq);
  freq->addWidget(Named(new QLabel(frmFreq), LblFreq), 0, 0);
  auto* freqRow = new QHBoxLayout;
  txtFreq_ = Named(new QLineEdit(frmFreq), TxtFreq);
  updFreq_ = Named(new platform::UpDown(frmFreq), UpdFreq);
  updFreq_->setFixedWidth(18);
  freqRow->addWidget(txtFreq_);
  freqRow->addWidget(updFreq_);
  freqRow->setSpacing(0);
  freq->addLayout(freqRow, 0, 1);
  lblChan_ = Named(new QLabel(frmFreq), LblChan);
  cmbChan_ = Named(new QComboBox(frmFreq), CmbChan);
  freq->addWidget(lblChan_, 1, 0);
  freq->addWidget(cmbChan_, 1, 1);
  // Hidden box that mirrors the stored frequency code as a number; only UpdFreq_Change writes it.
  txtFreqH_ = Named(new QLineEdit(frmFreq), TxtFreqH);
  txtFreqH_->hide();
  fields->addWidget(frmFreq);

  fraDoorFnc_ = Named(new QGroupBox(panel_), FraDoorFnc);
  auto* door = new QVBoxLayout(fraDoorFnc_);
  cboDoorFnc_ = Named(new QComboBox(fraDoorFnc_), CboDoorFnc);
  cboDoorLd_ = Named(new QComboBox(fraDoorFnc_), CboDoorLd);
  door->addWidget(cboDoorFnc_);
  door->addWidget(cboDoorLd_);
  fields->addWidget(fraDoorFnc_);

  frmDTMF_ = Named(new QGroupBox(panel_), FrmDTMF);
  auto* dtmf = new QGridLayout(frmDTMF_);
  txtDoorDTMF_ = Named(new QLineEdit(frmDTMF_), TxtDoorDTMF);
  txtTalkDTMF_ = Named(new QLineEdit(frmDTMF_), TxtTalkDTMF);
  dtmf->addWidget(Named(new QLabel(frmDTMF_), LblDoorDTMF), 0, 0);
  dtmf->addWidget(txtDoorDTMF_, 0, 1);
  dtmf->addWidget(Named(new QLabel(frmDTMF_), LblTalkDTMF), 1, 0);
  dtmf->addWidget(txtTalkDTMF_, 1, 1);
  fields->addWidget(frmDTMF_);
  fields->addStretch();
  panel->addLayout(fields, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddOkCancel(*buttons);
  main->addLayout(buttons);
  resize(640, 470);

  connect(tabTV_, &QTabWidget::currentChanged, this, [this] { TabTV_Click(); });
  OnItemClick(*list_, [this](int row) { List_ItemClick(row); });
  // The list always keeps its selected row.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (QTreeWidgetItem* item = list_->topLevelItem(row_); item && list_->selectedItems().isEmpty())
      item->setSelected(true);
  });
  connect(updFreq_, &platform::UpDown::upClicked, this, [this] { StepSpinner(1); });
  connect(updFreq_, &platform::UpDown::downClicked, this, [this] { StepSpinner(-1); });
  // The typed frequency is checked only when the box loses focus, not on each keystroke.
  platform::OnLostFocus(*txtFreq_, [this] { TxtFreq_Validate(); });
  connect(cmbChan_, &QComboBox::currentIndexChanged, this, [this] { CmbChan_Click(); });
  connect(cboDoorFnc_, &QComboBox::currentIndexChanged, this, [this] { CboDoorFnc_Change(); });
  connect(cboDoorLd_, &QComboBox::currentIndexChanged, this, [this] { CboDoorLd_Change(); });
  connect(txtName_, &QLineEdit::textChanged, this, [this] { TxtName_Change(); });
  for (QLineEdit* box : {txtDoorDTMF_, txtTalkDTMF_}) {
    // A refused character goes without a beep, typed as pasted.
    platform::FilterTyping(*box, 20, DtmfCharacter, nullptr);
    connect(box, &QLineEdit::textChanged, this, [this, box] { DtmfChanged(*box); });
  }
}

FrmTv::~FrmTv() { platform::EndWindowHandlers(*this); }

// Captions and the channel and door-kind lists are filled first, then the three project tables are
// copied, so edits stay local until WriteRecord. freqUpdating_ is cleared so the first entry's
// code is not blocked on its way to the fields.
void FrmTv::Load() {
  ui::SetLanguage(env_, *this, tv::Captions(env_, NewFnc));
  platform::ComboList channels(*cmbChan_, env_.codePage);
  FillChannelList(env_, channels);
  tvWork_ = env_.prj.TvPresets;
  radioWork_ = env_.prj.RadioPresets;
  doorWork_ = env_.prj.DoorPresets;
  platform::ComboList kinds(*cboDoorFnc_, env_.codePage);
  FillDoorKindList(env_, kinds);
  freqUpdating_ = false;
  TabTV_Click();
}

// Runs when OK stores: each edited copy replaces its project table whole, so the changes on all
// three tabs go in together.
void FrmTv::WriteRecord() {
  env_.prj.TvPresets = tvWork_;
  env_.prj.RadioPresets = radioWork_;
  env_.prj.DoorPresets = doorWork_;
}

// Returns a reference into the working copy for tab_ and row_, so assigning to it edits that
// entry; any tab other than TV and radio reads the door table.
int16_t& FrmTv::Code() {
  if (tab_ == presettab::Tv) return tvWork_.FreqCode[size_t(row_)];
  if (tab_ == presettab::Radio) return radioWork_.FreqCode[size_t(row_)];
  return doorWork_.Code[size_t(row_)];
}

model::Text<25>& FrmTv::Name() {
  if (tab_ == presettab::Tv) return tvWork_.Name[size_t(row_)];
  if (tab_ == presettab::Radio) return radioWork_.Name[size_t(row_)];
  return doorWork_.Name[size_t(row_)];
}

void FrmTv::TabTV_Click() {
  // Clamped because Code() and Name() choose their table by tab_, and currentIndex can be -1.
  tab_ = std::clamp(tabTV_->currentIndex(), 0, 2);
  // Adding panel_ to the shown page's layout reparents it, taking it off the page where it stood
  // before.
  tabTV_->currentWidget()->layout()->addWidget(panel_);
  panel_->show();
  const bool doors = tab_ == presettab::Doors;
  frmDTMF_->setVisible(doors);
  fraDoorFnc_->setVisible(doors);

  filling_ = true;
  list_->clear();
  const QString prefix[] = {"TV ", "RD ", platform::ToQt(env_.codePage, model::GetMsg(env_, msg::Door) + " ")};
  // row_ walks 0..49 so that ShownName reads each entry's name for its row.
  for (int i = 0; i < kPresets; ++i) {
    row_ = i;
    auto* item = new QTreeWidgetItem;
    item->setText(0, ShownName());
    // The function column shows a prefix and the 1-based number; for example, row 4 on the radio
    // tab reads "RD 5".
    item->setText(1, prefix[tab_] + QString::number(i + 1));
    list_->addTopLevelItem(item);
  }
  // The walk left row_ at 49, so it is reset before the first row is made current.
  row_ = 0;
  list_->setCurrentItem(list_->topLevelItem(0));
  list_->scrollToTop();
  filling_ = false;

  // The spinner's upper bound depends on the tab; the radio tab has no channel list, so its label
  // and box are hidden.
  spinMax_ = FrequencyMax(tab_);
  lblChan_->setVisible(tab_ != presettab::Radio);
  cmbChan_->setVisible(tab_ != presettab::Radio);
  List_ItemClick(0);
}

void FrmTv::List_ItemClick(int row) {
  // Rows outside 0..49 are ignored and leave the fields as they are.
  if (row < 0 || row >= kPresets) return;
  row_ = row;
  // Loading shows the entry as it is stored: the handlers that its fields raise write nothing.
  presetLoaded_ = false;
  txtName_->setText(platform::ToQt(env_.codePage, std::string(Name().Trimmed())));
  // With presetLoaded_ false, UpdFreq_Change skips ApplyGapRule, so the loaded code is kept
  // exactly as stored.
  SetSpinner(Code());
  ShowFrequency();  // also when the code equals the one shown before
  if (tab_ == presettab::Doors) {
    platform::ComboList kinds(*cboDoorFnc_, env_.codePage);
    platform::ComboList items(*cboDoorLd_, env_.codePage);
    // A stored function that is none of the four kinds shows no kind and no items.
    if (SelectExactly(kinds, doorWork_.DoorFnc[size_t(row)]) < 0) items.Clear();
    // The item's data holds function and load packed as CboDoorLd_Change unpacks them, so the
    // stored pair selects its own item.
    SelectExactly(items, model::PickerItemData(doorWork_.DoorFnc[size_t(row)], doorWork_.DoorLoad[size_t(row)]));
    txtDoorDTMF_->setText(platform::ToQt(env_.codePage, std::string(doorWork_.DoorDTMF[size_t(row)].Trimmed())));
    txtTalkDTMF_->setText(platform::ToQt(env_.codePage, std::string(doorWork_.TalkDTMF[size_t(row)].Trimmed())));
  }
  // From here on, field changes write into the selected entry.
  presetLoaded_ = true;
}

void FrmTv::SetSpinner(int value) {
  // An unchanged value returns at once without rerunning UpdFreq_Change; List_ItemClick calls
  // ShowFrequency itself to cover that case.
  if (value == spinValue_) return;
  spinValue_ = value;
  UpdFreq_Change();
}

void FrmTv::StepSpinner(int step) {
  // A code outside the range (from a file) is kept until the user steps it into the range.
  SetSpinner(std::clamp(spinValue_ + step, 0, spinMax_));
}

void FrmTv::UpdFreq_Change() {
  // Guards against reentry: ShowFrequency moves the channel box, whose handler calls SetSpinner
  // and so this method again.
  if (freqUpdating_) return;
  freqUpdating_ = true;
  // ApplyGapRule may adjust the new value against the previous one. It runs only for edits, never
  // while an entry is loading.
  if (presetLoaded_) spinValue_ = ApplyGapRule(tab_, lastFreqCode_, spinValue_);
  Code() = int16_t(spinValue_);
  lastFreqCode_ = spinValue_;
  txtFreqH_->setText(QString::number(spinValue_));
  ShowFrequency();
  freqUpdating_ = false;
}

void FrmTv::ShowFrequency() {
  shownFreq_ = platform::ToQt(env_.codePage, FrequencyText(env_, tab_, spinValue_));
  txtFreq_->setText(shownFreq_);
  // Codes below the tab's middle value select channel index 0; higher codes select the index that
  // ChannelIndexOf gives.
  cmbChan_->setCurrentIndex(spinValue_ < FrequencyMid(tab_) ? 0 : ChannelIndexOf(spinValue_));
}

void FrmTv::TxtFreq_Validate() {
  const QString typed = txtFreq_->text();
  // The text as rendered stands for the stored code, which may be one no typing gives.
  if (typed == shownFreq_) return;
  // Text that yields no code beeps (when a UI is present) and restores the rendered frequency; a
  // parsed code becomes the new spinner value.
  const std::optional<int> code = TypedFrequencyCode(tab_, platform::FromQt(env_.codePage, typed));
  if (!code) {
    if (env_.ui) env_.ui->Beep();
    ShowFrequency();
  } else {
    SetSpinner(*code);
  }
  // The box shows what was understood: the user sees it once before leaving.
  if (txtFreq_->text() != typed) txtFreq_->setFocus();
}

void FrmTv::CmbChan_Click() {
  const int index = cmbChan_->currentIndex();
  // Index -1 comes from an emptied box; channel data below 1 sets no code.
  if (index < 0) return;
  const int code = cmbChan_->itemData(index).toInt();
  if (code >= 1) SetSpinner(code);
}

void FrmTv::CboDoorFnc_Change() {
  const int index = cboDoorFnc_->currentIndex();
  platform::ComboList items(*cboDoorLd_, env_.codePage);
  // With no kind selected, the item list is emptied and nothing is stored.
  if (index < 0) {
    items.Clear();
    return;
  }
  // Only the low byte of the kind's data is the kind number used to fill the items.
  const int kind = cboDoorFnc_->itemData(index).toInt() & 0xFF;
  FillDoorItemList(env_, items, kind);
  // Another kind changes the pair only when one of its items is chosen.
  if (presetLoaded_ && kind == 0) doorWork_.DoorFnc[size_t(row_)] = doorWork_.DoorLoad[size_t(row_)] = 0;
}

void FrmTv::CboDoorLd_Change() {
  const int index = cboDoorLd_->currentIndex();
  if (!presetLoaded_ || index < 0) return;
  // The function is in bits 8 and up and the load in the low byte; for example, 0x0305 gives
  // function 3 and load 5.
  const int x = cboDoorLd_->itemData(index).toInt();
  doorWork_.DoorFnc[size_t(row_)] = uint8_t((x & ~0xFF) / 256);
  doorWork_.DoorLoad[size_t(row_)] = uint8_t(x & 0xFF);
}

// A list row shows the stored name without the blanks that fill its field.
QString FrmTv::ShownName() { return platform::ToQt(env_.codePage, std::string(Name().Trimmed())); }

void FrmTv::TxtName_Change() {
  // Names are written only after loading, and each change renames the list row at once.
  if (!presetLoaded_) return;
  const std::string name = platform::FromQt(env_.codePage, txtName_->text());
  Name() = name;
  if (QTreeWidgetItem* item = list_->topLevelItem(row_)) item->setText(0, ShownName());
}

void FrmTv::DtmfChanged(QLineEdit& box) {
  // DTMF codes are stored only on the door tab and after loading.
  if (!presetLoaded_ || tab_ != presettab::Doors) return;
  // The text passes through DtmfCode before storing, and the box decides which of row_'s two DTMF
  // fields receives it.
  const std::string code = DtmfCode(platform::FromQt(env_.codePage, box.text()));
  (&box == txtDoorDTMF_ ? doorWork_.DoorDTMF : doorWork_.TalkDTMF)[size_t(row_)] = code;
}

}  // namespace modules

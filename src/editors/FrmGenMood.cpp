/*
 * Builds the general mood editor: the shared mood name frame with its room icon, a tab widget with
 * two level pages (sets 0 and 1) and a third tab of function rows, and OK and Cancel. Each page's
 * output list, level field, spin buttons and uncoupled box call the mood editor functions with
 * edit_ and the set, and those functions work the page back through the line, label, enable and
 * focus methods here. An application-wide event filter catches Alt+S and a level field losing the
 * focus. CheckInput finishes a pending level entry before the name check, and shownTab_ hands the
 * previous tab to OutputTabChanged.
 */
#include "editors/FrmGenMood.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmGenMoodCaptions.h"
#include "editors/FncSelectorRow.h"
#include "editors/MoodForm.h"
#include "model/SortMode.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"

namespace editors {

namespace {
constexpr int kFormHeight = 6795;

// Tells the level logic whether the focus went to a push button such as OK or Cancel.
bool IsCommandButton(const QWidget* w) { return qobject_cast<const QPushButton*>(w) != nullptr; }
}  // namespace

FrmGenMood::FrmGenMood(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  const MoodNameFrame name = OpenMoodForm(*this, dispatcher, genmood::kWindow, kFormHeight, genmood::fraFunction, 3735);
  roomIcon_ = name.roomIcon;
  txtName_ = name.name;
  AddOkCancel(kMoodFormWidth - 1035 - 240, 180, 660);

  // The tab widget keeps 180 twips free on each side and below.
  fraOutput_ = MakeControl<QTabWidget>(this, genmood::fraOutput, 180, 1200, kMoodFormWidth - 360, kFormHeight - 1320);
  // A click on a tab takes the focus, as it takes it from a level field being left.
  fraOutput_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  // Tabs 0 and 1 are the two level sets, tab 2 the function rows; their texts are empty here.
  for (int set : {0, 1}) fraOutput_->addTab(MakeLevelPage(set), "");
  auto* functions = new QWidget;
  MakeFunctionRows(dispatcher, *functions, rows_);
  fraOutput_->addTab(functions, "");
  connect(fraOutput_, &QTabWidget::currentChanged, this, [this](int shown) { TabClicked(shown); });

  roomIcon_->onRoomChanged = [this] { GeneralMoodRoomChanged(*this); };
  // Seen before the controls: Alt+S, and the level fields losing the focus.
  qApp->installEventFilter(this);
}

FrmGenMood::~FrmGenMood() { platform::EndWindowHandlers(*this); }

QWidget* FrmGenMood::MakeLevelPage(int set) {
  auto* page = new QWidget;
  const size_t s = size_t(set);
  lstOutput_[s] = MakeControl<QListWidget>(page, genmood::lstOutput[set], 120, 120, kMoodFormWidth - 5400, 4395);
  // Several outputs can be selected at once and given one level.
  lstOutput_[s]->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lblOutput_[s] = MakeControl<QLabel>(page, genmood::lblOutputR_D[set], kMoodFormWidth - 4920, 120, 3960, 315);
  txtLevel_[s] = MakeControl<QLineEdit>(page, genmood::txtOnNiveauR_D[set], kMoodFormWidth - 4920, 600, 1635, 315);
  levelFields_[s] = std::make_unique<platform::LineField>(*txtLevel_[s], env_.codePage);
  // The spin buttons sit directly right of the 1635-twip level field.
  auto* spin = MakeControl<platform::UpDown>(page, genmood::SpnOnNiveauR_D[set], kMoodFormWidth - 4920 + 1635, 600, 255,
                                             315);
  spnLevel_[s] = spin;
  chkUncoupled_[s] = MakeControl<QCheckBox>(page, genmood::chkUncoupled[set], kMoodFormWidth - 4920, 1080, 2400, 315);

  connect(lstOutput_[s], &QListWidget::itemSelectionChanged, this,
          [this, set] { OutputListClick(env_, *this, edit_, set); });
  const auto stepped = [this, set](bool up) {
    LevelFieldSpin(env_, *this, edit_, set, up, IsCommandButton(QApplication::focusWidget()));
    QCoreApplication::processEvents();
  };
  connect(spin, &platform::UpDown::upClicked, this, [stepped] { stepped(true); });
  connect(spin, &platform::UpDown::downClicked, this, [stepped] { stepped(false); });
  // The user's click only: the box set from code does nothing.
  connect(chkUncoupled_[s], &QCheckBox::clicked, this,
          [this, set](bool checked) { UncoupledClick(env_, *this, edit_, set, checked); });
  return page;
}

void FrmGenMood::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, genmood::Captions(env_, NewFnc));
  edit_ = {};
  edit_.index = NewLd;
  // Copy counts as existing as well as Edit; only New does not.
  edit_.existing = Action != action::New;
  LoadGeneralMood(env_, *this, edit_);
  if (env_.ui) env_.ui->SetBusy(false);
}

bool FrmGenMood::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    // window() == this keeps Alt+S in a nested editor from being taken here; returning true
    // consumes the key.
    if (w && w->window() == this && key->key() == Qt::Key_S && (key->modifiers() & Qt::AltModifier)) {
      env_.SortMode = model::NextSortMode(env_.SortMode);
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // A window losing activation (a box over it) is no lost focus of the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    for (int set : {0, 1}) {
      // Only a real move of the focus away from this set's level field runs LevelFieldLeft.
      if (watched == txtLevel_[size_t(set)] && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        LevelFieldLeft(env_, *this, edit_, set, IsCommandButton(QApplication::focusWidget()));
    }
  }
  // Every event but the Alt+S key goes on to its target.
  return EditorForm::eventFilter(watched, event);
}

bool FrmGenMood::CheckInput() {
  // OK taken with Enter: the level field that still holds the focus is checked as a click on OK would.
  for (int set : {0, 1})
    if (QApplication::focusWidget() == txtLevel_[size_t(set)]) LevelFieldLeft(env_, *this, edit_, set, true);
  // LevelEntryDone comes first and && stops at a failure, so the name check and its message are
  // skipped then.
  return LevelEntryDone(env_, *this, edit_) && NameGiven(Name());
}

void FrmGenMood::TabClicked(int shown) {
  const int previous = shownTab_;
  shownTab_ = shown;
  OutputTabChanged(env_, *this, edit_, previous, shown);
}

void FrmGenMood::ClearLines(int set) {
  // The blocker keeps clear() from emitting itemSelectionChanged into OutputListClick; it ends
  // with the scope.
  const QSignalBlocker quiet(lstOutput_.at(size_t(set)));
  lstOutput_[size_t(set)]->clear();
}

void FrmGenMood::AddLine(int set, const std::string& text, int32_t data) {
  auto* item = new QListWidgetItem(platform::ToQt(env_.codePage, text));
  // The data rides in Qt::UserRole, where LineData reads it back.
  item->setData(Qt::UserRole, data);
  lstOutput_.at(size_t(set))->addItem(item);
}

int FrmGenMood::LineCount(int set) const { return lstOutput_.at(size_t(set))->count(); }

int32_t FrmGenMood::LineData(int set, int line) const {
  return lstOutput_.at(size_t(set))->item(line)->data(Qt::UserRole).toInt();
}

bool FrmGenMood::LineSelected(int set, int line) const { return lstOutput_.at(size_t(set))->item(line)->isSelected(); }

void FrmGenMood::SetLineText(int set, int line, const std::string& text) {
  QListWidgetItem* item = lstOutput_.at(size_t(set))->item(line);
  item->setText(platform::ToQt(env_.codePage, text));
  // Selecting the line emits itemSelectionChanged, so OutputListClick runs for this set.
  item->setSelected(true);
}

// setChecked does not emit clicked, so UncoupledClick does not run.
void FrmGenMood::SetUncoupled(int set, bool on) { chkUncoupled_.at(size_t(set))->setChecked(on); }

void FrmGenMood::SetOutputLabel(int set, const std::string& text) {
  lblOutput_.at(size_t(set))->setText(platform::ToQt(env_.codePage, text));
}

void FrmGenMood::SetLevelControlsEnabled(int set, bool enabled) {
  const size_t s = size_t(set);
  // The casts give the initializer list one element type.
  for (QWidget* w : {static_cast<QWidget*>(chkUncoupled_[s]), static_cast<QWidget*>(txtLevel_[s]), spnLevel_[s]})
    w->setEnabled(enabled);
}

void FrmGenMood::FocusLevelField(int set) {
  QLineEdit* field = txtLevel_.at(size_t(set));
  field->setFocus();
  QString text = field->text();
  while (text.endsWith(' ')) text.chop(1);
  field->setSelection(0, int(text.size()));
}

// currentChanged fires only when the tab differs from the shown one, and then TabClicked runs.
void FrmGenMood::ShowTab(int tab) { fraOutput_->setCurrentIndex(tab); }

std::string FrmGenMood::Name() const { return platform::FromQt(env_.codePage, txtName_->text()); }

void FrmGenMood::SetName(const std::string& name) { txtName_->setText(platform::ToQt(env_.codePage, name)); }

}  // namespace editors

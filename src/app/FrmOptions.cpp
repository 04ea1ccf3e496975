/*
 * Builds the modal options dialog as five tabs of controls, each made through Make or Adopt under
 * an id from the options namespace, so that free functions such as LoadOptions, StoreOptions and
 * ValueFieldSpin can reach the controls through *this. Each page builder lays out its controls and
 * connects their signals to those functions, passing ctx_.env or ctx_, the dialog and, where
 * needed, state_. The constructor builds every page before setting captions and loading values,
 * because both steps address controls that must already exist. Close passes through CmdOK_Click,
 * which runs the check of the focused value field before storing. Modem programming opens its own
 * port only for the length of that call.
 */
#include "app/FrmOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainCommands.h"
#include "ui/ModelNames.h"
#include "ui/SetLanguage.h"
#include "ui/Settings.h"
#include "link/ModemProgramming.h"
#include "platform/qt/SettingsPort.h"
#include "platform/qt/QtControls.h"

namespace app {

using namespace options;

// The port map comes from ctx_.ports when the context supplies it; otherwise it is read from the
// settings file. The same map then serves both FollowPresentPort and the port labels that
// LoadOptions shows.
FrmOptions::FrmOptions(ui::AppContext& ctx, OptionsHooks hooks, QWidget* parent)
    : QDialog(parent), QtFormControls(*this, ctx.env.codePage), ctx_(ctx), hooks_(std::move(hooks)) {
  platform::Named(this, options::kWindow);
  setModal(true);
  auto* root = new QVBoxLayout(this);
  auto* tabs = Make<QTabWidget>(this, TabOption);
  tabs->addTab(PageSystem(), "System setup");
  tabs->addTab(PageOption(), "Option");
  tabs->addTab(PageSensor(), "Sensor");
  tabs->addTab(PageCommunication(), "Communication");
  tabs->addTab(PageLocal(), "Local settings");
  root->addWidget(tabs);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = Make<QPushButton>(this, CmdOK);
  ok->setText("Close");
  auto* cancel = Make<QPushButton>(this, CmdCancel);
  cancel->setText("Cancel");
  // As the default button, Close also takes Enter, which is why CmdOK_Click checks the field that
  // still has focus.
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &FrmOptions::CmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &FrmOptions::CmdCancel_Click);

  // Runs only after all five pages exist, so every id it names already has its control.
  ui::SetLanguage(ctx_.env, *this, Captions(ctx_.env, std::nullopt));
  {
    platform::ComPortMap ports;
    if (ctx_.ports) {
      ports = ctx_.ports();
    } else {
      platform::IniFile ini(ctx_.settingsPath);
      ini.Load();
      ports = platform::ComPortMap(ini, {});
    }
    ui::FollowPresentPort(ctx_.env, [&ports] { return ports; });
    LoadOptions(ctx_, *this, state_, [&ports](int n) { return ports.Label(n); });
  }
}

FrmOptions::~FrmOptions() { platform::EndWindowHandlers(*this); }

QWidget* FrmOptions::PageSystem() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // The two user frames use indexes 1 and 2 of their id arrays; index 0 is not built here.
  for (int i : {1, 2}) {
    auto* frame = Make<QGroupBox>(page, FraUser[i]);
    auto* g = new QGridLayout(frame);
    g->addWidget(Make<QLabel>(frame, LblName[i]), 0, 0);
    auto* name = Make<QLineEdit>(frame, TxtName[i]);
    // The name is capped at 50 characters as stored in the code page, so its length is measured in
    // stored bytes rather than on-screen letters.
    platform::LimitStoredText(*name, ctx_.env.codePage, 50, ctx_.env.ui);
    g->addWidget(name, 0, 1);
    g->addWidget(Make<QLabel>(frame, LblAddress[i]), 1, 0, Qt::AlignTop);
    // The address box is constructed here with the code page and then registered under
    // TxtAddress[i] through Adopt.
    auto* address = Adopt(new platform::StoredTextBox(ctx_.env.codePage, ctx_.env.ui, frame), TxtAddress[i]);
    address->setFixedHeight(56);
    g->addWidget(address, 1, 1);
    v->addWidget(frame);
  }
  auto* system = Make<QGroupBox>(page, FraSystem);
  auto* h = new QHBoxLayout(system);
  // One radio button per model element. Only the button being turned on writes its k into
  // state_.selectedModel; the button that turns off is ignored, so the field always holds the
  // checked element.
  for (int k : ui::kModelElements) {
    auto* b = Make<QRadioButton>(system, OptSystem[k]);
    h->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) state_.selectedModel = k;
    });
  }
  v->addWidget(system);
  v->addStretch();
  return page;
}

// Puts the label in column 0, the edit in column 1 and the spinner in column 2 of the given row.
// Records the field in valueFields_, which CmdOK_Click searches for the focused field.
void FrmOptions::AddValueField(QGridLayout* grid, int row, C::Label label, C::Field field, C::Plain spinner) {
  QWidget* parent = grid->parentWidget();
  grid->addWidget(Make<QLabel>(parent, label), row, 0);
  auto* edit = Make<QLineEdit>(parent, field);
  edit->setMaximumWidth(90);
  auto* spin = Make<platform::UpDown>(parent, spinner);
  spin->setFixedSize(18, 22);
  grid->addWidget(edit, row, 1);
  grid->addWidget(spin, row, 2, Qt::AlignLeft);
  valueFields_.push_back(field);
  // A long-press field reacts to every keystroke, passing its array index (for TxtLongPress[1]
  // that index is 1). Every other field is checked only when editing finishes.
  if (C::Any(field).In(TxtLongPress)) {
    const int index = field.Name().index;
    connect(edit, &QLineEdit::textEdited, this, [this, index] { LongPressChange(ctx_.env, *this, index); });
  } else {
    connect(edit, &QLineEdit::editingFinished, this, [this, field] { ValueFieldLeft(field); });
  }
  connect(spin, &platform::UpDown::upClicked, this, [this, field] { ValueFieldSpin(ctx_.env, *this, field, true); });
  connect(spin, &platform::UpDown::downClicked, this, [this, field] { ValueFieldSpin(ctx_.env, *this, field, false); });
}

QWidget* FrmOptions::PageOption() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(Make<QCheckBox>(page, ChkSummerAuto));

  auto* social = Make<QGroupBox>(page, FraSocial);
  auto* g = new QGridLayout(social);
  // The start picker fills row 0 and the service picker row 1; the action delay field therefore
  // goes in row 2.
  AddFunctionPicker(g, 0, FunctionPicker::Start);
  AddFunctionPicker(g, 1, FunctionPicker::Service);
  AddValueField(g, 2, LblActieDelay, TxtActieDelay, SpnActieDelay);
  v->addWidget(social);

  auto* row = new QHBoxLayout;
  auto* days = Make<QGroupBox>(page, FraWorkdays);
  auto* dv = new QVBoxLayout(days);
  for (int i = 0; i < 7; ++i) dv->addWidget(Make<QCheckBox>(days, ChkWorkday[i]));
  row->addWidget(days);
  auto* right = new QVBoxLayout;
  auto* special = Make<QGroupBox>(page, FraSpecial);
  auto* sg = new QGridLayout(special);
  AddValueField(sg, 0, LblDelay, txtDelay, SpnDelay);
  // The delay field takes row 0, so the two long-press fields land in rows 1 and 2.
  for (int i = 0; i < 2; ++i) AddValueField(sg, 1 + i, LblLongPress[i], TxtLongPress[i], SpnLongPress[i]);
  right->addWidget(special);
  auto* language = Make<QGroupBox>(page, FraLanguage);
  QComboBox* taal = MakeList(language, CboTaal, ui::kLanguageNamePage);
  (new QVBoxLayout(language))->addWidget(taal);
  right->addWidget(language);
  right->addStretch();
  row->addLayout(right);
  v->addLayout(row);
  return page;
}

// The picker chooses between the Start and Service ids. The item list stretches, and the whole row
// spans grid columns 1 to 3, to the right of the label.
void FrmOptions::AddFunctionPicker(QGridLayout* grid, int row, FunctionPicker picker) {
  const bool start = picker == FunctionPicker::Start;
  QWidget* parent = grid->parentWidget();
  grid->addWidget(Make<QLabel>(parent, start ? LblStart : LblService), row, 0);
  auto* kinds = Make<QComboBox>(parent, start ? CboStartFnc : CboService);
  auto* items = Make<QComboBox>(parent, start ? CboStartLd : CboServiceLd);
  items->setMinimumContentsLength(24);
  auto* add = Make<QPushButton>(parent, start ? CmdNewStart : CmdNewService);
  auto* edit = Make<QPushButton>(parent, start ? CmdEditStart : CmdEditService);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(kinds);
  buttons->addWidget(items, 1);
  buttons->addWidget(add);
  buttons->addWidget(edit);
  grid->addLayout(buttons, row, 1, 1, 3);
  // A change of kind goes to FunctionKindClick together with state_, so the matching items can
  // follow the selected kind.
  connect(kinds, &QComboBox::currentIndexChanged, this,
          [this, picker] { FunctionKindClick(ctx_.env, *this, state_, picker); });
  connect(add, &QPushButton::clicked, this, [this, picker] { NewFunctionClick(ctx_, *this, picker); });
  connect(edit, &QPushButton::clicked, this, [this, picker] { EditFunctionClick(ctx_, *this, picker); });
}

QWidget* FrmOptions::PageSensor() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* temp = Make<QGroupBox>(page, FraTemp);
  auto* g = new QGridLayout(temp);
  // The heat and cool labels and lists span three columns so that they line up with the value
  // fields below, which use columns 0 to 2.
  g->addWidget(Make<QLabel>(temp, LblHeat), 0, 0, 1, 3);
  auto* heat = Make<QComboBox>(temp, CmbHeat);
  g->addWidget(heat, 1, 0, 1, 3);
  g->addWidget(Make<QLabel>(temp, LblHeatTime), 2, 0, 1, 3);
  g->addWidget(Make<QLabel>(temp, LblCool), 3, 0, 1, 3);
  auto* cool = Make<QComboBox>(temp, CmbCool);
  g->addWidget(cool, 4, 0, 1, 3);
  g->addWidget(Make<QLabel>(temp, LblCoolTime), 5, 0, 1, 3);
  AddValueField(g, 6, LblDeltaWarmCool, TxtDeltaWarmCool, SpnDeltaWarmCool);
  AddValueField(g, 7, LblFreeze, TxtFreeze, SpnFreeze);
  AddValueField(g, 8, LblAnalog, TxtAnalog, SpnAnalog);
  connect(heat, &QComboBox::currentIndexChanged, this, [this] { HeatClick(ctx_.env, *this); });
  connect(cool, &QComboBox::currentIndexChanged, this, [this] { CoolClick(ctx_.env, *this); });
  v->addWidget(temp);
  auto* other = Make<QGroupBox>(page, FraOther);
  auto* og = new QGridLayout(other);
  AddValueField(og, 0, LblLight, TxtLight, SpnLight);
  AddValueField(og, 1, LblHum, TxtHum, SpnHum);
  v->addWidget(other);
  v->addStretch();
  return page;
}

QWidget* FrmOptions::PageCommunication() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* com = Make<QGroupBox>(page, FraCom);
  auto* h = new QHBoxLayout(com);
  h->addWidget(Make<QComboBox>(com, cboBaudrate));
  h->addWidget(Make<QComboBox>(com, cboPort));
  v->addWidget(com);
  auto* modemUsed = Make<QCheckBox>(page, ChkModem);
  v->addWidget(modemUsed);
  auto* modem = Make<QGroupBox>(page, FraModem);
  auto* g = new QGridLayout(modem);
  g->addWidget(Make<QLabel>(modem, LblModem), 0, 0);
  auto* type = Make<QComboBox>(modem, CboModem);
  g->addWidget(type, 0, 1);
  g->addWidget(Make<QLabel>(modem, LblInitString), 1, 0);
  // The modem's texts are stored (50 characters) and sent as code-page bytes too.
  const auto stored = [this, modem](C::Text text) {
    auto* box = Make<QLineEdit>(modem, text);
    platform::LimitStoredText(*box, ctx_.env.codePage, 50, ctx_.env.ui);
    return box;
  };
  g->addWidget(stored(TxtInitString), 1, 1);
  g->addWidget(Make<QLabel>(modem, LblTelNr), 2, 0);
  g->addWidget(stored(TxttelNr), 2, 1);
  auto* callBack = Make<QCheckBox>(modem, ChkCallBack);
  g->addWidget(callBack, 3, 0, 1, 2);
  g->addWidget(Make<QLabel>(modem, LblCallBack), 4, 0);
  g->addWidget(stored(TxtCallBack), 4, 1);
  g->addWidget(Make<QLabel>(modem, LblPassword), 5, 0);
  // Only the display is masked; the password is stored under the same 50-character code-page limit
  // as the other modem texts.
  auto* password = stored(TxtPassword);
  password->setEchoMode(QLineEdit::Password);
  g->addWidget(password, 5, 1);
  auto* program = Make<QPushButton>(modem, CmdPrgModem);
  connect(program, &QPushButton::clicked, this, [this] { CmdPrgModem_Click(); });
  g->addWidget(program, 6, 0, 1, 2);
  v->addWidget(modem);
  v->addStretch();
  // These handlers are connected only once the modem frame and all its controls exist.
  connect(modemUsed, &QCheckBox::toggled, this, [this] { ModemCheckClick(ctx_.env, *this); });
  connect(type, &QComboBox::currentIndexChanged, this, [this] { ModemTypeClick(ctx_.env, *this); });
  connect(callBack, &QCheckBox::toggled, this, [this] { CallBackClick(*this); });
  return page;
}

QWidget* FrmOptions::PageLocal() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* sort = Make<QGroupBox>(page, FraSort);
  auto* sv = new QVBoxLayout(sort);
  for (C::Check option : {OptNone, OptRoom, OptIcon}) sv->addWidget(Make<QRadioButton>(sort, option));
  v->addWidget(sort);
  auto* screens = Make<QPushButton>(page, CmdScreens);
  v->addWidget(screens, 0, Qt::AlignLeft);
  auto* why = Make<QLabel>(page, LblScreens);
  why->setWordWrap(true);
  v->addWidget(why);
  v->addStretch();
  // With no function dialog in the context the button only beeps, and nothing else changes.
  connect(screens, &QPushButton::clicked, this, [this] {
    // The preset editor writes the presets itself; its result does not matter here.
    if (ctx_.editFunctionDialog) ctx_.editFunctionDialog(155, 0);
    else if (ctx_.env.ui) ctx_.env.ui->Beep();
  });
  return page;
}

// The delay field has its own validation. When DelayValidate returns true, focus is sent back to
// the delay field. Every other field goes through ValueFieldLostFocus.
void FrmOptions::ValueFieldLeft(C::Field field) {
  if (field == txtDelay) {
    if (DelayValidate(ctx_.env, *this)) Widget(txtDelay).setFocus();
    return;
  }
  ValueFieldLostFocus(ctx_.env, *this, field);
}

void FrmOptions::CmdOK_Click() {
  // Enter on OK runs the check of the field being left, as a click would.
  for (C::Field field : valueFields_)
    if (&Widget(field) == focusWidget() && !C::Any(field).In(TxtLongPress)) ValueFieldLeft(field);
  // The dialog closes only when StoreOptions returns true; otherwise it stays open with the values
  // the user entered.
  if (StoreOptions(ctx_, *this, state_, hooks_)) accept();
}

void FrmOptions::CmdCancel_Click() { reject(); }

void FrmOptions::keyPressEvent(QKeyEvent* e) {
  // F1 with no modifier opens the context help and stops there. Every other key goes to QDialog,
  // which keeps its usual handling such as Escape rejecting the dialog.
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) return OpenContextHelp(ctx_);
  QDialog::keyPressEvent(e);
}

}  // namespace app

namespace app {

// The dialog's own port and timers, held only while the modem is programmed.
void FrmOptions::CmdPrgModem_Click() {
  platform::SettingsPort modem(ctx_.settingsPath);
  // The link is declared after the port, so C++ destroys it first, and it never outlives the loop
  // and port it was built on.
  comm::Link link(ctx_.env, modem.loop, modem.port);
  comm::ProgramModem(link, ModemProgrammingOf(*this));
}

}  // namespace app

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
#include "ui/SetLanguage.h"
#include "ui/Settings.h"
#include "link/ModemProgramming.h"
#include "platform/qt/SettingsPort.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"

namespace app {
namespace {

template <class W>
W* Named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

QLabel* Label(const char* name, QWidget* parent) { return Named(new QLabel(parent), name); }

QGroupBox* Frame(const char* name, QWidget* parent) { return Named(new QGroupBox(parent), name); }

// The address boxes hold CR LF between lines, as the record texts are split.
QString FromRecordLines(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}

QString ToRecordLines(const QString& text) {
  QString t = text;
  t.replace('\n', "\r\n");
  return t;
}

}  // namespace

FrmOptions::FrmOptions(ui::AppContext& ctx, OptionsHooks hooks, QWidget* parent)
    : QDialog(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setObjectName("FrmOptions");
  setModal(true);
  auto* root = new QVBoxLayout(this);
  tabs_ = Named(new QTabWidget(this), "TabOption");
  tabs_->addTab(PageSystem(), "System setup");
  tabs_->addTab(PageOption(), "Option");
  tabs_->addTab(PageSensor(), "Sensor");
  tabs_->addTab(PageCommunication(), "Communication");
  tabs_->addTab(PageLocal(), "Local settings");
  root->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = Named(new QPushButton("Close", this), "CmdOK");
  auto* cancel = Named(new QPushButton("Cancel", this), "CmdCancel");
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &FrmOptions::CmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &FrmOptions::CmdCancel_Click);

  ui::SetLanguage(ctx_.env, *this);
  {
    platform::IniFile ini(ctx_.settingsPath);
    ini.Load();
    const platform::ComPortMap ports(ini, platform::DetectSerialDevices());
    LoadOptions(ctx_, *this, state_, [&ports](int n) { return ports.Label(n); });
  }
}

FrmOptions::~FrmOptions() { platform::EndWindowHandlers(*this); }

QWidget* FrmOptions::PageSystem() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  for (int i : {1, 2}) {
    QString n = QString::number(i);
    auto* frame = Named(new QGroupBox(page), "FraUser_" + n);
    auto* g = new QGridLayout(frame);
    g->addWidget(Named(new QLabel(frame), "LblName_" + n), 0, 0);
    auto* name = Named(new QLineEdit(frame), "TxtName_" + n);
    platform::LimitStoredText(*name, ctx_.env.codePage, 50, ctx_.env.ui);
    g->addWidget(name, 0, 1);
    g->addWidget(Named(new QLabel(frame), "LblAddress_" + n), 1, 0, Qt::AlignTop);
    auto* address = Named(new QPlainTextEdit(frame), "TxtAddress_" + n);
    platform::LimitStoredText(*address, ctx_.env.codePage, ctx_.env.ui);
    address->setFixedHeight(56);
    g->addWidget(address, 1, 1);
    v->addWidget(frame);
  }
  QGroupBox* system = Frame("FraSystem", page);
  auto* h = new QHBoxLayout(system);
  for (int k : {0, 1, 3, 4}) {
    auto* b = Named(new QRadioButton(system), "OptSystem_" + QString::number(k));
    h->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) state_.selectedModel = k;
    });
  }
  v->addWidget(system);
  v->addStretch();
  return page;
}

QComboBox* FrmOptions::Combo(const char* name, QWidget* parent) {
  auto* c = Named(new QComboBox(parent), name);
  lists_[name] = std::make_unique<platform::ComboList>(*c, ctx_.env.codePage);
  return c;
}

void FrmOptions::AddValueField(QGridLayout* grid, int row, const char* label, const char* text, const char* spinner) {
  QWidget* parent = grid->parentWidget();
  if (label) grid->addWidget(Named(new QLabel(parent), label), row, 0);
  auto* edit = Named(new QLineEdit(parent), text);
  edit->setMaximumWidth(90);
  auto* spin = Named(new platform::UpDown(parent), spinner);
  spin->setFixedSize(18, 22);
  grid->addWidget(edit, row, 1);
  grid->addWidget(spin, row, 2, Qt::AlignLeft);
  fields_[text] = std::make_unique<platform::LineField>(*edit, ctx_.env.codePage);
  std::string name = text;
  if (name == "TxtLongPress_0" || name == "TxtLongPress_1") {
    int index = name.back() - '0';
    connect(edit, &QLineEdit::textEdited, this, [this, index] { LongPressChange(ctx_.env, *this, index); });
  } else {
    connect(edit, &QLineEdit::editingFinished, this, [this, name] { ValueFieldLeft(name); });
  }
  connect(spin, &platform::UpDown::upClicked, this, [this, name] { ValueFieldSpin(ctx_.env, *this, name, true); });
  connect(spin, &platform::UpDown::downClicked, this, [this, name] { ValueFieldSpin(ctx_.env, *this, name, false); });
}

QWidget* FrmOptions::PageOption() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(Named(new QCheckBox(page), "ChkSummerAuto"));

  QGroupBox* social = Frame("FraSocial", page);
  auto* g = new QGridLayout(social);
  AddFunctionPicker(g, 0, FunctionPicker::Start);
  AddFunctionPicker(g, 1, FunctionPicker::Service);
  AddValueField(g, 2, "LblActieDelay", "TxtActieDelay", "SpnActieDelay");
  v->addWidget(social);

  auto* row = new QHBoxLayout;
  QGroupBox* days = Frame("FraWorkdays", page);
  auto* dv = new QVBoxLayout(days);
  for (int i = 0; i < 7; ++i) dv->addWidget(Named(new QCheckBox(days), "ChkWorkday_" + QString::number(i)));
  row->addWidget(days);
  auto* right = new QVBoxLayout;
  QGroupBox* special = Frame("FraSpecial", page);
  auto* sg = new QGridLayout(special);
  AddValueField(sg, 0, "LblDelay", "txtDelay", "SpnDelay");
  AddValueField(sg, 1, "LblLongPress_0", "TxtLongPress_0", "SpnLongPress_0");
  AddValueField(sg, 2, "LblLongPress_1", "TxtLongPress_1", "SpnLongPress_1");
  right->addWidget(special);
  QGroupBox* language = Frame("FraLanguage", page);
  QComboBox* taal = Combo("CboTaal", language);
  lists_["CboTaal"] = std::make_unique<platform::ComboList>(*taal, ui::kLanguageNamePage);
  (new QVBoxLayout(language))->addWidget(taal);
  right->addWidget(language);
  right->addStretch();
  row->addLayout(right);
  v->addLayout(row);
  return page;
}

void FrmOptions::AddFunctionPicker(QGridLayout* grid, int row, FunctionPicker picker) {
  const bool start = picker == FunctionPicker::Start;
  QWidget* parent = grid->parentWidget();
  grid->addWidget(Label(start ? "LblStart" : "LblService", parent), row, 0);
  QComboBox* kinds = Combo(start ? "CboStartFnc" : "CboService", parent);
  QComboBox* items = Combo(start ? "CboStartLd" : "CboServiceLd", parent);
  items->setMinimumContentsLength(24);
  auto* add = Named(new QPushButton(parent), start ? "CmdNewStart" : "CmdNewService");
  auto* edit = Named(new QPushButton(parent), start ? "CmdEditStart" : "CmdEditService");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(kinds);
  buttons->addWidget(items, 1);
  buttons->addWidget(add);
  buttons->addWidget(edit);
  grid->addLayout(buttons, row, 1, 1, 3);
  connect(kinds, &QComboBox::currentIndexChanged, this,
          [this, picker] { FunctionKindClick(ctx_.env, *this, state_, picker); });
  connect(add, &QPushButton::clicked, this, [this, picker] { NewFunctionClick(ctx_, *this, picker); });
  connect(edit, &QPushButton::clicked, this, [this, picker] { EditFunctionClick(ctx_, *this, picker); });
}

QWidget* FrmOptions::PageSensor() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  QGroupBox* temp = Frame("FraTemp", page);
  auto* g = new QGridLayout(temp);
  g->addWidget(Label("LblHeat", temp), 0, 0, 1, 3);
  QComboBox* heat = Combo("CmbHeat", temp);
  g->addWidget(heat, 1, 0, 1, 3);
  g->addWidget(Label("LblHeatTime", temp), 2, 0, 1, 3);
  g->addWidget(Label("LblCool", temp), 3, 0, 1, 3);
  QComboBox* cool = Combo("CmbCool", temp);
  g->addWidget(cool, 4, 0, 1, 3);
  g->addWidget(Label("LblCoolTime", temp), 5, 0, 1, 3);
  AddValueField(g, 6, "LblDeltaWarmCool", "TxtDeltaWarmCool", "SpnDeltaWarmCool");
  AddValueField(g, 7, "LblFreeze", "TxtFreeze", "SpnFreeze");
  AddValueField(g, 8, "LblAnalog", "TxtAnalog", "SpnAnalog");
  connect(heat, &QComboBox::currentIndexChanged, this, [this] { HeatClick(ctx_.env, *this); });
  connect(cool, &QComboBox::currentIndexChanged, this, [this] { CoolClick(ctx_.env, *this); });
  v->addWidget(temp);
  QGroupBox* other = Frame("FraOther", page);
  auto* og = new QGridLayout(other);
  AddValueField(og, 0, "LblLight", "TxtLight", "SpnLight");
  AddValueField(og, 1, "LblHum", "TxtHum", "SpnHum");
  v->addWidget(other);
  v->addStretch();
  return page;
}

QWidget* FrmOptions::PageCommunication() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  QGroupBox* com = Frame("FraCom", page);
  auto* h = new QHBoxLayout(com);
  h->addWidget(Combo("cboBaudrate", com));
  h->addWidget(Combo("cboPort", com));
  v->addWidget(com);
  auto* modemUsed = Named(new QCheckBox(page), "ChkModem");
  v->addWidget(modemUsed);
  QGroupBox* modem = Frame("FraModem", page);
  auto* g = new QGridLayout(modem);
  g->addWidget(Label("LblModem", modem), 0, 0);
  QComboBox* type = Combo("CboModem", modem);
  g->addWidget(type, 0, 1);
  g->addWidget(Label("LblInitString", modem), 1, 0);
  // The modem's texts are stored (50 characters) and sent as code-page bytes too.
  const auto stored = [this](QLineEdit* box) {
    platform::LimitStoredText(*box, ctx_.env.codePage, 50, ctx_.env.ui);
    return box;
  };
  g->addWidget(stored(Named(new QLineEdit(modem), "TxtInitString")), 1, 1);
  g->addWidget(Label("LblTelNr", modem), 2, 0);
  g->addWidget(stored(Named(new QLineEdit(modem), "TxttelNr")), 2, 1);
  auto* callBack = Named(new QCheckBox(modem), "ChkCallBack");
  g->addWidget(callBack, 3, 0, 1, 2);
  g->addWidget(Label("LblCallBack", modem), 4, 0);
  g->addWidget(stored(Named(new QLineEdit(modem), "TxtCallBack")), 4, 1);
  g->addWidget(Label("LblPassword", modem), 5, 0);
  auto* password = stored(Named(new QLineEdit(modem), "TxtPassword"));
  password->setEchoMode(QLineEdit::Password);
  g->addWidget(password, 5, 1);
  auto* program = Named(new QPushButton(modem), "CmdPrgModem");
  connect(program, &QPushButton::clicked, this, [this] { CmdPrgModem_Click(); });
  g->addWidget(program, 6, 0, 1, 2);
  v->addWidget(modem);
  v->addStretch();
  connect(modemUsed, &QCheckBox::toggled, this, [this] { ModemCheckClick(ctx_.env, *this); });
  connect(type, &QComboBox::currentIndexChanged, this, [this] { ModemTypeClick(ctx_.env, *this); });
  connect(callBack, &QCheckBox::toggled, this, [this] { CallBackClick(*this); });
  return page;
}

QWidget* FrmOptions::PageLocal() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  QGroupBox* sort = Frame("FraSort", page);
  auto* sv = new QVBoxLayout(sort);
  for (const char* n : {"OptNone", "OptRoom", "OptIcon"}) sv->addWidget(Named(new QRadioButton(sort), n));
  v->addWidget(sort);
  auto* screens = Named(new QPushButton(page), "CmdScreens");
  v->addWidget(screens, 0, Qt::AlignLeft);
  QLabel* why = Label("LblScreens", page);
  why->setWordWrap(true);
  v->addWidget(why);
  v->addStretch();
  connect(screens, &QPushButton::clicked, this, [this] {
    // The preset editor writes the presets itself; its result does not matter here.
    if (ctx_.editFunctionDialog) ctx_.editFunctionDialog(155, 0);
    else if (ctx_.env.ui) ctx_.env.ui->Beep();
  });
  return page;
}

void FrmOptions::ValueFieldLeft(const std::string& name) {
  if (name == "txtDelay") {
    if (DelayValidate(ctx_.env, *this)) Child(name)->setFocus();
    return;
  }
  ValueFieldLostFocus(ctx_.env, *this, name);
}

void FrmOptions::CmdOK_Click() {
  // Enter on OK runs the check of the field being left, as a click would.
  for (const auto& [name, field] : fields_)
    if (Child(name) == focusWidget() && name.rfind("TxtLongPress", 0) != 0) ValueFieldLeft(name);
  if (StoreOptions(ctx_, *this, state_, hooks_)) accept();
}

void FrmOptions::CmdCancel_Click() { reject(); }

void FrmOptions::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) return OpenContextHelp(ctx_);
  QDialog::keyPressEvent(e);
}

QWidget* FrmOptions::Child(const std::string& name) const { return findChild<QWidget*>(QString::fromStdString(name)); }

platform::ListControl& FrmOptions::List(const std::string& name) { return *lists_.at(name); }

platform::ValueField& FrmOptions::Field(const std::string& name) { return *fields_.at(name); }

std::string FrmOptions::Text(const std::string& name) const {
  QWidget* w = Child(name);
  QString text;
  if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) text = ToRecordLines(p->toPlainText());
  return platform::FromQt(ctx_.env.codePage, text);
}

void FrmOptions::SetText(const std::string& name, const std::string& text) {
  QWidget* w = Child(name);
  QString t = platform::ToQt(ctx_.env.codePage, text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(FromRecordLines(t));
}

bool FrmOptions::Checked(const std::string& name) const {
  auto* b = qobject_cast<QAbstractButton*>(Child(name));
  return b && b->isChecked();
}

void FrmOptions::SetChecked(const std::string& name, bool checked) {
  auto* b = qobject_cast<QAbstractButton*>(Child(name));
  if (!b || b->isChecked() == checked) return;
  // An exclusive option button cannot be cleared on its own.
  bool exclusive = b->autoExclusive();
  if (!checked) b->setAutoExclusive(false);
  b->setChecked(checked);
  b->setAutoExclusive(exclusive);
}

void FrmOptions::SetEnabled(const std::string& name, bool enabled) {
  if (QWidget* w = Child(name)) w->setEnabled(enabled);
}

void FrmOptions::SetVisible(const std::string& name, bool visible) {
  if (QWidget* w = Child(name)) w->setVisible(visible);
}

void FrmOptions::SetCaption(const std::string& name, const std::string& text) {
  if (auto* l = qobject_cast<QLabel*>(Child(name))) l->setText(platform::ToQt(ctx_.env.codePage, text));
}

void FrmOptions::ShowPage(int page) { tabs_->setCurrentIndex(page); }

void FrmOptions::Focus(const std::string& name) {
  if (QWidget* w = Child(name)) w->setFocus();
}

}  // namespace app

namespace app {

// The dialog's own port and timers, held only while the modem is programmed.
void FrmOptions::CmdPrgModem_Click() {
  platform::SettingsPort modem(ctx_.settingsPath);
  comm::Link link(ctx_.env, modem.loop, modem.port);
  comm::ProgramModem(link, ModemProgrammingOf(*this));
}

}  // namespace app

/*
 * The transfer dialog: it builds its widgets in code, fills the port and speed lists from the
 * settings, and runs a send or a receive through a Link it owns, either the project's table
 * transfer or the clock commands it was given. StartCommand disables both commands, so Running()
 * (both disabled) is the state that Cancel, Escape and closing the window read to set the link's
 * StopComm instead of closing. A failed command re-enables the controls through EndFailed; a
 * successful one accepts the dialog. Activate runs once, at the first show, and applies the mode
 * string and the display list. ShowTransferOnSettingsPort builds the port, loop and log-in
 * constants the dialog needs from a settings file.
 */
#include "link/FrmCom.h"

#include "platform/qt/SettingsPort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "centraltables/WebSrvExport.h"
#include "messages/MessageIds.h"
#include "ui/SetLanguage.h"
#include "ui/Settings.h"
#include "link/FrmComCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/ProgramSignals.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/IniFile.h"
#include "platform/PosixSerialPort.h"
#include "platform/SerialPorts.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"

namespace comm {
namespace {

// Ports 1 to 16 are listed; each entry's item data is its number, which is matched against
// env_.IniComPort.
constexpr int kPortCount = 16;
// The text of the chosen entry becomes the link speed, so a stored speed not in this list selects
// no entry.
constexpr long kSpeeds[] = {2400, 4800, 9600, 19200};

// Selects the entry whose item data is `value`, or none; the box's handler runs on a change.
void SelectByData(QComboBox* box, long value) { box->setCurrentIndex(box->findData(QVariant::fromValue(value))); }

}  // namespace

FrmCom::FrmCom(model::Env& env, centraltables::TableBlocks& blocks, TransferServices services, QString mode,
               QWidget* parent)
    : QDialog(parent), env_(env), blocks_(blocks), services_(std::move(services)), mode_(std::move(mode)) {
  platform::Named(this, frmcom::kWindow);
  // With view set, the link reports its progress, its label and the normal pointer back to this
  // dialog.
  link_ = std::make_unique<Link>(env_, services_.loop, services_.port);
  link_->view = this;

  FraCom = Named(new QGroupBox(this), frmcom::FraCom);
  cboPort = Named(new QComboBox(FraCom), frmcom::cboPort);
  cboBaudrate = Named(new QComboBox(FraCom), frmcom::cboBaudrate);
  ChkModem = Named(new QCheckBox(FraCom), frmcom::ChkModem);
  ChkTimeSet = Named(new QCheckBox(FraCom), frmcom::ChkTimeSet);
  auto* com = new QGridLayout(FraCom);
  com->addWidget(cboPort, 0, 0);
  com->addWidget(cboBaudrate, 0, 1);
  com->addWidget(ChkModem, 1, 0, 1, 2);
  com->addWidget(ChkTimeSet, 2, 0, 1, 2);

  FraTables = Named(new QGroupBox(this), frmcom::FraTables);
  ChkAll = Named(new QCheckBox(FraTables), frmcom::ChkAll);
  ChkPalven = Named(new QCheckBox(FraTables), frmcom::ChkPalven);
  ChkClocks = Named(new QCheckBox(FraTables), frmcom::ChkClocks);
  LstDisp = Named(new QListWidget(FraTables), frmcom::LstDisp);
  // Several displays may be picked; Activate adds every row selected.
  LstDisp->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* tables = new QVBoxLayout(FraTables);
  tables->addWidget(ChkAll);
  tables->addWidget(ChkPalven);
  tables->addWidget(LstDisp);
  tables->addWidget(ChkClocks);

  cmdSendOK = Named(new QPushButton(this), frmcom::cmdSendOK);
  CmdRcv = Named(new QPushButton(this), frmcom::CmdRcv);
  cmdSendCancel = Named(new QPushButton(this), frmcom::cmdSendCancel);
  ComWebSrv = Named(new QPushButton(this), frmcom::ComWebSrv);
  PanProgress = Named(new QProgressBar(this), frmcom::PanProgress);
  PanProgress->setRange(0, 100);
  PanProgress->setValue(0);
  lblProgress = Named(new QLabel(this), frmcom::lblProgress);

  // The dialog's default button is the one its state names (none as it opens); Enter presses the
  // focused button.
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdSendOK, CmdRcv, cmdSendCancel, ComWebSrv}) {
    // No button becomes the default merely by taking focus; StartCommand and EndFailed set the
    // default explicitly.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  platform::EnterPressesFocusedButton(*this);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FraCom);
  top->addWidget(FraTables);
  top->addWidget(lblProgress);
  top->addWidget(PanProgress);
  top->addLayout(buttons);
  ui::SetLanguage(env_, *this, frmcom::Captions(env_, std::nullopt));

  connect(cboPort, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The port's number from the item data goes to ui::PortPicked, not the row index; index -1
    // (nothing selected) is ignored.
    if (i >= 0) ui::PortPicked(env_, int16_t(cboPort->itemData(i).toInt()));
  });
  connect(cboBaudrate, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    // The speed is parsed from the entry's text and stored both in the project's options and in
    // the ini value.
    long speed = cboBaudrate->itemText(i).trimmed().toLong();
    env_.prj.Options.LinkBaudrate = int32_t(speed);
    env_.IniBaudrate = int32_t(speed);
  });
  connect(cmdSendOK, &QPushButton::clicked, this, &FrmCom::SendCommand);
  connect(CmdRcv, &QPushButton::clicked, this, &FrmCom::ReceiveCommand);
  connect(cmdSendCancel, &QPushButton::clicked, this, &FrmCom::CancelCommand);
  connect(ComWebSrv, &QPushButton::clicked, this, &FrmCom::ExportCommand);

  // Filling selects nothing and runs no handler; selecting the settings' entries then does.
  {
    // With signals blocked, filling and clearing the selection write nothing to the settings.
    QSignalBlocker a(cboPort), b(cboBaudrate);
    for (int n = 1; n <= kPortCount; ++n) {
      // Without a portLabel service, port n is shown as "COMn".
      std::string label = services_.portLabel ? services_.portLabel(n) : "COM" + std::to_string(n);
      cboPort->addItem(QString::fromStdString(label), QVariant::fromValue(long(n)));
    }
    for (long s : kSpeeds) cboBaudrate->addItem(QString::number(s), QVariant::fromValue(s));
    cboPort->setCurrentIndex(-1);
    cboBaudrate->setCurrentIndex(-1);
  }
  // The handlers run now, storing back the values they select; a value with no entry gives
  // findData -1 and leaves the box empty.
  SelectByData(cboPort, env_.IniComPort);
  SelectByData(cboBaudrate, env_.prj.Options.LinkBaudrate);
  ChkModem->setChecked(env_.prj.Modem.ModemUsed != 0);
  // Clock mode needs the clock commands as well; only then is ChkTimeSet shown and set from them.
  const bool clock = ClockMode() && services_.clock;
  if (clock) {
    ChkTimeSet->setChecked(services_.clock->timeSet);
    ChkTimeSet->setVisible(true);
  }
  ChkAll->setEnabled(!clock);
  ChkPalven->setEnabled(!clock);
  ChkClocks->setEnabled(clock);
}

FrmCom::~FrmCom() {
  // The pointer is restored and the port closed whichever way the dialog ends, including after a
  // failed command.
  Busy(false);
  services_.port.Close();
}

// Both commands are disabled only from StartCommand until the command ends: EndFailed re-enables
// CmdRcv, and success re-enables cmdSendOK before accepting.
bool FrmCom::Running() const { return !cmdSendOK->isEnabled() && !CmdRcv->isEnabled(); }

void FrmCom::SetBar(int value) { PanProgress->setValue(value); }

void FrmCom::SetLabel(const std::string& text) { lblProgress->setText(platform::ToQt(env_.codePage, text)); }

void FrmCom::NormalPointer() { Busy(false); }

void FrmCom::Busy(bool on) {
  // SetBusy is passed only a change, so repeated Busy(false) calls (NormalPointer, the end of a
  // command, the destructor) reach the UI once.
  if (on == busy_) return;
  busy_ = on;
  if (env_.ui) env_.ui->SetBusy(on);
}

void FrmCom::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A later show of the same dialog neither resets the check boxes nor rebuilds the display list.
  if (!activated_) {
    activated_ = true;
    Activate();
  }
}

void FrmCom::Activate() {
  ui::SetLanguage(env_, *this, frmcom::Captions(env_, std::nullopt));
  // "ALL" checks the tables and the devices, the clock modes check the clocks; any other mode
  // keeps the states the constructor set.
  const bool all = mode_ == "ALL";
  const bool clock = mode_ == "CLKRCV" || mode_ == "CLKTRANS";
  if (all || clock) {
    ChkAll->setEnabled(all);
    ChkAll->setChecked(all);
    ChkPalven->setEnabled(all);
    ChkPalven->setChecked(all);
    LstDisp->setEnabled(all);
    ChkClocks->setEnabled(clock);
    ChkClocks->setChecked(clock);
  }
  if (mode_ == "CLKRCV") {
    cmdSendOK->hide();
    CmdRcv->setFocus();
  }
  if (mode_ == "CLKTRANS") CmdRcv->hide();

  // devices_ keeps the rows' order; StartCommand and ShowChoice pair row i with device i.
  devices_ = DisplayDevices(env_);
  LstDisp->clear();
  for (const DisplayDevice& d : devices_) {
    auto* item = new QListWidgetItem(platform::ToQt(env_.codePage, d.label), LstDisp);
    item->setData(Qt::UserRole, int(d.address));
    item->setSelected(true);
  }
  // Without any display device the devices box is unchecked and cannot be checked.
  if (devices_.empty()) {
    ChkPalven->setChecked(false);
    ChkPalven->setEnabled(false);
  }
}

TransferChoice FrmCom::StartCommand() {
  // From here Running() is true, so Cancel and closing only stop the command.
  for (QWidget* w :
       std::initializer_list<QWidget*>{cmdSendOK, CmdRcv, FraCom, FraTables, ChkAll, ChkPalven, ChkClocks, ComWebSrv})
    w->setEnabled(false);
  cmdSendCancel->setDefault(true);
  // The modem box is written to the project before RunCommand reads it back through
  // ConnectParamsFrom.
  env_.prj.Modem.ModemUsed = ChkModem->isChecked() ? 1 : 0;
  Busy(true);

  TransferChoice choice;
  choice.tables = ChkAll->isChecked();
  choice.devices = ChkPalven->isChecked();
  choice.displays = devices_;
  // Only rows that have a device are read; both counts bound the loop.
  for (int i = 0; i < LstDisp->count() && i < int(choice.displays.size()); ++i)
    choice.displays[size_t(i)].selected = LstDisp->item(i)->isSelected();
  return choice;
}

void FrmCom::ShowChoice(const TransferChoice& choice) {
  ChkAll->setChecked(choice.tables);
  ChkPalven->setChecked(choice.devices);
  for (int i = 0; i < LstDisp->count() && i < int(choice.displays.size()); ++i)
    LstDisp->item(i)->setSelected(choice.displays[size_t(i)].selected);
}

void FrmCom::SendCommand() { RunCommand(true); }

void FrmCom::ReceiveCommand() { RunCommand(false); }

void FrmCom::RunCommand(bool send) {
  // Only a receive of the tables replaces the project; the clock modes never touch it.
  const bool replaces = !send && !ClockMode() && ChkAll->isChecked();
  // The caller may refuse to lose the project; then nothing has been disabled and the dialog stays
  // as it was.
  if (replaces && services_.mayReplaceProject && !services_.mayReplaceProject()) return;
  TransferChoice choice = StartCommand();
  // A shutdown or a logout meanwhile stops it as Cancel does: the program ends at its next wait.
  const platform::ProgramSignals::UnderWay underWay([this] { link_->StopComm = true; });
  // The transfer can call changed to show its current choice; the lambda refers to the local
  // choice, which outlives the job.
  choice.changed = [this, &choice] { ShowChoice(choice); };
  // The connection uses the port from env_.IniComPort and the modem flag just stored by
  // StartCommand.
  TransferJob job{*link_, blocks_, choice, ConnectParamsFrom(env_, env_.IniComPort), services_.constants};
  uint16_t r;
  if (ClockMode()) {
    // The clock modes never fall back to the project's tables.
    const bool clocks = ChkClocks->isChecked();
    // Without clock commands a clock mode ends as a stop, through EndFailed.
    if (!services_.clock) r = result::Stopped;
    else if (send) r = services_.clock->send(job, clocks, ChkTimeSet->isChecked());
    else r = services_.clock->receive(job, clocks);
  } else {
    r = send ? RunTransmit(job) : RunReceive(job);
  }
  // The final choice is shown after a failure as well as after a success.
  ShowChoice(choice);
  if (r != result::Ok) return EndFailed(r, send);
  // projectReplaced is called only after a successful receive of the tables.
  if (replaces && services_.projectReplaced) services_.projectReplaced();
  Busy(false);
  // Enabled before closing: a dialog with both commands disabled refuses to close.
  cmdSendOK->setEnabled(true);
  accept();
}

void FrmCom::EndFailed(uint16_t r, bool send) {
  EndFailedTransfer(*link_, r);
  Busy(false);
  // After any failure but a stop, the send button reads Retry.
  if (r != result::Stopped) cmdSendOK->setText(platform::ToQt(env_.codePage, model::GetMsg(env_, msg::Retry)));
  for (QWidget* w : std::initializer_list<QWidget*>{CmdRcv, FraCom, FraTables, ComWebSrv}) w->setEnabled(true);
  // The clock program offers its clock box only, the configuration program every box but it.
  const bool clock = ClockMode();
  // Same rule as the constructor: clock mode offers only the clocks box.
  ChkAll->setEnabled(!clock);
  ChkPalven->setEnabled(!clock);
  ChkClocks->setEnabled(clock);
  cmdSendCancel->setDefault(false);
  // After a failed send, the send button is re-enabled, made the default and focused; after a
  // failed receive it stays disabled and the receive button takes the focus.
  cmdSendOK->setEnabled(send);
  if (send) {
    cmdSendOK->setDefault(true);
    cmdSendOK->setFocus();
  } else {
    CmdRcv->setDefault(false);
    CmdRcv->setFocus();
  }
}

void FrmCom::CancelCommand() {
  // While a command runs, Cancel only sets StopComm and the command ends at its next wait;
  // otherwise it closes the dialog.
  if (Running()) link_->StopComm = true;
  else QDialog::reject();
}

// Escape goes through CancelCommand, so it too stops a running command instead of closing.
void FrmCom::reject() { CancelCommand(); }

void FrmCom::closeEvent(QCloseEvent* e) {
  if (Running()) {
    link_->StopComm = true;
    // The close is refused while a command runs; the stop flag is set instead.
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void FrmCom::ExportCommand() {
  // Disabled while a command runs, so the export never touches a transfer's blocks.
  centraltables::WebSrvResult r = centraltables::ExportWebSrv(env_, services_.exportDirectory);
  if (!r.ok)
    model::MsgBoxUtf8(env_, centraltables::WebSrvErrorText(env_, r), platform::Buttons::OK, platform::Icon::Critical, 1,
                      model::kTitleSystems);
}

int ShowTransferDialog(model::Env& env, centraltables::TableBlocks& blocks, TransferServices services,
                       const QString& mode, QWidget* parent) {
  FrmCom dialog(env, blocks, std::move(services), mode, parent);
  // The result is what ShowModal returns for the dialog.
  return platform::ShowModal(dialog);
}

int ShowTransferOnSettingsPort(model::Env& env, const std::string& settingsPath, const std::string& exportDirectory,
                               const QString& mode, QWidget* parent, std::optional<ClockTransferCommands> clock,
                               std::function<bool()> mayReplaceProject, std::function<void()> projectReplaced) {
  // The settings port provides the loop, serial port, port list and ini that the services refer
  // to; it lives until the dialog returns.
  platform::SettingsPort link(settingsPath);
  ui::FollowPresentPort(env, [&link] { return link.ports; });
  LoadedLoginConstants login = LoadLoginConstants(link.ini);
  // Log-in problems are shown together in one box, and the dialog still opens with whatever
  // constants were loaded.
  if (!login.problems.empty()) {
    std::string text;
    for (const std::string& p : login.problems) text += p + "\n";
    model::MsgBox(env, text, platform::Buttons::OK, platform::Icon::Exclamation);
  }
  // Each call gets its own table blocks, freed when the dialog returns.
  auto blocks = std::make_unique<centraltables::TableBlocks>();
  TransferServices services{link.loop,
                            link.port,
                            login.constants,
                            exportDirectory,
                            [&link](int n) { return link.ports.Label(n); },
                            std::move(clock),
                            std::move(mayReplaceProject),
                            std::move(projectReplaced)};
  return ShowTransferDialog(env, *blocks, services, mode, parent);
}

}  // namespace comm

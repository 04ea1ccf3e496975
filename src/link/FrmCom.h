#pragma once
// The transfer dialog: the port and speed, the choice of tables and display devices, the
// commands and the progress. It owns the link (port, timers, stop flag) while it is open; the
// commands themselves are the plain functions of Transfer.h.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "centraltables/TableBlock.h"
#include "link/Link.h"
#include "link/LoginConstants.h"
#include "link/Transfer.h"
#include "model/Env.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace comm {

// The clock program's own commands (modes "CLKTRANS" and "CLKRCV"): the clock table only.
// `clocks` is the clock box, `timeSet` the box that sends the PC's date and time.
struct ClockTransferCommands {
  std::function<uint16_t(TransferJob& job, bool clocks, bool timeSet)> send;
  std::function<uint16_t(TransferJob& job, bool clocks)> receive;
  bool timeSet = false;  // shown in the time box on load
};

// What the dialog works with besides the project.
struct TransferServices {
  platform::EventLoop& loop;
  platform::SerialPort& port;
  LoginConstants constants;
  std::string exportDirectory = ".";           // where WebSrv.txt is written
  std::function<std::string(int)> portLabel;   // the port list's text for COM n; empty: "COMn"
  std::optional<ClockTransferCommands> clock;  // set in the clock program
  // A receive of the tables replaces the project: asked first, before the port opens (false:
  // the receive does not start), and told when it did.
  std::function<bool()> mayReplaceProject;
  std::function<void()> projectReplaced;
};

class FrmCom : public QDialog, public LinkView {
 public:
  // `mode`: "ALL" (the configuration), "CLKRCV" or "CLKTRANS" (the clock table).
  FrmCom(model::Env& env, centraltables::TableBlocks& blocks, TransferServices services, QString mode,
         QWidget* parent = nullptr);
  ~FrmCom() override;

  Link& link() { return *link_; }
  // A command runs: both command buttons are disabled.
  bool Running() const;

  void SetBar(int value) override;
  void SetLabel(const std::string& text) override;
  void NormalPointer() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Activate();
  void SendCommand();
  void ReceiveCommand();
  void RunCommand(bool send);
  void CancelCommand();
  void ExportCommand();
  // Disables the choice and the commands, takes the modem box into the project, and gives the
  // choice that the command runs on.
  TransferChoice StartCommand();
  void ShowChoice(const TransferChoice& choice);
  void EndFailed(uint16_t r, bool send);
  void Busy(bool on);
  bool ClockMode() const { return mode_ == "CLKRCV" || mode_ == "CLKTRANS"; }

  model::Env& env_;
  centraltables::TableBlocks& blocks_;
  TransferServices services_;
  QString mode_;
  std::unique_ptr<Link> link_;
  std::vector<DisplayDevice> devices_;
  bool activated_ = false;
  bool busy_ = false;

  QGroupBox* FraCom;
  QComboBox* cboPort;
  QComboBox* cboBaudrate;
  QCheckBox* ChkModem;
  QCheckBox* ChkTimeSet;
  QGroupBox* FraTables;
  QCheckBox* ChkAll;
  QCheckBox* ChkPalven;
  QCheckBox* ChkClocks;
  QListWidget* LstDisp;
  QPushButton* cmdSendOK;
  QPushButton* CmdRcv;
  QPushButton* cmdSendCancel;
  QPushButton* ComWebSrv;
  QProgressBar* PanProgress;
  QLabel* lblProgress;
};

// Communication > Transmit of the main window: shows the transfer dialog in `mode` modally.
// QDialog::Accepted when the command went through (after a receive the project was replaced:
// the caller redraws what shows it).
int ShowTransferDialog(model::Env& env, centraltables::TableBlocks& blocks, TransferServices services,
                       const QString& mode = "ALL", QWidget* parent = nullptr);

// The same on the real serial port that the settings file at `settingsPath` names, with a port,
// a loop and blocks made anew for this use: the port is held only while the dialog is open.
// The last two are the services' receive hooks.
int ShowTransferOnSettingsPort(model::Env& env, const std::string& settingsPath, const std::string& exportDirectory,
                               const QString& mode, QWidget* parent,
                               std::optional<ClockTransferCommands> clock = std::nullopt,
                               std::function<bool()> mayReplaceProject = {},
                               std::function<void()> projectReplaced = {});

}  // namespace comm

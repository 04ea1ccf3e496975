#pragma once
// The transfer dialog's commands as plain functions over the link: sending the project's tables
// and the blocks of the chosen display devices, reading the tables back, and the ending that
// reports a failure. The dialog only mirrors what they leave in the choice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "centraltables/TableBlock.h"
#include "link/ConnectCentral.h"
#include "link/Link.h"
#include "link/LoginConstants.h"

namespace comm {

// A display device of the project (touch screen or TV interface) as the device list shows it.
struct DisplayDevice {
  uint8_t address = 0;
  std::string label;  // "I 05  SCR" and the module's name, in code-page bytes
  bool selected = false;
};

// The display devices at bus addresses 0..MaxModuleAddr, in address order, none selected.
std::vector<DisplayDevice> DisplayDevices(const model::Env& env);

// What the user chose to move; the commands change it as they go, so that a retry after a failure
// moves only what did not get through: `tables` is cleared once every table went, and each device
// is deselected once its block went.
struct TransferChoice {
  bool tables = true;   // every table of the central unit
  bool devices = true;  // the blocks of the selected display devices
  std::vector<DisplayDevice> displays;
  // Told whenever the choice changed, so the window can show it at once.
  std::function<void()> changed;
};

struct TransferJob {
  Link& link;
  centraltables::TableBlocks& blocks;
  TransferChoice& choice;
  ConnectParams params;
  LoginConstants constants;
};

// The send command: builds and compacts the tables (refusing to connect while the build found an
// error), connects, sends the tables but the clock table, the device blocks and the end exchange,
// and closes the port. 0 on success; otherwise the result for EndFailedTransfer (result::Stopped once
// a box has said why).
uint16_t RunTransmit(TransferJob& job);

// The tables a receive asks for out of 0..blockCount, in their order: all but 1, 21 and 22.
std::vector<int16_t> TablesToReceive(int16_t blockCount);

// The receive command: connects, reads every table but 1, 21 and 22 and closes the port; then the
// project is rebuilt from them. 0 on success (the project replaced), else as RunTransmit.
uint16_t RunReceive(TransferJob& job);

// What every command does before it connects: the stop flag and the last port failure cleared,
// the progress at its start and the transfer time-out running.
void BeginCommand(Link& link);
// After a command went through: the progress at 100 %, and the line ended as EndLine does.
void FinishCommand(Link& link);
// After the last exchange: the time-out stopped, a modem's call hung up and the port closed. The
// progress stays where it stands, so that what was received is judged first and a refusal leaves
// the bar where it came.
void EndLine(Link& link);

// Runs a step of a command; a port that fails under it (an unplugged adapter) gives
// result::CommunicationProblem, with the port's failure noted on the link.
template <class Step>
uint16_t Guarded(Link& link, Step step) {
  try {
    return step();
  } catch (const platform::SerialPortError& e) {
    return link.PortFailed(e);
  }
}

// The ending of a failed command: stops the timers, hangs up a modem's call, tells the user
// (unless the user stopped it; a port that failed in the port's own words), resets the progress
// and closes the port.
void EndFailedTransfer(Link& link, uint16_t result);

}  // namespace comm

/*
 * Opens a numbered serial port at a given speed and builds the UTF-8 texts shown when a port
 * fails. OpenLinkPort closes the port, sets its number, opens it and applies "<baud>,n,8,1". On
 * any failure it closes the port again and hands the error to ShowPortProblem. ShowPortProblem
 * puts PortErrorText behind the "select other port" message and PortPlace. PortFaultText serves
 * ports that failed while open and uses the error's own device and reason.
 */
#include "link/PortOpen.h"

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace comm {

using platform::PortError;

std::string LiveLinkByCableOnlyText(const model::Env& env, const std::string& place) {
  return model::FillIn(model::InUtf8(env, model::GetMsg(env, msg::TheOnLineTestWorksByCableOnly)),
                       {place, model::InUtf8(env, model::GetMsg(env, msg::ConnectedWithModem))});
}

std::string PortErrorText(const model::Env& env, const platform::SerialPortError& e) {
  auto text = [&](msg::Id msg) { return model::InUtf8(env, model::GetMsg(env, msg)); };
  // Codes with a message of their own return it as it is. NotOpen and Io fall through to the
  // general text with the error's what() in brackets.
  switch (e.code()) {
    case PortError::NoSuchPort: return text(msg::NoSerialDeviceIsPresentForThisPort);
    case PortError::NoPorts: return text(msg::NoSerialPortWasFound);
    case PortError::Busy: {
      std::string busy = text(msg::ThePortIsInUseByAnotherProgram);
      // Any claim adds its lock file. The holder is added only when pid > 0: pid 1234 with no
      // process name gives "PID 1234", and with a name it gives "<name>, PID 1234".
      if (const std::optional<platform::PortClaim>& c = e.claim()) {
        if (c->pid > 0) {
          const std::string who = (c->process.empty() ? std::string() : c->process + ", ") + "PID " +
                                  std::to_string(c->pid);
          busy += " " + model::FillIn(text(msg::ItIsHeldBy), who);
        }
        busy += " " + model::FillIn(text(msg::ItsLockFileIs), c->lockFile);
      }
      return busy;
    }
    case PortError::NoPermission: return text(msg::NoPermissionToUseThePort);
    case PortError::NotSerial: return text(msg::TheDeviceIsNotASerialPort);
    case PortError::BadSettings: return text(msg::ThePortDoesNotAcceptTheLinkSpeed);
    case PortError::NotOpen:
    case PortError::Io: break;
  }
  return text(msg::ThePortCannotBeOpened) + " (" + e.what() + ")";
}

bool OpenLinkPort(model::Env& env, platform::SerialPort& port, int portNumber, long baud) {
  try {
    port.Close();
    port.SetPortNumber(portNumber);
  } catch (const platform::SerialPortError&) {
    // Closing first makes the number settable; anything else shows at the open.
  }
  try {
    port.Open();
    // A baud of 9600 becomes "9600,n,8,1". A failure here is handled like a failed open.
    port.SetSettings(std::to_string(baud) + ",n,8,1");
    return true;
  } catch (const platform::SerialPortError& e) {
    // The port is closed again after a failed open or settings, so it is never left open after
    // false.
    port.Close();
    ShowPortProblem(env, portNumber, port.DeviceName(), e);
    return false;
  }
}

void ShowPortProblem(model::Env& env, int portNumber, const std::string& device, const platform::SerialPortError& e) {
  std::string text = PortErrorText(env, e);
  // When the computer has no serial port at all, the port's place says nothing, so the box shows
  // only the reason.
  if (e.code() != PortError::NoPorts)
    text = model::InUtf8(env, model::GetMsg(env, msg::SelectOtherCommunication) + model::kBoxBreak) +
           PortPlace(portNumber, device) + model::InUtf8(env, model::Sign(env, ": ")) + text;
  model::MsgBoxUtf8(env, text, platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
}

std::string PortPlace(int portNumber, const std::string& device) {
  std::string where = "COM" + std::to_string(portNumber);
  // PortPlace(3, "") gives "COM3". A known device adds it in brackets.
  if (!device.empty()) where += " (" + device + ")";
  return where;
}

std::string PortFaultText(const model::Env& env, int portNumber, const platform::SerialPortError& e) {
  return PortPlace(portNumber, e.device()) + model::InUtf8(env, model::Sign(env, ": ")) + e.reason();
}

}  // namespace comm

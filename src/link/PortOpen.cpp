#include "link/PortOpen.h"

#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace comm {

using platform::PortError;

std::string PortErrorText(const model::Env& env, const platform::SerialPortError& e) {
  switch (e.code()) {
    case PortError::NoSuchPort: return model::GetMsg(env, 1405);
    case PortError::Busy: return model::GetMsg(env, 1406);
    case PortError::NoPermission: return model::GetMsg(env, 1407);
    case PortError::NotSerial: return model::GetMsg(env, 1408);
    case PortError::BadSettings: return model::GetMsg(env, 1409);
    case PortError::NotOpen:
    case PortError::Io: break;
  }
  return model::GetMsg(env, 1410) + " (" + e.what() + ")";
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
    port.SetSettings(std::to_string(baud) + ",n,8,1");
    return true;
  } catch (const platform::SerialPortError& e) {
    port.Close();
    std::string where = "COM" + std::to_string(portNumber);
    std::string device = port.DeviceName();
    if (!device.empty()) where += " (" + device + ")";
    model::MsgBox(env, model::GetMsg(env, 909) + model::kBoxBreak + where + model::Sign(env, ": ") +
                           PortErrorText(env, e),
                  platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
    return false;
  }
}

}  // namespace comm

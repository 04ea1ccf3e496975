#pragma once
// Opening a link port with its line settings, and the box that says why it could not be opened.
#include <string>

#include "model/Env.h"
#include "platform/SerialPort.h"

namespace comm {

// Closes the port, sets its number and "<baud>,n,8,1" and opens it. On failure shows
// "Select other communication port" with the port, its device and the reason, and returns false.
bool OpenLinkPort(model::Env& env, platform::SerialPort& port, int portNumber, long baud);

// The reason text for a port error, in the project's language, in UTF-8: it may name the device
// and give the system's words.
std::string PortErrorText(const model::Env& env, const platform::SerialPortError& e);

}  // namespace comm

#pragma once
// Opening a link port with its line settings, and the box that says why it could not be opened.
#include <string>

#include "model/Env.h"
#include "platform/SerialPort.h"

namespace comm {

// Closes the port, sets its number and "<baud>,n,8,1" and opens it. On failure shows why
// (ShowPortProblem) and returns false.
bool OpenLinkPort(model::Env& env, platform::SerialPort& port, int portNumber, long baud);

// The box of a port that did not open: "Select other communication port" with the port, its
// device and the reason; on a computer without any serial port, only that.
void ShowPortProblem(model::Env& env, int portNumber, const std::string& device, const platform::SerialPortError& e);

// The reason text for a port error, in the project's language, in UTF-8: it may name the device
// and give the system's words. A port another program claims names that program.
std::string PortErrorText(const model::Env& env, const platform::SerialPortError& e);

// "COM1 (/dev/ttyUSB0)": the port and the device it stands for, where it has one.
std::string PortPlace(int portNumber, const std::string& device);

// Why the live link is not opened where the project connects through a modem: it speaks to a unit
// on a cable, and its frames would go to the modem. `place` is PortPlace's; UTF-8.
std::string LiveLinkByCableOnlyText(const model::Env& env, const std::string& place);

// The words of a port that failed while it was open (an adapter unplugged, the line hung up), in
// UTF-8: the port, its device and the port's own reason, "COM1 (/dev/ttyUSB0): the device is gone".
std::string PortFaultText(const model::Env& env, int portNumber, const platform::SerialPortError& e);

}  // namespace comm

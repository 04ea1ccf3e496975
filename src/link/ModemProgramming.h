#pragma once
// Programming the modem that will sit at the central unit: with the modem on the PC's port, a
// few AT commands set it to answer calls and fix its line settings and, for call-back, store the
// access password and the number to call back. Each command must be answered with "OK", and is
// awaited up to its final result code.
#include <cstdint>
#include <optional>
#include <string>

#include "link/Link.h"

namespace comm {

struct ModemProgramming {
  std::optional<int> portNumber;  // the port chosen in the options dialog; nullopt: none chosen
  std::string baudText;           // the speed box's text
  bool callBack = false;          // store the password and the call-back number
  std::string callBackNumber;     // the call-back box's number (trimmed before it is sent)
  std::string password;           // typed in the dialog's password box; blank: the program's, or asked
};

// The commands alone, on an open port: 0 when every command was answered "OK"; ModemRefused
// when one was answered "ERROR", ModemSilent when one got no result code in time (another
// result code says what ModemCodeResult gives), or the result of a wait. Each command is sent only
// after the one before was accepted. Port failures throw SerialPortError.
uint16_t SendModemProgram(Link& link, bool callBack, const std::string& password, const std::string& number);

// The options dialog's command: checks the call-back number (given, and one field of the
// command) and takes the modem password, opens the port, programs the modem and tells the user
// the outcome in a box. `link` is the options dialog's own (port, timers and stop flag); the port
// is closed in every ending. Returns the result: Ok, Stopped when refused before anything was
// sent, else the failure shown.
uint16_t ProgramModem(Link& link, const ModemProgramming& p);

}  // namespace comm

#pragma once
// Connecting to the central unit: opening the port, dialling through a modem (and waiting for
// the unit's call-back) when asked, and the log-in exchange.
#include <cstdint>
#include <string>
#include <string_view>

#include "link/Link.h"
#include "link/LoginConstants.h"
#include "messages/MessageIds.h"

namespace comm {

struct ModemSettings {
  bool ModemUsed = false;
  std::string InitString;   // sent trimmed
  std::string PhoneNumber;  // sent trimmed
  std::string CallBack;     // trimmed empty: no call-back
};

struct ConnectParams {
  int comPort = 1;
  long baudrate = 19200;
  uint8_t systemType = 0;  // central-unit model 0 to 4
  ModemSettings modem;
};

// The connection the project asks for on port `comPort`: its link speed, model and modem record.
ConnectParams ConnectParamsFrom(const model::Env& env, int comPort);

// result::Ok when the unit is ready for table commands, else CommunicationProblem,
// NoOrOldCentral, WrongInit, NoAnswer, Stopped, WrongCentral, SoftwareIncompatible, LineLost or,
// through a modem, what it said: ModemSilent (no OK to a command), ModemRefused, NoCarrier, Busy,
// NoDialTone, NoAnswer; NoCallBack where the unit did not end the call the password came on, or
// did not call back after it. A port that cannot be opened, a modem field that cannot be sent or a
// missing modem password has been told to the user when it returns result::Stopped. The port stays
// open and link.call tells the modem's call; the caller ends both with CloseLink. Through a modem
// the port drops DTR as it closes.
// The modem password is link.env.ModemPassword; when it is needed and empty, the user is asked.
uint16_t ConnectCentral(Link& link, const ConnectParams& params, const LoginConstants& constants);

// The modem password trimmed, asked for (masked) when the settings hold none and kept for the
// run. False, after a box that says why, when none was given or it cannot go into the modem's
// call-back command (CheckModemField). A password `typed` in a window's own box (not blank) goes
// before both, and is not kept.
bool TakeModemPassword(model::Env& env, std::string& password, const std::string& typed = {});

// The text trimmed of blanks on both sides.
std::string TrimBlanks(const std::string& text);

// The call-back command "AT*P0:<password>:<number>" parts its fields with this character.
inline constexpr char kCallBackFieldSeparator = ':';

// Whether `text` can go into a modem command as one field: no control character (a CR or LF
// would end the command early) and, where `separator` is given, not the command's own field
// separator (it would split the field in two). False after a critical box with message
// `controlMsg` or `separatorMsg`.
bool CheckModemField(model::Env& env, std::string_view text, msg::Id controlMsg, char separator = 0,
                     msg::Id separatorMsg = {});

}  // namespace comm

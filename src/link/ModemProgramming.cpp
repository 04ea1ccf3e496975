/*
 * Programs a modem on the PC's port from the options dialog. ProgramModem checks the call-back
 * number and password, checks the port and speed, and opens the port. It then sends a bare command
 * end, waits 100 ms and clears both buffers before SendModemProgram runs. Each command goes
 * through Command, whose one ModemReader is shared by the whole sequence, and AwaitModemOk waits
 * for the modem's final result code. Once the port is open it is closed on every path, and the
 * outcome is shown in a box.
 */
#include "link/ModemProgramming.h"

#include <cstdlib>

#include "link/ConnectCentral.h"
#include "link/LinkTry.h"
#include "link/ModemCommands.h"
#include "link/PortOpen.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace comm {
namespace {

constexpr std::string_view kAnswerSettings = "&D0&K0K0S0=1%C0E0+MS=10,1,300,14400&W";

// Sends one command (its secret part kept out of the trace), its end as a write of its own, and
// waits for the modem's final result code.
uint16_t Command(Link& link, ModemReader& modem, const std::string& head, const std::string& secret = {},
                 const std::string& tail = {}) {
  // Head, secret part, tail and command end are separate writes, so only the secret goes through
  // SendSecret. The modem still sees one line "head secret tail" followed by LF CR.
  link.Send(head);
  if (!secret.empty()) link.SendSecret(secret);
  if (!tail.empty()) link.Send(tail);
  link.Send(kModemCommandEnd);
  LINK_TRY(link.WaitTillSend());
  return AwaitModemOk(link, modem);
}

void CriticalBox(model::Env& env, const std::string& text) {
  model::MsgBox(env, text, platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
}

std::optional<long> BaudOf(const std::string& text) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  // Characters after the digits make the text invalid: " 9600 " trims to "9600" and gives 9600,
  // but "9600x" gives nullopt. Zero and negative values give nullopt as well.
  if (*end != '\0' || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

uint16_t SendModemProgram(Link& link, bool callBack, const std::string& password, const std::string& number) {
  ModemReader modem(link);
  // Without call-back there is a single command: "AT&F" followed by the settings. With call-back
  // there are three commands in order, and the settings go last behind a plain "AT", without "&F".
  if (!callBack) return Command(link, modem, "AT&F" + std::string(kAnswerSettings));
  LINK_TRY(Command(link, modem, "AT*P0:", password, ":" + number));
  LINK_TRY(Command(link, modem, "ATS200=16"));
  return Command(link, modem, "AT" + std::string(kAnswerSettings));
}

uint16_t ProgramModem(Link& link, const ModemProgramming& p) {
  model::Env& env = link.env;
  link.comtimer1.Stop();
  link.comtimer2.Stop();
  link.comtimer2.ClearFired();
  // A stop flag left set from before would otherwise end the first wait of this run.
  link.StopComm = false;

  std::string number = TrimBlanks(p.callBackNumber);
  std::string password;
  if (p.callBack) {
    // Without a number the modem would store a call-back to nobody, and still answer "OK".
    if (number.empty()) {
      CriticalBox(env, model::GetMsg(env, msg::NoCallBackNumberIsGiven));
      return result::Stopped;
    }
    if (!CheckModemField(env, number, msg::TheCallBackNumberContainsAControlCharacter, kCallBackFieldSeparator,
                         msg::TheCallBackNumberContainsTheSeparator))
      return result::Stopped;
    if (!TakeModemPassword(env, password, p.password)) return result::Stopped;
  }
  std::optional<long> baud = BaudOf(p.baudText);
  if (!p.portNumber || !baud) {
    CriticalBox(env, model::GetMsg(env, msg::SelectOtherCommunication));
    return result::Stopped;
  }
  // OpenLinkPort has already shown its own box when it fails, so nothing more is shown here.
  if (!OpenLinkPort(env, link.port, *p.portNumber, *baud)) return result::Stopped;

  uint16_t r;
  try {
    link.port.ClearInput();
    link.port.ClearOutput();
    // The lone command end and the 100 ms pause come first. Clearing the input afterwards drops
    // whatever the modem answered to it, so the first programmed command's reader sees only its
    // own reply.
    link.Send(kModemCommandEnd);
    // A modem that stops taking bytes must not hold the dialog for ever.
    link.RestartTransferTimeout();
    r = link.WaitTillSend();
    if (r == result::Ok) r = link.Wait(100);
    if (r == result::Ok) {
      link.port.ClearInput();
      link.port.ClearOutput();
      r = SendModemProgram(link, p.callBack, password, number);
    }
  } catch (const platform::SerialPortError& e) {
    // comtimer2 is stopped and the port closed before the box, the same as on the normal path
    // below.
    link.comtimer2.Stop();
    link.port.Close();
    model::MsgBoxUtf8(env,
                      model::InUtf8(env, model::GetMsg(env, msg::SelectOtherCommunication) + model::kBoxBreak) +
                          PortFaultText(env, *p.portNumber, e),
                      platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
    return result::CommunicationProblem;
  }
  link.comtimer2.Stop();
  link.port.Close();
  if (r == result::Ok) {
    model::MsgBox(env, "OK", platform::Buttons::OK, platform::Icon::None, 1, model::kTitleSystems);
    return r;
  }
  // Every result other than Ok gets its text here. This includes a wait's Stopped and a refusal or
  // silence from the modem.
  CriticalBox(env, CommunicationProblemText(env, r));
  return r;
}

}  // namespace comm

#include "link/ConnectCentral.h"

#include <algorithm>
#include <optional>

#include "link/LinkTry.h"
#include "link/ModemCommands.h"
#include "link/PortOpen.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace comm {
namespace {

constexpr uint8_t kFrame = 0xF0;
constexpr uint8_t kReady = 0xC0;
// How long a dial or an answer may take to connect.
constexpr long kCarrierWaitMs = 45000;
// How long the unit may take to end the call the call-back password came on, and then to call.
constexpr long kCallBackMs = 30000;

// A dial and an answer end at once with what the modem says of them; its OK and a RING meanwhile
// are passed over.
std::optional<uint16_t> EndOfDial(ModemCode c) {
  if (c == ModemCode::Ok || c == ModemCode::Ring) return std::nullopt;
  return ModemCodeResult(c);
}

// How a log-in exchange ended: at once (success or a final failure), or with a retry.
struct Outcome {
  bool final;
  uint16_t code;
};

void ShowLinkBox(model::Env& env, msg::Id msg) {
  model::MsgBox(env, model::GetMsg(env, msg), platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
}

class Connector {
 public:
  Connector(Link& link, const ConnectParams& p, const LoginConstants& c)
      : l_(link), p_(p), c_(c), model_(c.modelCode[std::min<size_t>(p.systemType, c.modelCode.size() - 1)]) {}

  uint16_t Run();

 private:
  bool CheckModemFields();
  uint16_t Attempt();
  uint16_t Dial();
  uint16_t AwaitCallBack();
  uint16_t PasswordAgain();
  Outcome LogIn();

  Link& l_;
  const ConnectParams& p_;
  const LoginConstants& c_;
  std::array<uint8_t, 2> model_;
  std::string init_, phone_, callBack_, password_;
};

bool Connector::CheckModemFields() {
  model::Env& env = l_.env;
  init_ = TrimBlanks(p_.modem.InitString);
  phone_ = TrimBlanks(p_.modem.PhoneNumber);
  callBack_ = TrimBlanks(p_.modem.CallBack);
  if (!p_.modem.ModemUsed) return true;
  if (!CheckModemField(env, init_, msg::TheModemInitStringContainsAControlCharacter) ||
      !CheckModemField(env, phone_, msg::TheTelephoneNumberContainsAControlCharacter))
    return false;
  if (callBack_.empty()) return true;
  return TakeModemPassword(env, password_);
}

uint16_t Connector::Run() {
  if (l_.view) l_.view->NormalPointer();
  l_.ShowPercent(0);
  l_.comtimer1.Stop();
  l_.comtimer2.Stop();
  l_.viaModem = p_.modem.ModemUsed;
  l_.ForgetConnection();
  if (!CheckModemFields()) return result::Stopped;
  // A modem that ignores "+++" keeps its call until DTR drops, whatever a terminal program left
  // the port's hang-up on close at.
  l_.port.SetHangUpOnClose(p_.modem.ModemUsed);
  if (!OpenLinkPort(l_.env, l_.port, p_.comPort, p_.baudrate)) return result::Stopped;
  try {
    uint16_t r = Attempt();
    if (r != result::Ok) return r;
    l_.loop.DoEvents();
    l_.ShowPercent(5);
    return result::Ok;
  } catch (const platform::SerialPortError& e) {
    return l_.PortFailed(e);
  }
}

uint16_t Connector::Attempt() {
  uint16_t last = result::Ok;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    uint16_t r;
    if (attempt > 1 && (r = l_.Wait(1000))) return r;
    l_.ClearInput();
    l_.port.ClearOutput();
    if ((r = l_.Wait(100))) return r;
    if (p_.modem.ModemUsed) {
      // A run's first attempt dials, whatever the carrier line shows: a modem may hold it up
      // (&C0), a cable may lack it. A later one does not dial again while the call it brought
      // carries the link.
      if (attempt == 1 || l_.call != ModemCall::Up || l_.CallLost()) {
        // The modem of a call that went is back in command mode, and takes the dial.
        if (l_.call == ModemCall::Up) l_.call = ModemCall::Placed;
        if ((r = Dial())) return r;
        if (!callBack_.empty() && (r = AwaitCallBack())) return r;
      } else if (!callBack_.empty() && (r = PasswordAgain())) {
        return r;
      }
      l_.call = ModemCall::Up;
    }
    Outcome o = LogIn();
    if (o.final) return o.code;
    // A stop ends the connection at once; the next attempt would only report it.
    if (o.code == result::Stopped) return o.code;
    last = o.code;
  }
  return last;
}

uint16_t Connector::Dial() {
  ModemReader modem(l_);
  l_.SetLabel(": " + model::GetMsg(l_.env, msg::ModemInit));
  l_.Send(kModemCommandEnd);
  LINK_TRY(l_.Wait(100));
  l_.ClearInput();
  l_.Send(init_ + std::string(kModemCommandEnd));
  LINK_TRY(l_.WaitTillSend());
  // A modem that does not take the init string would not take the dial either. An empty one is
  // no command, and gets no answer.
  if (!init_.empty()) LINK_TRY(AwaitModemOk(l_, modem));
  // The program answers the unit's call-back itself; a modem that answered by itself as well
  // would take the program's answer for a key that ends its own.
  if (!callBack_.empty()) {
    l_.Send("ATS0=0" + std::string(kModemCommandEnd));
    LINK_TRY(l_.WaitTillSend());
    LINK_TRY(AwaitModemOk(l_, modem));
  }
  l_.call = ModemCall::Placed;
  l_.Send("ATDT" + phone_ + std::string(kModemCommandEnd));
  LINK_TRY(l_.WaitTillSend());
  l_.SetLabel(": " + model::GetMsg(l_.env, msg::ModemCarrierWait));
  // The dial ends at once with what the modem says of it.
  LINK_TRY(AwaitCarrier(l_, modem, kCarrierWaitMs, EndOfDial));
  return l_.Wait(1500);
}

uint16_t Connector::AwaitCallBack() {
  // The password ends with a CR alone.
  l_.SendSecret(password_ + "\r");
  l_.SetLabel(": " + model::GetMsg(l_.env, msg::ModemCallbackWait));
  // The unit ends the call the password came on, which may take it a while, and calls back: only
  // the call its RING brings counts, answered with ATA. A unit that does neither did not take
  // the password, or has another number to call.
  ModemReader modem(l_);
  LINK_TRY(AwaitCallEnd(l_, modem, kCallBackMs, result::NoCallBack));
  l_.call = ModemCall::Placed;
  LINK_TRY(AwaitRing(l_, modem, kCallBackMs, result::NoCallBack));
  l_.Send("ATA" + std::string(kModemCommandEnd));
  LINK_TRY(l_.WaitTillSend());
  LINK_TRY(AwaitCarrier(l_, modem, kCarrierWaitMs, EndOfDial));
  return l_.Wait(500);
}

uint16_t Connector::PasswordAgain() {
  // Every attempt sends the password; on the call-back's own call, up still, no other call comes.
  l_.SendSecret(password_ + "\r");
  l_.SetLabel(": " + model::GetMsg(l_.env, msg::ModemCallbackWait));
  LINK_TRY(l_.Wait(2000));
  return l_.Wait(500);
}

Outcome Connector::LogIn() {
  uint16_t r;
  l_.ClearInput();
  l_.port.ClearOutput();
  l_.ShowPercent(1);
  l_.Send(std::string{char(kFrame), char(0x00)} + c_.identification);
  if ((r = l_.WaitTillSend()) || (r = l_.Wait(1000))) return {true, r};
  l_.ShowPercent(2);
  l_.Send(std::string{char(kFrame), char(0xFF)} + c_.ReversedIdentification());
  if ((r = l_.WaitTillSend())) return {true, r};

  std::string id;
  for (long ms : {2000, 1500, 1500}) {
    if ((r = l_.WaitTillReceive(ms))) return {false, r};
    id += char(l_.Read());
  }
  if (id != c_.unitIdentifier) return {false, result::NoOrOldCentral};
  l_.ShowPercent(3);

  l_.Send(std::string{char(kFrame), char(model_[0]), char(c_.softwareCode[0])});
  if ((r = l_.WaitTillSend())) return {true, r};
  // Model code (2), software code (2), one byte not evaluated, the challenge.
  uint8_t got[6];
  const long waits[6] = {1500, 500, 1000, 500, 500, 100};
  for (int i = 0; i < 6; ++i) {
    if ((r = l_.WaitTillReceive(waits[i]))) return {false, r};
    got[i] = l_.Read();
  }
  // The unit gets its answer before its codes are judged.
  uint8_t answer = c_.Answer(got[5]);
  l_.ShowPercent(4);
  l_.Send(answer);
  if ((r = l_.WaitTillSend())) return {true, r};
  if (got[0] != model_[0] || got[1] != model_[1]) return {true, result::WrongCentral};
  if (got[2] != c_.softwareCode[0]) return {true, result::SoftwareIncompatible};
  if ((r = l_.WaitTillReceive(500))) return {false, r};
  if (l_.Read() != kReady) return {true, result::WrongInit};
  return {true, result::Ok};
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

bool CheckModemField(model::Env& env, std::string_view text, msg::Id controlMsg, char separator, msg::Id separatorMsg) {
  const bool control = std::any_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  if (control) return ShowLinkBox(env, controlMsg), false;
  if (separator && text.find(separator) != std::string_view::npos) return ShowLinkBox(env, separatorMsg), false;
  return true;
}

bool TakeModemPassword(model::Env& env, std::string& password, const std::string& typed) {
  password = TrimBlanks(typed);
  if (password.empty()) password = TrimBlanks(env.ModemPassword);
  bool asked = false;
  if (password.empty()) {
    std::optional<std::string> answer;
    if (env.ui)
      answer = env.ui->PromptPassword(model::kTitleSystems, model::GetMsg(env, msg::PasswordOfTheCentralUnitsModem));
    if (answer) password = TrimBlanks(*answer);
    if (password.empty()) return ShowLinkBox(env, msg::NoModemPasswordWasEntered), false;
    asked = true;
  }
  // The same password is stored in the unit's modem as a field of the call-back command; one
  // that command cannot carry is not the unit's either.
  if (!CheckModemField(env, password, msg::TheModemPasswordContainsAControlCharacter, kCallBackFieldSeparator,
                       msg::TheModemPasswordContainsTheSeparator))
    return false;
  // Kept for the run once it can be sent; a refused one is asked for again the next time.
  if (asked) env.ModemPassword = password;
  return true;
}

ConnectParams ConnectParamsFrom(const model::Env& env, int comPort) {
  const model::Project& prj = env.prj;
  ConnectParams p;
  p.comPort = comPort;
  p.baudrate = prj.Options.LinkBaudrate;
  p.systemType = prj.SystemType;
  p.modem.ModemUsed = prj.Modem.ModemUsed != 0;
  p.modem.InitString = prj.Modem.InitString.Str();
  p.modem.PhoneNumber = prj.Modem.PhoneNumber.Str();
  p.modem.CallBack = prj.Modem.CallBack.Str();
  return p;
}

uint16_t ConnectCentral(Link& link, const ConnectParams& params, const LoginConstants& constants) {
  return Connector(link, params, constants).Run();
}

}  // namespace comm

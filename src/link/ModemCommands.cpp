#include "link/ModemCommands.h"

#include <array>
#include <utility>

#include "link/ConnectCentral.h"

namespace comm {
namespace {

// Longer lines are not result codes: what comes beyond is dropped until the line ends.
constexpr size_t kLongestLine = 80;

// A wait's end at its time-out, as opposed to a stop or the line lost.
bool TimedOut(uint16_t r) { return r == result::Ok || r == result::NoCarrier || r == result::NoAnswer; }

// Milliseconds left until `deadline`, 0 when it is due.
long Left(const Link& l, platform::TimePoint deadline) {
  return long(platform::WaitUntil(deadline, l.loop.Now()).count());
}

}  // namespace

ModemCode ModemCodeOf(std::string_view line) {
  static constexpr std::array<std::pair<std::string_view, ModemCode>, 8> kCodes = {{
      {"OK", ModemCode::Ok},
      {"RING", ModemCode::Ring},
      {"NO CARRIER", ModemCode::NoCarrier},
      {"ERROR", ModemCode::Error},
      {"NO DIALTONE", ModemCode::NoDialTone},
      {"NO DIAL TONE", ModemCode::NoDialTone},
      {"BUSY", ModemCode::Busy},
      {"NO ANSWER", ModemCode::NoAnswer},
  }};
  const std::string trimmed = TrimBlanks(std::string(line));
  line = trimmed;
  for (const auto& [text, code] : kCodes)
    if (line == text) return code;
  // "CONNECT" may name the speed: "CONNECT 9600".
  constexpr std::string_view kConnect = "CONNECT";
  if (line.substr(0, kConnect.size()) == kConnect && (line.size() == kConnect.size() || line[kConnect.size()] == ' '))
    return ModemCode::Connect;
  return ModemCode::None;
}

uint16_t ModemCodeResult(ModemCode code) {
  switch (code) {
    case ModemCode::Ok:
    case ModemCode::Connect: return result::Ok;
    case ModemCode::Error: return result::ModemRefused;
    case ModemCode::NoCarrier: return result::NoCarrier;
    case ModemCode::Busy: return result::Busy;
    case ModemCode::NoDialTone: return result::NoDialTone;
    case ModemCode::NoAnswer: return result::NoAnswer;
    case ModemCode::None:
    case ModemCode::Ring: break;
  }
  return result::ModemSilent;
}

ModemCode ModemReader::Next() {
  while (l_.port.InCount() > 0) {
    char c = char(l_.Read());
    if (c != '\r' && c != '\n') {
      if (line_.size() < kLongestLine) line_ += c;
      continue;
    }
    ModemCode code = line_.size() < kLongestLine ? ModemCodeOf(line_) : ModemCode::None;
    line_.clear();
    if (code != ModemCode::None) return code;
  }
  return ModemCode::None;
}

uint16_t AwaitModemOk(Link& l, ModemReader& modem, long ms) {
  const platform::TimePoint deadline = l.loop.Now() + platform::Millis(ms);
  for (;;) {
    for (ModemCode c; (c = modem.Next()) != ModemCode::None;)
      if (c != ModemCode::Ring) return ModemCodeResult(c);
    const long left = Left(l, deadline);
    if (left <= 0) return result::ModemSilent;
    uint16_t r = l.WaitTillReceive(left);
    if (r && r != result::NoAnswer) return r;
  }
}

uint16_t AwaitCarrier(Link& l, ModemReader& modem, long ms, const ModemCodeRule& rule) {
  const bool lineBefore = l.port.CarrierDetect();
  const platform::TimePoint deadline = l.loop.Now() + platform::Millis(ms);
  for (;;) {
    bool connected = false;
    for (ModemCode c; !connected && (c = modem.Next()) != ModemCode::None;) {
      if (c == ModemCode::Connect) connected = true;
      else if (std::optional<uint16_t> end = rule(c)) return *end;
    }
    if (connected || (!lineBefore && l.port.CarrierDetect())) {
      l.CallConnected(lineBefore);
      return result::Ok;
    }
    const long left = Left(l, deadline);
    if (left <= 0) return result::NoCarrier;
    // A line that is up already cannot come up: only the modem's word is awaited then.
    const uint16_t r = lineBefore ? l.WaitTillReceive(left) : l.WaitTillCDOrReceive(left);
    if (!TimedOut(r)) return r;
  }
}

uint16_t AwaitCallEnd(Link& l, ModemReader& modem, long ms, uint16_t otherwise) {
  const platform::TimePoint deadline = l.loop.Now() + platform::Millis(ms);
  for (;;) {
    // What the modem says after the call's end is left for the wait that follows: the call-back's
    // RING may be right behind its NO CARRIER.
    for (ModemCode c; !l.CallLost() && (c = modem.Next()) != ModemCode::None;) {
    }
    if (l.CallLost()) return result::Ok;
    const long left = Left(l, deadline);
    if (left <= 0) return otherwise;
    const uint16_t r = l.CarrierLineFollows() ? l.WaitTillNoCDOrReceive(left) : l.WaitTillReceive(left);
    if (!TimedOut(r)) return r;
  }
}

uint16_t AwaitRing(Link& l, ModemReader& modem, long ms, uint16_t otherwise) {
  const platform::TimePoint deadline = l.loop.Now() + platform::Millis(ms);
  for (;;) {
    for (ModemCode c; (c = modem.Next()) != ModemCode::None;)
      if (c == ModemCode::Ring) return result::Ok;
    const long left = Left(l, deadline);
    if (left <= 0) return otherwise;
    const uint16_t r = l.WaitTillReceive(left);
    if (!TimedOut(r)) return r;
  }
}

bool HangUp(Link& l) {
  if (l.call == ModemCall::None) return false;
  const ModemCall call = std::exchange(l.call, ModemCall::None);
  const bool up = call == ModemCall::Up;
  // A stop request ended the command, or comes meanwhile: the line is hung up all the same, its
  // silences kept, and the request given back at the end.
  bool stopped = std::exchange(l.StopComm, false);
  auto throughStops = [&](long ms, const std::function<uint16_t(long)>& wait) {
    const platform::TimePoint deadline = l.loop.Now() + platform::Millis(ms);
    for (;;) {
      const uint16_t r = wait(Left(l, deadline));
      if (r != result::Stopped) return r;
      l.StopComm = false;
      stopped = true;
    }
  };
  bool lost = false;
  try {
    ModemReader modem(l);
    // The words waiting are read first: a NO CARRIER among them has left the modem in command mode.
    for (ModemCode c; (c = modem.Next()) != ModemCode::None;) {
    }
    bool command = call == ModemCall::Placed || l.CallLost();
    if (!command) {
      // The modem takes "+++" for its own only between two silences of its guard time; awaiting
      // its OK is the second. A call that goes meanwhile leaves it in command mode.
      throughStops(kEscapeGuardMs, [&](long ms) { return AwaitCallEnd(l, modem, ms, result::Ok); });
      command = l.CallLost();
    }
    lost = up && command;
    if (!command) {
      l.ClearInput();
      l.Send("+++");
      const uint16_t r = throughStops(kEscapeGuardMs + kModemReplyMs,
                                      [&](long ms) { return AwaitModemOk(l, modem, ms); });
      // Without a word the modem still carries the call, and "ATH" would be data for the unit;
      // closing the port drops DTR instead.
      command = r != result::ModemSilent || l.CallLost();
      lost = up && (r == result::NoCarrier || l.CallLost());
    }
    if (command) {
      // A modem still dialling takes the first byte as the end of the dial, and says so.
      l.Send("ATH" + std::string(kModemCommandEnd));
      throughStops(kModemReplyMs, [&](long ms) { return AwaitModemOk(l, modem, ms); });
    }
  } catch (const platform::SerialPortError&) {
    // A port that is gone has no call left to end.
  }
  l.StopComm = l.StopComm || stopped;
  return lost;
}

void CloseLink(Link& l) {
  HangUp(l);
  l.port.Close();
}

}  // namespace comm

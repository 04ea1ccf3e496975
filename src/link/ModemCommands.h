#pragma once
// The PC's Hayes modem as the link talks to it: commands ended by a line feed then a carriage
// return, the result codes it answers with (read a line at a time: the echo of a command and any
// other line are passed over), and the hang-up of a call before the port is closed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/Link.h"

namespace comm {

// Every modem command ends with LF then CR; the modem and the unit expect this order.
inline constexpr std::string_view kModemCommandEnd = "\n\r";

// How long a command may take to its final result code.
inline constexpr long kModemReplyMs = 5000;
// The silence the modem wants before and after "+++" to take it as its own escape (1 s by
// default), with a margin.
inline constexpr long kEscapeGuardMs = 1200;

enum class ModemCode { None, Ok, Connect, Ring, NoCarrier, Error, NoDialTone, Busy, NoAnswer };

// The result code a line from the modem is, blanks around it ignored; None for any other line.
ModemCode ModemCodeOf(std::string_view line);

// What a result code that ends a command or a call says as a link result: Ok for OK and CONNECT,
// ModemRefused for ERROR, NoCarrier, Busy, NoDialTone, NoAnswer; ModemSilent for None and RING.
uint16_t ModemCodeResult(ModemCode code);

// The lines the modem sends, read off the link's port.
class ModemReader {
 public:
  explicit ModemReader(Link& link) : l_(link) {}
  // Reads the waiting bytes up to the end of the first line that is a result code and returns
  // that code; None once every waiting byte is read without one.
  ModemCode Next();

 private:
  Link& l_;
  std::string line_;
};

// Waits up to `ms` for the final result code of a command just sent (a RING meanwhile is passed
// over): Ok for OK, ModemSilent when none came, else what the code says (ModemCodeResult); or the
// result of a wait (Stopped).
uint16_t AwaitModemOk(Link& link, ModemReader& modem, long ms = kModemReplyMs);

// Decides on a result code that comes while the carrier is awaited: a result ends the wait with
// it, nullopt goes on waiting.
using ModemCodeRule = std::function<std::optional<uint16_t>(ModemCode)>;

// Waits up to `ms` for the carrier, reading the modem's result codes meanwhile and putting each
// to `rule`. Ok once the carrier is up, NoCarrier after `ms`, the rule's result, or Stopped.
uint16_t AwaitCarrier(Link& link, ModemReader& modem, long ms, const ModemCodeRule& rule);

// Ends the call the link placed (link.call): "+++" between two silences of the guard time while
// the carrier is up, then "ATH", each awaited up to its result code; no "ATH" while a modem that
// said nothing to "+++" keeps its carrier. It runs after a stop request too, and to its end through
// one that comes meanwhile, which is left set afterwards; a port that fails meanwhile ends it.
// Afterwards link.call is None. True when the call was up and its carrier had gone by itself by
// the end of the first guard silence.
bool HangUp(Link& link);

// Hangs up the link's call, if it has one, and closes the port.
void CloseLink(Link& link);

}  // namespace comm

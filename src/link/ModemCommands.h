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

// Waits up to `ms` for the call to connect, reading the modem's result codes meanwhile: CONNECT
// connects it, and so does the carrier line where it was down as the wait began (a modem that
// holds it up, &C0, says nothing by it); every other code goes to `rule`. Ok once connected (then
// link.CallConnected has been told), NoCarrier after `ms`, the rule's result, or Stopped.
uint16_t AwaitCarrier(Link& link, ModemReader& modem, long ms, const ModemCodeRule& rule);

// Waits up to `ms` for the connected call to end: the modem says NO CARRIER, or the carrier line
// that followed the call falls. Ok when it ended, `otherwise` after `ms`, or Stopped.
uint16_t AwaitCallEnd(Link& link, ModemReader& modem, long ms, uint16_t otherwise);

// Waits up to `ms` for the modem to say RING. Ok on it, `otherwise` after `ms`, or Stopped.
uint16_t AwaitRing(Link& link, ModemReader& modem, long ms, uint16_t otherwise);

// Ends the call the link placed (link.call). A modem known to be in command mode (a call placed
// and not connected, or one it said NO CARRIER to) is sent "ATH"; one that carries a call gets
// "+++" between two silences of the guard time first, and "ATH" only once it answered the escape,
// or said the call went meanwhile: "ATH" to a modem that still carries the call would be data for
// the unit (closing the port drops DTR instead). Each command is awaited up to its result code. It
// runs after a stop request too, and to its end through one that comes meanwhile, which is left set
// afterwards; a port that fails meanwhile ends it. Afterwards link.call is None. True when the call
// was up and went by itself: the modem said NO CARRIER, or the carrier line that followed the call
// fell, before the escape was answered.
bool HangUp(Link& link);

// Hangs up the link's call, if it has one, and closes the port.
void CloseLink(Link& link);

}  // namespace comm

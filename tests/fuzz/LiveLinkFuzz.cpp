// The live link's receiver: any bytes from the unit, fed one by one or arriving while a command
// waits for its acknowledgement, raise only reports and errors and leave the control able to
// send the next frame.
//
// Input: a mode byte (even: the bytes go to the receiver straight; odd: the unit sends them in
// answer to a query), then the bytes.
#include "FuzzSupport.h"
#include "link/Vantorix.h"
#include "peers/MemoryLine.h"
#include "platform/EventLoop.h"

namespace {

bool AnyOf(int16_t r, std::initializer_list<int16_t> allowed) {
  for (int16_t a : allowed)
    if (r == a) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  platform::VirtualEventLoop loop;
  peers::MemoryLine line(loop);
  comm::Vantorix vx(loop, line.Port());
  vx.Report = [&](int16_t fnc, int16_t nbr, int16_t state) {
    FUZZ_CHECK(fnc >= 0 && fnc <= 255 && nbr >= 0 && nbr <= 255 && state >= 0 && state <= 255);
    // A handler may send; while another send waits, it is refused rather than nested.
    FUZZ_CHECK(AnyOf(vx.FunctionGet(1, 1), {comm::live::Ok, comm::live::NoAck, comm::live::Busy}));
  };
  vx.ErrMsg = [&](int16_t err, const std::string& msg) { FUZZ_CHECK(err >= 0 && err <= 255 && !msg.empty()); };
  FUZZ_CHECK(vx.InitComm(1, 19200) == comm::live::Ok);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    for (char c : bytes) vx.CharRcv(uint8_t(c));
  } else {
    bool answered = false;
    line.Peer().onBytes = [&](std::string_view) {
      if (!answered) line.Peer().Send(bytes);
      answered = true;
    };
    FUZZ_CHECK(AnyOf(vx.FunctionGet(2, 3), {comm::live::Ok, comm::live::NoAck}));
  }
  line.Peer().onBytes = nullptr;
  // What was half received does not stop the next command.
  FUZZ_CHECK(AnyOf(vx.FunctionSet(1, 0, 5, 255), {comm::live::Ok, comm::live::NoAck}));
  FUZZ_CHECK(vx.EndComm() == comm::live::Ok);
  return 0;
}

// A report, an acknowledgement, a frame with a wrong checksum and an unknown command.
std::vector<std::string> FuzzSeeds() {
  auto frame = [](std::initializer_list<int> body) {
    std::string f = "\x02";
    f += char(body.size() + 2);
    for (int b : body) f += char(b);
    unsigned sum = 0;
    for (char c : f) sum += uint8_t(c);
    return f + char(sum & 0xFF);
  };
  const std::string report = frame({8, 2, 3, 128}), unknown = frame({9, 1});
  return {std::string("\0", 1) + report + "\r" + unknown, "\x01\r" + report,
          std::string("\0", 1) + report.substr(0, 5) + "\x7f", "\x01" + report + report + "\n"};
}

// Receiving one table in packets: whatever the unit sends after the table's selection, the
// receive ends with one of its results and never writes beyond the block.
//
// Input: the table number (modulo 23), then every byte the unit sends once it sees the first
// selection byte (its echo first).
#include <algorithm>
#include <memory>

#include "FuzzSupport.h"
#include "centraltables/TableBlock.h"
#include "link/Link.h"
#include "link/TableTransfer.h"
#include "peers/MemoryLine.h"
#include "platform/EventLoop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  platform::VirtualEventLoop loop;
  peers::MemoryLine line(loop);
  comm::Link link(fuzz::FreshEnv(), loop, line.Port());
  line.Port().SetPortNumber(1);
  line.Port().Open();
  line.Port().SetSettings("19200,n,8,1");
  // Kept for the whole run: 1.5 MB made anew each time would cost more than the receive.
  static const std::unique_ptr<centraltables::TableBlocks> blocks = [] {
    auto b = std::make_unique<centraltables::TableBlocks>();
    centraltables::ClearTableBlocks(*b, centraltables::kLastTable);
    return b;
  }();
  const int16_t table = int16_t(data[0] % 23);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool answered = false;
  line.Peer().onBytes = [&](std::string_view) {
    if (!answered) line.Peer().Send(bytes);
    answered = true;
  };
  centraltables::TableBlock& block = blocks->Blocks[size_t(table)];
  block.RecvLen = 0;
  const uint16_t r = comm::ReceiveTable(link, *blocks, table, block);
  using namespace comm::result;
  const uint16_t allowed[] = {Ok, CommunicationProblem, TooLong, NoTable, WrongTable, NoAck, Stopped};
  FUZZ_CHECK(std::find(std::begin(allowed), std::end(allowed), r) != std::end(allowed));
  FUZZ_CHECK(block.RecvLen <= centraltables::kBlockSize);
  line.Port().Close();
  return 0;
}

// A table of two packets (one full, one short), an empty table, and a wrong echo.
std::vector<std::string> FuzzSeeds() {
  auto packet = [](const std::string& body) {
    std::string p(1, char(0x30 | body.size()));
    unsigned sum = uint8_t(p[0]);
    for (char c : body) sum += uint8_t(c);
    return p + body + char(sum & 0xFF);
  };
  const std::string full(15, '\x21');
  return {std::string("\x05\x85", 2) + packet(full) + packet("abc"), std::string("\x00\x80", 2) + packet(""),
          std::string("\x07\x86", 2) + packet("x")};
}

/*
 * Builds a test rig that runs the real link code either on an in-memory line driven by a virtual
 * event loop, or on a pseudo-terminal with a termios-backed port driven by a real loop. A link, a
 * scheduler, a simulated unit and a set of table blocks are then wired onto that same loop and
 * byte channel. Helpers open the port, fill and send tables, and arrange stops or line loss at
 * chosen moments. stopAt_ records the length of the sent trace when the stop flag is set, and
 * SentAfterStop slices the trace from that point.
 */
#include "LinkRig.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "link/Transfer.h"

namespace linktest {

Rig::Rig(LineKind k) : kind(k) {
  if (kind == LineKind::Memory) {
    loop = std::make_unique<platform::VirtualEventLoop>();
    memory = std::make_unique<peers::MemoryLine>(*loop);
    port = &memory->Port();
    peer = &memory->Peer();
  } else {
    loop = std::make_unique<platform::RealEventLoop>();
    pty = std::make_unique<peers::PtyLine>(*loop);
    std::string path = pty->SlavePath();
    // The resolver maps port number 1 to the pseudo-terminal's slave path and every other number
    // to an empty string, so only OpenPort's number reaches the line.
    posix = std::make_unique<peers::PtyCarrierPort>(*loop, [path](int n) { return n == 1 ? path : ""; });
    port = posix.get();
    peer = pty.get();
  }
  env.ui = &ui;
  link = std::make_unique<comm::Link>(env, *loop, *port);
  link->view = &view;
  // Only bytes traced as sent are kept, so sent holds the program's output alone.
  link->trace = [this](comm::TraceDir d, std::string_view bytes) {
    if (d == comm::TraceDir::Sent) sent.append(bytes);
  };
  later = std::make_unique<peers::Scheduler>(*loop);
  unit = std::make_unique<peers::SimulatedUnit>(*loop, *peer);
  blocks = std::make_unique<centraltables::TableBlocks>();
  // With 23 entries, table indices 0 through 22 are valid for Fill.
  blocks->Blocks.resize(23);
  blocks->BlockCount = 22;
  start = loop->Now();
}

// This runs before any member is destroyed, so the port closes while its loop and line still
// exist.
Rig::~Rig() { port->Close(); }

void Rig::OpenPort() {
  port->SetPortNumber(1);
  port->Open();
  port->SetSettings("19200,n,8,1");
}

void Rig::SetCarrier(bool on) {
  if (memory) memory->SetCarrier(on);
  else posix->carrier = on;
}

centraltables::TableBlock& Rig::Fill(int t, const std::string& data) {
  centraltables::TableBlock& b = blocks->Blocks[size_t(t)];
  // SendBuf must hold at least data.size() bytes, and SendLen takes the size as a uint16_t.
  std::copy(data.begin(), data.end(), b.SendBuf.begin());
  b.SendLen = uint16_t(data.size());
  return b;
}

uint16_t Rig::SendTable(int t, const std::string& data, comm::SendMode mode) {
  centraltables::TableBlock& b = Fill(t, data);
  // The byte totals are reset on each call, so they cover only this one table.
  blocks->TotalBytes = double(data.size());
  blocks->SentBytes = 0;
  return comm::SendTable(*link, *blocks, int16_t(t), b, mode);
}

void Rig::StopAfter(long ms) {
  later->After(ms, [this] {
    link->StopComm = true;
    stopAt_ = long(sent.size());
  });
}

void Rig::StopAt(peers::Step step) {
  unit->onStep = [this, step](peers::Step s) {
    // The flag is set from a posted task rather than inside the unit's step callback; once stopAt_
    // is set, later steps are ignored.
    if (s != step || stopAt_ >= 0) return;
    loop->Post([this] {
      link->StopComm = true;
      stopAt_ = long(sent.size());
    });
  };
}

void Rig::VanishAt(peers::Step step, int times) {
  // The mutable counter counts each arrival at step; with times=2 the line vanishes on the second
  // arrival and never again, since the counter then passes times. This relies on pty, so it works
  // only on the Pty kind.
  unit->onStep = [this, step, times, reached = 0](peers::Step s) mutable {
    if (s == step && ++reached == times) loop->Post([this] { pty->Vanish(); });
  };
}

std::string Rig::EndFailed(uint16_t result) {
  const size_t before = ui.boxes.size();
  ui.Expect("");
  comm::EndFailedTransfer(*link, result);
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.size(), before + 1);
  // If no box was shown, this returns an empty string after the count check has already failed.
  return ui.boxes.size() > before ? ui.boxes.back().text : std::string();
}

long Rig::ElapsedMs() const {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(loop->Now() - start).count());
}

// Bytes wrap modulo 256: n=3 with first=254 gives FE FF 00.
std::string Pattern(size_t n, uint8_t first) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char(uint8_t(first + i));
  return s;
}

// For "AB" this gives "41 42". buf fits two digits, a space and the terminator; the last space is
// removed, and empty input gives an empty string.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", unsigned(uint8_t(c)));
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace linktest

#pragma once
// The real link code against the simulated unit: on an in-memory line with the virtual clock
// (time-outs run in milliseconds), or through the termios port over a pseudo-terminal on the
// real clock.
#include <memory>
#include <string>
#include <vector>

#include "centraltables/TableBlock.h"
#include "link/ConnectCentral.h"
#include "link/Link.h"
#include "link/TableTransfer.h"
#include "peers/MemoryLine.h"
#include "peers/PtyLine.h"
#include "peers/Scheduler.h"
#include "peers/SimulatedUnit.h"
#include "platform/PosixSerialPort.h"
#include "support/ScriptedUi.h"

namespace linktest {

enum class LineKind { Memory, Pty };

// The log-in constants the program logs in with: the simulated unit's own.
inline const comm::LoginConstants kLogin = comm::PlaceholderLoginConstants();

struct RecordingView : comm::LinkView {
  void SetBar(int v) override { bars.push_back(v); }
  void SetLabel(const std::string& t) override { labels.push_back(t); }
  void NormalPointer() override { ++normalPointer; }
  std::vector<int> bars;
  std::vector<std::string> labels;
  int normalPointer = 0;
};

struct Rig {
  explicit Rig(LineKind kind = LineKind::Memory);
  ~Rig();

  // Opens the port as ConnectCentral would, without logging in.
  void OpenPort();
  // The carrier-detect line the program's port reads, as a modem at the far end sets it.
  void SetCarrier(bool on);
  // Fills block `t` with `data` as its SendBuf.
  centraltables::TableBlock& Fill(int t, const std::string& data);
  uint16_t SendTable(int t, const std::string& data, comm::SendMode mode = comm::SendMode::Table);
  // Sets the stop flag `ms` after now, from inside whatever wait runs then.
  void StopAfter(long ms);
  // Sets the stop flag when the unit reaches `step` (before it answers).
  void StopAt(peers::Step step);
  // The pseudo-terminal goes, as an adapter pulled out, when the unit reaches `step` the `times`th
  // time (before it answers).
  void VanishAt(peers::Step step, int times = 1);
  // Ends the failed command `result` as the transfer dialog does: the text of the one box it shows.
  std::string EndFailed(uint16_t result);
  // Bytes the program sent after the stop.
  std::string SentAfterStop() const { return stopAt_ < 0 ? std::string() : sent.substr(size_t(stopAt_)); }
  platform::VirtualEventLoop& Virtual() { return static_cast<platform::VirtualEventLoop&>(*loop); }
  long ElapsedMs() const;

  LineKind kind;
  std::unique_ptr<platform::EventLoop> loop;
  std::unique_ptr<peers::MemoryLine> memory;
  std::unique_ptr<peers::PtyLine> pty;
  std::unique_ptr<peers::PtyCarrierPort> posix;
  platform::SerialPort* port = nullptr;
  peers::ByteChannel* peer = nullptr;
  testsupport::ScriptedUi ui;
  model::Env env;
  RecordingView view;
  std::unique_ptr<comm::Link> link;
  std::unique_ptr<peers::Scheduler> later;
  std::unique_ptr<peers::SimulatedUnit> unit;
  std::unique_ptr<centraltables::TableBlocks> blocks;
  std::string sent;  // the link's trace of what it sent
  platform::TimePoint start;

 private:
  long stopAt_ = -1;
};

// Data bytes 1, 2, 3, ... (wrapping), so a shifted or lost byte shows.
std::string Pattern(size_t n, uint8_t first = 1);
std::string Hex(const std::string& bytes);

}  // namespace linktest

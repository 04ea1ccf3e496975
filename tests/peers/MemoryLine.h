#pragma once
// An in-memory serial line on one event loop: the program's end is a SerialPort, the peer's end
// a ByteChannel. Bytes cross on the next pass of events. It adds what a pseudo-terminal lacks:
// carrier detect, an output buffer that can be held stuck, and injected faults.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "peers/ByteChannel.h"
#include "platform/EventLoop.h"
#include "platform/SerialPort.h"

namespace peers {

class MemoryLine {
 public:
  explicit MemoryLine(platform::EventLoop& loop);
  MemoryLine(const MemoryLine&) = delete;
  MemoryLine& operator=(const MemoryLine&) = delete;

  platform::SerialPort& Port() { return port_; }
  ByteChannel& Peer() { return peer_; }

  void SetCarrier(bool on) { carrier_ = on; }
  bool Carrier() const { return carrier_; }
  // While stuck, written bytes stay in the output buffer.
  void StickOutput(bool stuck);
  // The next Open fails with this error.
  void FailOpen(platform::PortError e) { openError_ = e; }
  // After `operations` more port operations, every operation fails until the port is closed.
  void FailAfter(int operations) { failIn_ = operations; }
  // Each byte the peer sends is lost or gets one bit flipped with probability `p` (the two
  // equally likely), drawn from `seed`.
  void SetLineFaults(double p, uint32_t seed);
  // Bytes lost and flipped so far.
  int LineFaults() const { return lineFaults_; }

  // The port closed asked to hang up on close: DTR dropped, for the modem at the far end.
  std::function<void()> onDtrDrop;

  // Every byte the program wrote, delivered or not, in order.
  const std::string& Written() const { return written_; }
  int Opens() const { return opens_; }

 private:
  class PeerEnd : public ByteChannel {
   public:
    explicit PeerEnd(MemoryLine& line) : line_(line) {}
    void Send(std::string_view bytes) override;
    using ByteChannel::Deliver;

   private:
    MemoryLine& line_;
  };
  class ProgramPort : public platform::SerialPort {
   public:
    explicit ProgramPort(MemoryLine& line) : line_(line) {}
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    std::optional<uint8_t> ReadByte() override;
    void Write(std::string_view bytes) override;
    size_t InCount() override;
    size_t OutCount() override;
    void ClearInput() override;
    void ClearOutput() override;
    bool CarrierDetect() override;
    std::string DeviceName() const override { return "memory line"; }

   protected:
    void ApplySettings() override {}

   private:
    friend class MemoryLine;
    void Operation();
    MemoryLine& line_;
    bool open_ = false;
    bool faulted_ = false;
    std::deque<uint8_t> in_;
    std::string out_;
  };

  void DeliverOutput();

  platform::EventLoop& loop_;
  ProgramPort port_;
  PeerEnd peer_;
  bool carrier_ = false;
  bool stuck_ = false;
  std::optional<platform::PortError> openError_;
  int failIn_ = -1;
  double faultRate_ = 0;
  std::mt19937 faultDraw_;
  int lineFaults_ = 0;
  std::string written_;
  int opens_ = 0;
};

}  // namespace peers

#include "link/Vantorix.h"

#include <algorithm>

#include "model/ProgramVersion.h"
#include "platform/SerialPorts.h"

namespace comm {
namespace {

constexpr uint8_t kStx = 0x02;
constexpr uint8_t kReport = 0x08;
constexpr int kAttempts = 2;
constexpr int32_t kAckWaitMs = 20;
constexpr int32_t kAttemptPauseMs = 20;

const char kCommunicationProblem[] = "Communication problem";
const char kInvalidCommand[] = "Invalid Command";

// A timer with interval 0 never ticks, and a wait must always end.
long Interval(int32_t ms) { return std::clamp<long>(ms, 1, 65535); }

}  // namespace

Vantorix::Vantorix(platform::EventLoop& loop, platform::SerialPort& port, model::Program program)
    : loop_(loop), port_(port), program_(program), qzbTimer_(loop, false), comTimer_(loop) {
  qzbTimer_.SetInterval(kQzbIntervalMs);
  qzbTimer_.OnTick = [this] { OnQzbTick(); };
  port_.OnReceive = [this] { OnPortReceive(); };
}

Vantorix::~Vantorix() {
  EndComm();
  port_.OnReceive = nullptr;
}

std::string Vantorix::GetVersion() const {
  const model::ProgramVersion& v = model::kProgramVersion;
  std::string exe = program_ == model::Program::Clock ? "HoraLine275" : "Tramelo275";
  return exe + " version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

int16_t Vantorix::InitComm(int16_t port, int32_t baudrate) {
  qzbTimer_.Stop();
  port_.Close();
  openError_.reset();
  lostSaid_ = false;
  if (port < 1 || port > platform::kComPortCount) return live::BadPort;
  try {
    port_.SetPortNumber(port);
    port_.SetSettings(std::to_string(baudrate) + ",n,8,1");
  } catch (const platform::SerialPortError& e) {
    openError_ = e;
    return live::BadSpeed;  // the port is closed, so only the settings text can be refused
  }
  try {
    port_.Open();
  } catch (const platform::SerialPortError& e) {
    openError_ = e;
    // The termios port tries the speed as it opens, and closes again when it is refused.
    return e.code() == platform::PortError::BadSettings ? live::BadSpeed : live::PortFailed;
  }
  if (!port_.IsOpen()) return live::PortFailed;
  qzbTimer_.SetEnabled(true);
  return live::Ok;
}

int16_t Vantorix::EndComm() {
  qzbTimer_.Stop();
  port_.Close();
  return live::Ok;
}

int16_t Vantorix::FunctionLog(int16_t fnc, int16_t state) {
  cmdBuf_ = {0, 0x03, fnc, state, 0, 0};
  return SendFrame(3);
}

int16_t Vantorix::FunctionSetOld(int16_t fnc, int16_t outp, int16_t state) {
  if (outp < 0 || outp > 255) return live::BadOutp;
  if (state < 0 || state > 255) return live::BadState;
  cmdBuf_ = {0, 0x01, fnc, outp, state, 0};
  return SendFrame(4);
}

int16_t Vantorix::FunctionSet(int16_t fnc, int16_t opt, int16_t outp, int16_t state) {
  if (outp < 0 || outp > 255) return live::BadOutp;
  if (state < 0 || state > 255) return live::BadState;
  cmdBuf_ = {0, 0x01, fnc, outp, state, opt};
  return SendFrame(5);
}

int16_t Vantorix::FunctionGet(int16_t fnc, int16_t outp) {
  cmdBuf_ = {0, 0x02, fnc, outp, 0, 0};
  return SendFrame(3);
}

int16_t Vantorix::SendFrame(int count) {
  // A send started from a handler while another one waits would take that one's acknowledgement.
  if (sending_) return live::Busy;
  sending_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{sending_};

  // The command goes out whole or not at all: half a frame would garble the unit's next one.
  std::string frame;
  const int len = count + 2;
  frame += char(kStx);
  frame += char(len);
  unsigned chk = kStx + unsigned(len);
  for (int i = 1; i <= count; ++i) {
    if (cmdBuf_[size_t(i)] < 0 || cmdBuf_[size_t(i)] > 255) return live::PortFailed;
    frame += char(cmdBuf_[size_t(i)]);
    chk += unsigned(cmdBuf_[size_t(i)]);
  }
  frame += char(chk & 0xFF);

  try {
    while (port_.IsOpen()) {
      auto b = port_.ReadByte();
      if (!b) break;
      lastChar_ = *b;
      CharRcv(*b);
      loop_.DoEvents();
    }
    ackSeen_ = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      for (char c : frame) port_.WriteByte(uint8_t(c));
      qzbTimer_.Stop();
      loop_.DoEvents();
      qzbTimer_.Start(kQzbIntervalMs);
      WaitForOutputDrained();
      WaitAck(kAckWaitMs);
      if (ackSeen_) break;
      Wait(kAttemptPauseMs);
    }
  } catch (const platform::SerialPortError&) {
    return live::PortFailed;
  }
  return ackSeen_ ? live::Ok : live::NoAck;
}

void Vantorix::WaitForOutputDrained() {
  // Draining raises no event, so look again after about the time the queued bytes take on the
  // wire (10 bits a byte); the send time-out ends the wait on a stuck line.
  for (;;) {
    size_t queued = port_.OutCount();
    if (queued == 0 || qzbTimer_.Fired()) return;
    loop_.DoEvents();
    queued = port_.OutCount();
    if (queued == 0 || qzbTimer_.Fired()) return;
    long baud = std::max(port_.Line().baud, 1L);
    long ms = std::clamp(long(queued) * 10 * 1000 / baud, 1L, 50L);
    loop_.WaitForEvents(loop_.Now() + platform::Millis(ms));
  }
}

bool Vantorix::WaitOn(int32_t waitTime, bool endOnAck) {
  comTimer_.Stop();
  comTimer_.Start(Interval(waitTime));
  for (;;) {
    loop_.DoEvents();
    if (port_.IsOpen()) FeedWaiting();
    if (comTimer_.Fired() || (endOnAck && ackSeen_)) break;
    loop_.WaitForEvents(platform::TimePoint::max());
  }
  comTimer_.Stop();
  return ackSeen_;
}

int16_t Vantorix::WaitAck(int32_t waitTime) {
  WaitOn(waitTime, true);
  return live::Ok;
}

int16_t Vantorix::Wait(int32_t waitTime) {
  WaitOn(waitTime, false);
  return live::Ok;
}

void Vantorix::FeedWaiting() {
  for (;;) {
    auto b = port_.ReadByte();
    if (!b) return;
    lastChar_ = *b;
    CharRcv(*b);
    if (!port_.IsOpen()) return;  // a handler closed the link
  }
}

void Vantorix::OnPortReceive() {
  try {
    if (port_.IsOpen()) FeedWaiting();
  } catch (const platform::SerialPortError&) {
    LostWhileIdle();
  }
}

void Vantorix::OnQzbTick() {
  try {
    if (port_.IsOpen() && port_.InCount() > 0) FeedWaiting();
    else frameActive_ = false;  // nothing more came for a second: the next STX starts afresh
  } catch (const platform::SerialPortError&) {
    frameActive_ = false;
    LostWhileIdle();
  }
}

// A send finds a failed port itself and says so in its result; between sends the host is told.
void Vantorix::LostWhileIdle() {
  if (sending_ || lostSaid_ || !port_.IsOpen()) return;
  lostSaid_ = true;
  if (PortLost) PortLost();
}

void Vantorix::CharRcv(uint8_t ch) {
  if (!frameActive_) {
    if (ch == kStx) {
      frameActive_ = true;
      frameCount_ = 1;
      frameBuf_[1] = kStx;
    } else if (ch == 10 || ch == 13) {
      ackSeen_ = true;
    }
    return;
  }
  frameBuf_[size_t(++frameCount_)] = ch;
  if (frameCount_ < 3 || frameCount_ <= frameBuf_[2]) return;

  // The receiver is idle again before a handler runs: a handler that sends reads the bytes
  // that follow this frame, and they must start a frame of their own.
  const int count = frameCount_;
  const std::array<uint8_t, 258> f = frameBuf_;
  frameActive_ = false;
  frameCount_ = 0;

  unsigned sum = 0;
  for (int i = 1; i < count; ++i) sum += f[size_t(i)];
  if ((sum & 0xFF) != f[size_t(count)]) {
    if (ErrMsg) ErrMsg(255, kCommunicationProblem);
  } else if (f[3] == kReport) {
    // LEN 6 at least holds the three values; a shorter report would be read from its checksum.
    if (f[2] < 6) {
      if (ErrMsg) ErrMsg(255, kCommunicationProblem);
    } else if (Report) {
      Report(f[4], f[5], f[6]);
    }
  } else if (ErrMsg) {
    ErrMsg(f[3], kInvalidCommand);
  }
}

}  // namespace comm

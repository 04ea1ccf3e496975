#include "peers/SimulatedModem.h"

namespace peers {

SimulatedModem::SimulatedModem(platform::EventLoop& loop, MemoryLine& line)
    : line_(line), later_(loop), remote_(*this) {
  line_.Peer().onBytes = [this](std::string_view bytes) { OnBytes(bytes); };
}

void SimulatedModem::RemoteEnd::Send(std::string_view bytes) {
  if (m_.mode_ == Mode::Data && m_.line_.Carrier()) m_.line_.Peer().Send(bytes);
}

void SimulatedModem::OnBytes(std::string_view bytes) {
  transcript.append(bytes);
  for (char c : bytes) {
    switch (mode_) {
      case Mode::Command:
        // A command ends at CR; the LF before it is noise to the modem.
        if (c == '\r') {
          if (!buffer_.empty()) OnCommand(buffer_);
          buffer_.clear();
        } else if (c != '\n') {
          buffer_ += c;
        }
        break;
      case Mode::Dialling: break;  // a key press would abort the dial; the program sends none
      case Mode::AwaitPassword:
        if (c != '\r') {
          buffer_ += c;
          break;
        }
        {
          bool right = buffer_ == password;
          buffer_.clear();
          later_.After(hangUpMs, [this] {
            line_.SetCarrier(false);
            mode_ = Mode::Command;
          });
          if (right) {
            later_.After(callBackMs, [this] {
              ++callBacks;
              line_.SetCarrier(true);
              mode_ = Mode::Data;
              line_.Peer().Send("\r\nCONNECT\r\n");
            });
          }
        }
        break;
      case Mode::Data: remote_.Deliver(std::string_view(&c, 1)); break;
    }
  }
}

void SimulatedModem::OnCommand(const std::string& command) {
  commands.push_back(command);
  if (command.rfind("ATDT", 0) != 0) {
    line_.Peer().Send("\r\nOK\r\n");
    return;
  }
  ++dials;
  mode_ = Mode::Dialling;
  if (!answers) return;
  later_.After(connectMs, [this] {
    line_.SetCarrier(true);
    mode_ = password.empty() ? Mode::Data : Mode::AwaitPassword;
    line_.Peer().Send("\r\nCONNECT\r\n");
  });
}

}  // namespace peers

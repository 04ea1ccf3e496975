/*
 * Parses and formats line settings text such as "9600,n,8,1", and keeps a SerialPort's settings
 * and hang-up flag. When the port is open, each change is pushed to the device through the
 * subclass's ApplySettings, and the member is restored if that throws, so the stored values keep
 * matching what the device was last given.
 */
#include "platform/SerialPort.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool ToLong(std::string_view s, long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end-pointer check rejects trailing text: "8x" parses 8 but fails here.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  for (;;) {
    size_t comma = text.find(',', pos);
    // With no comma left, npos takes the rest of the text; "9600,n,8,1," yields five parts, the
    // last one empty, and is rejected below.
    parts.push_back(Trim(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos)));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  if (parts.size() != 4 || parts[1].size() != 1) return std::nullopt;
  LineSettings s;
  long bits = 0, stop = 0;
  if (!ToLong(parts[0], s.baud) || !ToLong(parts[2], bits) || !ToLong(parts[3], stop)) return std::nullopt;
  // tolower needs an unsigned char value; a longer parity such as "no" was already refused by the
  // size check.
  s.parity = char(std::tolower(static_cast<unsigned char>(parts[1][0])));
  if (s.baud <= 0 || bits < 5 || bits > 8 || (stop != 1 && stop != 2)) return std::nullopt;
  if (s.parity != 'n' && s.parity != 'e' && s.parity != 'o') return std::nullopt;
  s.dataBits = int(bits);
  s.stopBits = int(stop);
  return s;
}

std::string FormatLineSettings(const LineSettings& s) {
  return std::to_string(s.baud) + "," + s.parity + "," + std::to_string(s.dataBits) + "," + std::to_string(s.stopBits);
}

void SerialPort::SetPortNumber(int n) {
  if (IsOpen()) throw SerialPortError(PortError::Io, "the port number cannot change while the port is open");
  portNumber_ = n;
}

void SerialPort::SetSettings(std::string_view text) {
  auto parsed = ParseLineSettings(text);
  if (!parsed) throw SerialPortError(PortError::BadSettings, "malformed line settings \"" + std::string(text) + "\"");
  // ApplySettings reads settings_, so the new value goes in first and the old one is kept to
  // restore on a throw.
  LineSettings old = settings_;
  settings_ = *parsed;
  if (!IsOpen()) return;
  try {
    ApplySettings();
  } catch (...) {
    settings_ = old;
    throw;
  }
}

void SerialPort::SetHangUpOnClose(bool on) {
  const bool old = std::exchange(hangUpOnClose_, on);
  // An unchanged flag on an open port skips the device call.
  if (!IsOpen() || old == on) return;
  try {
    ApplySettings();
  } catch (...) {
    hangUpOnClose_ = old;
    throw;
  }
}

void SerialPort::RequireOpen() const {
  if (!IsOpen()) throw SerialPortError(PortError::NotOpen, "the port is not open");
}

}  // namespace platform

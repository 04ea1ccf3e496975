#include "platform/IniFile.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/FileBasics.h"

namespace platform {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string ValueOf(const std::string& raw) {
  std::string_view v = Trim(std::string_view(raw).substr(raw.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// A value that reading would change (blanks or tabs at either end, or one pair of quotes around
// it) is written inside quotes, which reading takes off again.
std::string Stored(std::string_view value) {
  const bool edges = !value.empty() &&
                     (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t');
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return edges || quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Whether `text` can be a settings file: no NUL byte, and each line that holds more than blanks
// a section's header, a comment, a key with its value, or a line that follows a key (the rest of
// a value a line break once broke). Anything else (a project file, a picture) is no settings
// file, however it got the name.
bool IsSettingsText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  bool afterKey = false;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    std::string_view t = Trim(line.substr(0, line.size() - (!line.empty() && line.back() == '\r')));
    if (t.empty()) continue;
    const bool other = t.front() != '[' && t.front() != ';' && t.front() != '#' && t.find('=') == t.npos;
    if (other && !afterKey) return false;
    afterKey = other || (t.front() != '[' && t.front() != ';' && t.front() != '#');
  }
  return true;
}

// A value the file can hold on its own line.
bool Storable(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos; }

thread_local std::function<void()> whileMerged;

// The lock of the settings in this user's cache, where the settings' folder cannot be locked:
// "tramelo/<name>-<fingerprint of the whole path>.lock".
std::string SettingsLockInCache(const std::string& path) {
  std::error_code ec;
  const std::string whole = std::filesystem::absolute(path, ec).lexically_normal().string();
  char mark[32];
  std::snprintf(mark, sizeof mark, "-%016llx.lock", static_cast<unsigned long long>(Fingerprint(ec ? path : whole)));
  const std::string dir = CacheDirectory() + "/tramelo";
  return Join(dir, std::string(FitName(dir, Split(path).base, std::strlen(mark))) + mark);
}

// The exclusive lock of the settings, held from the read to the rename: the flock of their folder
// (SettingsLockPath), which every writer of the file takes whatever its user and environment.
// Only where that folder cannot be opened does the lock stand in the user's cache, which only the
// writers of that cache see. A lock is held only while it still bears its name: one removed or
// replaced while it was waited for (the cache emptied) is taken anew. Another program holding it
// longer than kSettingsLockWait (a hung one) gets no longer wait.
class SettingsLock {
 public:
  explicit SettingsLock(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + kSettingsLockWait;
    for (const bool inCache : {false, true}) {
      const std::string name = inCache ? SettingsLockInCache(path) : SettingsLockPath(path);
      if (inCache && MakeOwnFolders(Split(name).dir) != 0) return;
      for (;;) {
        fd_ = inCache ? open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)
                      : open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) break;
        name_ = name;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until -
                                                                                std::chrono::steady_clock::now());
        const int err = LockWithin(fd_, std::max(left, std::chrono::milliseconds(0)));
        if (err == 0 && SameFile(fd_, name_)) return;
        close(std::exchange(fd_, -1));
        if (err != 0 && err != EWOULDBLOCK) break;  // a folder whose file system keeps no flock
        if (err == EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
          heldElsewhere_ = true;
          return;
        }
      }
    }
  }
  ~SettingsLock() {
    if (fd_ >= 0) close(fd_);
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;
  // Another program held it all the wait long.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // It was taken, and no longer bears its name: removed or replaced while held (the cache
  // emptied), it kept out none of the writers that came since.
  bool Lost() const { return fd_ >= 0 && !SameFile(fd_, name_); }
  const std::string& Name() const { return name_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  std::string name_;
};

}  // namespace

bool IniFile::Load() {
  lines_.clear();
  problem_.reset();
  notText_ = false;
  ReadResult read = ReadFileUpTo(path_, kMaxSettingsSize);
  if (!read.data) {
    if (!read.missing) problem_ = std::move(read);
    return false;
  }
  if (!IsSettingsText(*read.data)) {
    notText_ = true;
    problem_ = ReadResult{};
    return false;
  }
  Parse(*read.data);
  return true;
}

bool IniFile::Save() const { return !problem_ && WriteFileAtomic(path_, Text()).ok; }

namespace faults {
void WhileSettingsAreMerged(std::function<void()> f) { whileMerged = std::move(f); }
}  // namespace faults

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string raw(text.substr(pos, end - pos));
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    pos = end + 1;
    Line line{raw, section, {}, false};
    std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
      size_t close = t.find(']');
      section = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      line.section = section;
      line.header = true;
    } else if (!t.empty() && t.front() != ';' && raw.find('=') != std::string::npos) {
      line.key = std::string(Trim(std::string_view(raw).substr(0, raw.find('='))));
    }
    lines_.push_back(std::move(line));
  }
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.raw;
    out += "\r\n";
  }
  return out;
}

int IniFile::FindKeyLine(std::string_view section, std::string_view key) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (!l.header && !l.key.empty() && SameName(l.section, section) && SameName(l.key, key)) return int(i);
  }
  return -1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  int i = FindKeyLine(section, key);
  if (i < 0) return std::nullopt;
  return ValueOf(lines_[i].raw);
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view def,
                               size_t size) const {
  std::string v = Find(section, key).value_or(std::string(Trim(def)));
  if (size == 0) return {};
  if (v.size() > size - 1) v.resize(size - 1);
  return v;
}

bool IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  if (!Storable(value) || !Storable(key)) return false;
  std::string raw = std::string(key) + "=" + Stored(value);
  int i = FindKeyLine(section, key);
  if (i >= 0) {
    lines_[i].raw = std::string(lines_[i].key) + "=" + Stored(value);
    return true;
  }
  // Append after the last line of the section, or start the section at the end.
  int last = -1;
  for (size_t k = 0; k < lines_.size(); ++k) {
    if (SameName(lines_[k].section, section) && (lines_[k].header || !Trim(lines_[k].raw).empty())) last = int(k);
  }
  Line line{raw, std::string(section), std::string(key), false};
  if (last < 0) {
    if (!lines_.empty() && !Trim(lines_.back().raw).empty()) lines_.push_back({"", lines_.back().section, {}, false});
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}, true});
    lines_.push_back(std::move(line));
  } else {
    line.section = lines_[last].section;
    lines_.insert(lines_.begin() + last + 1, std::move(line));
  }
  return true;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (const Line& l : lines_)
    if (!l.header && !l.key.empty() && SameName(l.section, section)) keys.push_back(l.key);
  return keys;
}

std::string SettingsLockPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(Split(LinkTarget(path)).dir);
  const std::filesystem::path real = std::filesystem::canonical(dir, ec);
  return ec ? dir.string() : real.string();
}

bool WriteChangedKeys(const std::string& path, const std::vector<SettingsKey>& keys, HeldKeys& held, std::string* error,
                      std::string* heldLock) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // A lock lost while the file was merged (its lock file removed) let another writer in: the
  // file is read and merged again under the lock taken anew, a few times at most.
  for (int round = 0;; ++round) {
    const SettingsLock lock(path);
    if (lock.HeldElsewhere()) {
      if (error) *error = lock.Name() + ": " + std::strerror(EWOULDBLOCK);
      if (heldLock) *heldLock = lock.Name();
      return false;
    }
    IniFile ini(path);
    ini.Load();
    if (std::function<void()> f = std::exchange(whileMerged, nullptr)) f();
    if (ini.Problem()) return false;
    bool changed = false;
    std::vector<SettingsKey> written;
    for (const SettingsKey& k : keys) {
      // A key the file lacks holds nobody's change.
      if (!held.Changed(k) && ini.Find(k.section, k.key)) {
        written.push_back(k);
        continue;
      }
      // One that cannot be stored stays as the file has it, and is tried again at the next write.
      if (!ini.SetString(k.section, k.key, k.value)) continue;
      written.push_back(k);
      changed = true;
    }
    if (lock.Lost() && round < 4) continue;
    if (changed) {
      const WriteResult w = WriteFileAtomic(path, ini.Text());
      if (!w.ok) {
        if (error)
          *error = ec && !std::filesystem::is_directory(std::filesystem::path(path).parent_path())
                       ? std::filesystem::path(path).parent_path().string() + ": " + ec.message()
                       : w.error;
        return false;
      }
    }
    held.Hold(written);
    return true;
  }
}

}  // namespace platform

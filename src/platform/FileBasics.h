#pragma once
// What the file services share: paths taken apart, the names of the programs' own files beside
// a user's file (a temporary of a save, the lock of an open file), whole writes, fingerprints.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct PathParts {
  std::string dir;   // "." for a bare name
  std::string base;  // the last part
};
PathParts Split(const std::string& path);
std::string Join(const std::string& dir, const std::string& name);

// "." + `base` + `mark`, with room left for `extra` more bytes within the folder's limit of a
// name: `base` is cut where it would not fit, before a letter of several bytes rather than
// inside it.
std::string SideName(const std::string& dir, std::string_view base, std::string_view mark, size_t extra = 0);
// As much of `base` as leaves `around` more bytes within the folder's limit of a name, cut before
// a letter of several bytes rather than inside it.
std::string_view FitName(const std::string& dir, std::string_view base, size_t around);

// The folder and those above it that are missing, made for this user only (mode 0700): 0 or the
// error (ENOTDIR where a file stands in its place).
int MakeOwnFolders(const std::string& dir);
// Whether `dir` is a folder of this user's own that no one else may enter (mode 0700): a folder
// whose files only this user can have put there.
bool IsOwnPrivateFolder(const std::string& dir);

// An open file, closed on every way out, memory that runs out (std::bad_alloc) among them; the
// flock it holds goes with it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Closed now: 0, or close's error (a write that did not reach the disk); nothing when closed.
  int Close();
  // Given up: the caller closes it.
  int Release() { return std::exchange(fd, -1); }
  int fd;
};

// Whether the open file `fd` is still the one `path` names (not removed or replaced meanwhile).
bool SameFile(int fd, const std::string& path);

// Writes `data` (all of it, or the first `*failAt` bytes and then fails with ENOSPC, as a full
// disk would): 0 or the error.
int WriteAll(int fd, std::string_view data, const std::optional<size_t>& failAt = std::nullopt);
// `data` from the start of the open file, which then ends with it and is flushed: 0 or the error.
int OverwriteFile(int fd, std::string_view data, const std::optional<size_t>& failAt = std::nullopt);

// An exclusive flock of the open file, waited for up to `wait` in sleeps of a few milliseconds: 0,
// EWOULDBLOCK where another held it all that while, or the system's error (a file system that
// keeps no flock).
int LockWithin(int fd, std::chrono::milliseconds wait);

// Flushes a folder, so that a file's entry in it reaches the disk too. Only an I/O error counts:
// some file systems cannot sync a folder at all.
int SyncFolder(const std::string& dir);

// A 64-bit fingerprint of bytes (FNV-1a, eight bytes at a step): tells names and contents apart
// where they are not kept whole. Every step is one to one, so two contents of one length that
// differ only within one of its runs of eight bytes never share it.
uint64_t Fingerprint(std::string_view bytes);

// The same fingerprint of bytes that come in pieces: Value() after Add() of each piece in turn is
// Fingerprint() of them all at once, however they are cut.
class FingerprintSum {
 public:
  void Add(std::string_view bytes);
  uint64_t Value() const;

 private:
  uint64_t h_ = 14695981039346656037ull;
  uint64_t size_ = 0;
  char carry_[8] = {};  // the bytes of a step that a piece left unfinished
  size_t carried_ = 0;
};

}  // namespace platform

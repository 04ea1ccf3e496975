#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <vector>

#include "platform/FileLock.h"
#include "platform/KeptCopies.h"
#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/LoopDisk.h"
#include "support/ScarceMemory.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path = (dir / "project.vuv").string(); }
  size_t FilesInDir() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  testsupport::TempDir folder;
  fs::path dir{folder.path()};
  std::string path;
  // The copies that saves in place keep go to a state folder of the test's own.
  testsupport::TempDir stateHome;
  testsupport::ScopedEnv state{"XDG_STATE_HOME", stateHome.path()};
};

// Every copy below the copies' folder.
size_t KeptFiles() {
  size_t n = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(KeptCopiesFolder(), ec); !ec && it != fs::end(it); it.increment(ec))
    n += it->is_regular_file();
  return n;
}

TEST_F(AtomicFileTest, WritesAndReplaces) {
  ASSERT_TRUE(WriteFileAtomic(path, "first").ok);
  ASSERT_TRUE(WriteFileAtomic(path, std::string("sec\0nd", 6)).ok);
  EXPECT_EQ(ReadWholeFile(path).value(), std::string("sec\0nd", 6));
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(AtomicFileTest, AFailureHalfWayLeavesThePreviousFileByteIdentical) {
  std::string old(5000, '\x5a');
  old[17] = '\0';
  ASSERT_TRUE(WriteFileAtomic(path, old).ok);
  faults::FailNextWriteAfter(2500);
  WriteResult r = WriteFileAtomic(path, std::string(8000, 'n'));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ReadWholeFile(path).value(), old);
  EXPECT_EQ(FilesInDir(), 1u) << "the temporary file stayed behind";
  // The injection is used up.
  EXPECT_TRUE(WriteFileAtomic(path, "ok").ok);
}

TEST_F(AtomicFileTest, KeepsTheTargetsPermissions) {
  ASSERT_TRUE(WriteFileAtomic(path, "a").ok);
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(path, "b").ok);
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Through a link the file it names is replaced, with its permission bits; the link stays a link.
// A link that leads nowhere yet gets the file it names.
TEST_F(AtomicFileTest, SavingThroughALinkReplacesTheFileItNames) {
  fs::create_directories(dir / "real");
  const std::string real = (dir / "real" / "site.vuv").string();
  ASSERT_TRUE(WriteFileAtomic(real, "old").ok);
  chmod(real.c_str(), 0640);
  fs::create_symlink("real/site.vuv", dir / "first.vuv");
  fs::create_symlink(dir / "first.vuv", path);  // a link to a link
  ASSERT_TRUE(WriteFileAtomic(path, "new").ok);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_TRUE(fs::is_symlink(dir / "first.vuv"));
  EXPECT_EQ(ReadWholeFile(real).value(), "new");
  struct stat st {};
  stat(real.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator())), 1u);

  fs::create_symlink("real/later.vuv", dir / "dangling.vuv");
  ASSERT_TRUE(WriteFileAtomic((dir / "dangling.vuv").string(), "made").ok);
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.vuv"));
  EXPECT_EQ(ReadWholeFile((dir / "real" / "later.vuv").string()).value(), "made");
}

// A folder that takes no new file: a writable target is written in place, whole; without a
// target there is nothing to write into and the reason comes back. A write that fails half-way
// still says so.
TEST_F(AtomicFileTest, AFolderWithoutRoomForATemporaryWritesTheFileInPlace) {
  ASSERT_TRUE(WriteFileAtomic(path, std::string(300, 'o')).ok);
  faults::FailNextTemporary(EACCES);
  ASSERT_TRUE(WriteFileAtomic(path, "shorter").ok);
  EXPECT_EQ(ReadWholeFile(path).value(), "shorter");
  EXPECT_EQ(FilesInDir(), 1u);

  faults::FailNextTemporary(EACCES);
  WriteResult none = WriteFileAtomic((dir / "new.vuv").string(), "x");
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, std::strerror(EACCES));

  faults::FailNextTemporary(ENOSPC);  // no room at all: nothing is overwritten
  EXPECT_FALSE(WriteFileAtomic(path, "other").ok);
  EXPECT_EQ(ReadWholeFile(path).value(), "shorter");

  faults::FailNextTemporary(EPERM);
  faults::FailNextWriteAfter(2);
  EXPECT_FALSE(WriteFileAtomic(path, "in place").ok);
}

// A save killed midway leaves its temporary; the next save of the same file removes it, and
// only it: temporaries of other files, other names and one that a running save holds stay, and
// so does every file of the user's that lacks the programs' mark, whatever it is called.
TEST_F(AtomicFileTest, TheNextSaveRemovesStaleTemporariesOfItsFile) {
  auto make = [&](const std::string& name) {
    std::ofstream((dir / name).string()) << "partial";
    return (dir / name).string();
  };
  make(".project.vuv.tramelo-save-Ab3dE9");
  make(".project.vuv.tramelo-save-zzzzzz");
  make(".other.vuv.tramelo-save-Ab3dE9");
  make(".project.vuv.tramelo-save-abc");
  make(".project.vuv.backup");  // the user's own
  make(".project.vuv.Ab3dE9");
  const std::string running = make(".project.vuv.tramelo-save-RUN123");
  int held = open(running.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomic(path, "saved").ok);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.vuv.tramelo-save-Ab3dE9", ".project.vuv.Ab3dE9",
                                            ".project.vuv.backup", ".project.vuv.tramelo-save-RUN123",
                                            ".project.vuv.tramelo-save-abc", "project.vuv"}));
  close(held);
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);  // released now
}

// Every name the system allows saves, up to its limit of 255 bytes, letters of several bytes
// too: the temporary beside it keeps within that limit. A failed save leaves no temporary.
TEST_F(AtomicFileTest, ANameOfAnyLengthTheSystemAllowsSaves) {
  for (size_t length : {200, 247, 248, 250, 255}) {
    SCOPED_TRACE(length);
    for (const std::string& name : {std::string(length, 'h'), "h" + [&] {
                                      std::string e;
                                      while (e.size() + 2 < length) e += "\xC3\xA9";  // é
                                      return e;
                                    }()}) {
      const std::string p = (dir / name).string();
      ASSERT_TRUE(WriteFileAtomic(p, "first").ok);
      const WriteResult again = WriteFileAtomic(p, "second");
      ASSERT_TRUE(again.ok) << again.error;
      faults::FailNextWriteAfter(2);
      EXPECT_FALSE(WriteFileAtomic(p, "third").ok);
      EXPECT_EQ(ReadWholeFile(p).value(), "second");
      EXPECT_EQ(FilesInDir(), 1u);
      fs::remove(p);
    }
  }
}

// In place, a save that fails leaves the file as it was and says so: one that would make it
// longer finds no room before its first byte is written, one that fails half-way puts the old
// bytes back.
TEST_F(AtomicFileTest, AFailedSaveInPlaceLeavesTheFileAsItWas) {
  struct Case {
    size_t oldSize, newSize, room;
  } cases[] = {{100000, 217000, 131072}, {5000, 300, 100}, {300, 300, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newSize);
    std::string old(c.oldSize, 'o');
    old[7] = '\0';
    ASSERT_TRUE(WriteFileAtomic(path, old).ok);
    faults::FailNextTemporary(EACCES);
    faults::FailNextWriteAfter(c.room);
    const WriteResult r = WriteFileAtomic(path, std::string(c.newSize, 'n'));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, std::strerror(ENOSPC));
    EXPECT_TRUE(r.kept);
    EXPECT_TRUE(ReadWholeFile(path).value() == old);
    EXPECT_EQ(FilesInDir(), 1u);
  }
  // A failed save of a new file has nothing it kept.
  faults::FailNextWriteAfter(1);
  EXPECT_FALSE(WriteFileAtomic((dir / "new.vuv").string(), "new").kept);
}

// A file the user may not write is not replaced, though the folder would allow the rename: no
// write bit for anyone counts for the administrator too, so this holds whoever runs the test.
TEST_F(AtomicFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  struct Case {
    mode_t mode;
    bool readOnly;
  } cases[] = {{0444, true}, {0555, true}, {0400, true}, {0644, false}, {0600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove(path);
    ASSERT_TRUE(WriteFileAtomic(path, "kept").ok);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(IsReadOnlyFile(path), c.readOnly);
    const WriteResult r = WriteFileAtomic(path, "new");
    EXPECT_EQ(r.ok, !c.readOnly);
    EXPECT_EQ(r.readOnly, c.readOnly);
    EXPECT_EQ(ReadWholeFile(path).value(), c.readOnly ? "kept" : "new");
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(FilesInDir(), 1u);
  }
  EXPECT_FALSE(IsReadOnlyFile((dir / "none.vuv").string()));
  EXPECT_FALSE(IsReadOnlyFile(dir.string()));
}

TEST_F(AtomicFileTest, AMissingFolderIsReported) {
  WriteResult r = WriteFileAtomic((dir / "none" / "x.vuv").string(), "a");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  std::string err;
  EXPECT_FALSE(ReadWholeFile((dir / "none.vuv").string(), &err));
  EXPECT_FALSE(err.empty());
  err.clear();
  EXPECT_FALSE(ReadWholeFile(dir.string(), &err)) << "a folder read as an empty file";
  EXPECT_FALSE(err.empty());
}

// A file longer than the caller can use is refused before it is read; a file of the limit reads.
TEST_F(AtomicFileTest, AFileOverTheLimitIsNotRead) {
  ASSERT_TRUE(WriteFileAtomic(path, std::string(1000, 'a')).ok);
  ReadResult over = ReadFileUpTo(path, 999);
  EXPECT_TRUE(over.tooLarge);
  EXPECT_FALSE(over.data);
  ReadResult fits = ReadFileUpTo(path, 1000);
  EXPECT_FALSE(fits.tooLarge);
  EXPECT_EQ(fits.data.value().size(), 1000u);
  // A file whose size the system does not tell is counted as it is read.
  EXPECT_TRUE(ReadFileUpTo("/proc/self/maps", 10).tooLarge);
}

// Of a longer file the head reads the first bytes up to the limit and says that more follow.
TEST_F(AtomicFileTest, TheHeadOfAFileReadsUpToTheLimit) {
  ASSERT_TRUE(WriteFileAtomic(path, std::string(999, 'a') + std::string(70000, 'b')).ok);
  for (size_t limit : {size_t(10), size_t(999), size_t(1000), size_t(70999), size_t(80000)}) {
    ReadResult r = ReadFileHead(path, limit);
    ASSERT_TRUE(r.data) << limit;
    EXPECT_EQ(r.data->size(), std::min(limit, size_t(70999))) << limit;
    EXPECT_EQ(r.data->substr(0, 3), "aaa");
    EXPECT_EQ(r.leftOver, limit < 70999) << limit;
    EXPECT_FALSE(r.tooLarge);
  }
  EXPECT_EQ(ReadFileHead(path, 1000).data->back(), 'b');
  ReadResult maps = ReadFileHead("/proc/self/maps", 10);
  EXPECT_EQ(maps.data.value().size(), 10u);
  EXPECT_TRUE(maps.leftOver);
  EXPECT_TRUE(ReadFileHead(dir.string(), 10).notRegular);
}

// What is no regular file is refused at once, unread and without waiting for a writer: a pipe,
// a link to one, a folder and a device. A pipe that a writer holds open gives up nothing.
TEST_F(AtomicFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const testsupport::Deadline deadline(10);
  const std::string pipe = (dir / "pipe.clk").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir / "link.clk");
  for (const std::string& p : {pipe, (dir / "link.clk").string(), dir.string(), std::string("/dev/null")}) {
    SCOPED_TRACE(p);
    const ReadResult r = ReadFileUpTo(p, 1 << 20);
    EXPECT_TRUE(r.notRegular);
    EXPECT_FALSE(r.data);
    EXPECT_FALSE(r.missing);
    EXPECT_FALSE(r.error.empty());
  }
  const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "QZB", 3), 3);
  EXPECT_TRUE(ReadFileUpTo(pipe, 1 << 20).notRegular);
  char back[4]{};
  EXPECT_EQ(read(writer, back, sizeof back), 3);
  close(writer);
  const ReadResult missing = ReadFileUpTo((dir / "none.clk").string(), 10);
  EXPECT_TRUE(missing.missing);
  EXPECT_FALSE(missing.notRegular);
}

// A save never puts a file in place of a pipe, nor waits on one; over a folder it fails. Both
// stay as they were, and no temporary is left beside them.
TEST_F(AtomicFileTest, ASaveOverWhatIsNoRegularFileIsRefused) {
  const testsupport::Deadline deadline(10);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const std::string folderTarget = (dir / "folder.vuv").string();
  fs::create_directory(folderTarget);
  for (const std::string& p : {path, folderTarget}) {
    SCOPED_TRACE(p);
    const WriteResult w = WriteFileAtomic(p, "new");
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.notRegular);
    EXPECT_FALSE(w.error.empty());
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
  EXPECT_TRUE(fs::is_directory(folderTarget));
  EXPECT_EQ(FilesInDir(), 2u);
}

// A file of many pages, whose buffer is mapped ahead of the read, reads back byte for byte.
TEST_F(AtomicFileTest, ALargeFileReadsBackWhole) {
  std::string bytes(3 * 65536 + 4099, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 251);
  ASSERT_TRUE(WriteFileAtomic(path, bytes).ok);
  ReadResult r = ReadFileUpTo(path, bytes.size());
  ASSERT_TRUE(r.data);
  EXPECT_TRUE(*r.data == bytes);
}

// A read in pieces hands over every byte once, in order, through pieces smaller than the file;
// it refuses what the whole read refuses: a file over the limit (also one whose size the system
// does not tell), what is no regular file, without waiting for a writer, a missing file, and one
// whose read fails (the unreadable start of a process's memory).
TEST_F(AtomicFileTest, AReadInPiecesHandsOverEachByteOnceOrNone) {
  const testsupport::Deadline deadline(10);
  std::string bytes(3 * 65536 + 4099, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 251);
  ASSERT_TRUE(WriteFileAtomic(path, bytes).ok);
  const std::string pipe = (dir / "pipe.vuv").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t limit;
    bool read;
  } cases[] = {
      {path, bytes.size(), true},
      {path, std::numeric_limits<size_t>::max(), true},
      {path, bytes.size() - 1, false},
      {"/proc/self/maps", 10, false},
      {pipe, 1 << 20, false},
      {dir.string(), 1 << 20, false},
      {"/dev/null", 1 << 20, false},
      {(dir / "none.vuv").string(), 1 << 20, false},
      {"/proc/self/mem", 1 << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " up to " + std::to_string(c.limit));
    std::string got;
    size_t largest = 0;
    const std::optional<uint64_t> size = ReadFileInPieces(c.path, c.limit, [&](std::string_view piece) {
      got += piece;
      largest = std::max(largest, piece.size());
    });
    ASSERT_EQ(size.has_value(), c.read);
    if (!c.read) continue;
    EXPECT_EQ(*size, bytes.size());
    EXPECT_TRUE(got == bytes);
    EXPECT_LT(largest, bytes.size());
  }
}

// A file changed while it is read in pieces: one that grows past the limit is refused, one cut
// short gives the bytes it still held, one replaced is read as the file that was opened.
TEST_F(AtomicFileTest, AFileChangedWhileReadInPiecesIsToldByWhatWasRead) {
  std::string bytes(3 * 65536 + 100, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 251);
  const std::string other = (dir / "other.vuv").string();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::optional<size_t> size;
  } cases[] = {
      {"grown", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "more"; }, std::nullopt},
      {"cut short", [&] { ASSERT_EQ(truncate(path.c_str(), 1000), 0); }, 65536},
      {"replaced",
       [&] {
         std::ofstream(other, std::ios::binary) << std::string(bytes.size(), 'x');
         ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
       },
       bytes.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFileAtomic(path, bytes).ok);
    std::string got;
    const std::optional<uint64_t> size = ReadFileInPieces(path, bytes.size(), [&](std::string_view piece) {
      if (got.empty()) c.change();
      got += piece;
    });
    EXPECT_EQ(size, c.size);
    EXPECT_TRUE(!size || got == bytes.substr(0, *size));
  }
}

// A read that fails is no shorter file: the unreadable start of a process's memory gives the
// reason, not what was read so far.
TEST_F(AtomicFileTest, AReadErrorIsReportedNotTakenForTheEnd) {
  std::string err;
  EXPECT_FALSE(ReadWholeFile("/proc/self/mem", &err));
  EXPECT_FALSE(err.empty());
}

namespace {

// An ACL as the system stores it in "system.posix_acl_access": the file's owner, group and others
// with `user` given read and write, the group reading only, and the mask allowing read and write.
std::string AclGivingUserReadWrite(uint32_t user) {
  std::string acl;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) acl += char((v >> (8 * i)) & 0xFF);
  };
  auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
    acl += char(tag & 0xFF), acl += char(tag >> 8), acl += char(perm & 0xFF), acl += char(perm >> 8);
    u32(id);
  };
  u32(2);                      // version
  entry(0x01, 6, 0xFFFFFFFF);  // user::rw-
  entry(0x02, 6, user);        // user:<user>:rw-
  entry(0x04, 4, 0xFFFFFFFF);  // group::r--
  entry(0x10, 6, 0xFFFFFFFF);  // mask::rw-
  entry(0x20, 4, 0xFFFFFFFF);  // other::r--
  return acl;
}

std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char value[1024];
  ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  if (n < 0) return std::nullopt;
  return std::string(value, size_t(n));
}

// The supplementary groups a user of this test may give a file: those the test's user has, or,
// as root, one the unprivileged user is given.
std::vector<gid_t> GroupsToGive() {
  if (testsupport::RunsAsRoot()) return {3000};
  std::vector<gid_t> groups(size_t(std::max(getgroups(0, nullptr), 0)));
  groups.resize(size_t(std::max(getgroups(int(groups.size()), groups.data()), 0)));
  groups.erase(std::remove(groups.begin(), groups.end(), getegid()), groups.end());
  return groups;
}

}  // namespace

// A save keeps what the file was to everyone who uses it, as an unprivileged user saves it: its
// group (one of the user's own groups, not the user's first), its mode, its ACL, its other
// extended attributes, and its other names (a hard link reads the new content). A case whose
// set-up this system cannot make (no second group, no ACL on this file system) says so.
TEST_F(AtomicFileTest, ASaveKeepsTheFilesGroupModeAclAttributesAndLinks) {
  const std::vector<gid_t> groups = GroupsToGive();
  const std::string folder = (dir / "shared").string(), ownState = (dir / "state").string();
  for (const std::string& f : {folder, ownState}) {
    fs::create_directory(f);
    ASSERT_EQ(chmod(f.c_str(), 0777), 0);
  }
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  const std::string acl = AclGivingUserReadWrite(65533);
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> setUp, check;
  };
  const Case cases[] = {
      {"group and mode",
       [&](const std::string& p) -> std::string {
         if (groups.empty()) return "skip";
         return chown(p.c_str(), uid_t(-1), groups[0]) == 0 && chmod(p.c_str(), 0664) == 0 ? "" : "no group";
       },
       [&](const std::string& p) -> std::string {
         struct stat st {};
         stat(p.c_str(), &st);
         return st.st_gid == groups[0] && (st.st_mode & 07777) == 0664 ? "" : "group or mode not kept";
       }},
      {"ACL",
       [&](const std::string& p) -> std::string {
         if (setxattr(p.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0) return "";
         return errno == ENOTSUP ? "skip" : std::string("no ACL: ") + std::strerror(errno);
       },
       [&](const std::string& p) -> std::string {
         struct stat st {};
         stat(p.c_str(), &st);
         const bool kept = Attribute(p, "system.posix_acl_access") == acl && (st.st_mode & 0070) == 0060;
         return kept ? "" : "ACL not kept";
       }},
      {"extended attribute",
       [&](const std::string& p) -> std::string {
         if (setxattr(p.c_str(), "user.tramelo.note", "kept", 4, 0) == 0) return "";
         return errno == ENOTSUP ? "skip" : "no attribute";
       },
       [&](const std::string& p) -> std::string {
         return Attribute(p, "user.tramelo.note") == "kept" ? "" : "attribute not kept";
       }},
      {"hard link",
       [&](const std::string& p) -> std::string {
         return link(p.c_str(), (p + ".link").c_str()) == 0 ? "" : "no link";
       },
       [&](const std::string& p) -> std::string {
         return ReadWholeFile(p + ".link") == "new" ? "" : "the other name keeps the old bytes";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string report = testsupport::AsUnprivileged(
        [&]() -> std::string {
          testsupport::ScopedEnv state("XDG_STATE_HOME", ownState);
          const std::string p = folder + "/p.vuv";
          if (!WriteFileAtomic(p, "old").ok) return "no file";
          const std::string made = c.setUp(p);
          if (!made.empty()) return made;
          const WriteResult w = WriteFileAtomic(p, "new");
          if (!w.ok) return "not saved: " + w.error;
          if (ReadWholeFile(p) != "new") return "not the new content";
          return c.check(p);
        },
        groups);
    if (report == "skip") std::cout << "[ SKIPPED  ] " << c.name << ": not possible on this system\n";
    else EXPECT_EQ(report, "");
    fs::remove_all(folder);
    fs::create_directory(folder);
    chmod(folder.c_str(), 0777);
  }
}

// In a shared folder with the sticky bit, another user's file that this user may write is
// written where it stands: the folder lets no other file replace it. It keeps its owner.
TEST_F(AtomicFileTest, AnotherUsersFileInAStickyFolderIsWrittenInPlace) {
  if (!testsupport::RunsAsRoot()) GTEST_SKIP() << "needs root to make another user's file";
  const std::string shared = (dir / "shared").string(), ownState = (dir / "state").string();
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  const std::string p = shared + "/p.vuv";
  ASSERT_TRUE(WriteFileAtomic(p, "old").ok);
  ASSERT_EQ(chown(p.c_str(), 65533, 65533), 0);
  ASSERT_EQ(chmod(p.c_str(), 0666), 0);
  fs::create_directory(ownState);
  ASSERT_EQ(chown(ownState.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    testsupport::ScopedEnv state("XDG_STATE_HOME", ownState);
    const WriteResult w = WriteFileAtomic(p, "new content");
    return w.ok ? "" : w.error;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadWholeFile(p), "new content");
  struct stat st {};
  stat(p.c_str(), &st);
  EXPECT_EQ(st.st_uid, 65533u);
  EXPECT_EQ(size_t(std::distance(fs::directory_iterator(shared), fs::directory_iterator())), 1u);
}

// A file system that keeps modes of its own (vfat, some FUSE mounts) refuses a mode with ENOSYS,
// EPERM or ENOTSUP: the save goes on, of a new file and over an old one. Another failure of the
// mode still stops it.
TEST_F(AtomicFileTest, AFileSystemThatKeepsItsOwnModesStillSaves) {
  for (int err : {ENOSYS, EPERM, ENOTSUP}) {
    SCOPED_TRACE(std::strerror(err));
    fs::remove(path);
    faults::FailNextMode(err);
    ASSERT_TRUE(WriteFileAtomic(path, "first").ok);
    faults::FailNextMode(err);
    const WriteResult again = WriteFileAtomic(path, "second");
    EXPECT_TRUE(again.ok) << again.error;
    EXPECT_EQ(ReadWholeFile(path), "second");
  }
  faults::FailNextMode(EIO);
  EXPECT_FALSE(WriteFileAtomic((dir / "other.vuv").string(), "x").ok);
  EXPECT_EQ(FilesInDir(), 1u);
}

// A save in place never leaves the file neither old nor new without saying so: without room on
// the disk for the whole new content, and for the copy where the copies share that disk, it
// writes nothing and says how much it needs; a write that fails and cannot put the old bytes back
// either says the file is damaged and where its old content is kept, which each start names for
// the user to put back; a save that ends leaves no copy behind.
TEST_F(AtomicFileTest, ASaveInPlaceNeverLeavesAFileNeitherOldNorNewUnsaid) {
  const std::string old(400, 'o'), fresh(300, 'n');
  ASSERT_TRUE(WriteFileAtomic(path, old).ok);

  // Room for the new content, but not for the copy beside it on the same disk (the state folder
  // of this test shares the disk of its folder).
  for (uint64_t room : {uint64_t(299), uint64_t(300 + 400 - 1)}) {
    SCOPED_TRACE(room);
    faults::FailNextTemporary(EACCES);
    faults::RoomOnDisk(room);
    const WriteResult w = WriteFileAtomic(path, fresh);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.kept);
    EXPECT_EQ(w.error, std::strerror(ENOSPC));
    EXPECT_EQ(w.roomNeeded, 700u);
    EXPECT_EQ(w.roomFree, room);
    EXPECT_TRUE(ReadWholeFile(path) == old);
    EXPECT_EQ(KeptFiles(), 0u);
  }
  WriteResult w;

  faults::FailNextTemporary(EACCES);
  faults::FailNextWriteAfter(150);
  faults::FailNextPutBackAfter(40);
  w = WriteFileAtomic(path, fresh);
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.kept);
  ASSERT_TRUE(w.damaged);
  EXPECT_EQ(KeptFiles(), 1u);
  EXPECT_TRUE(ReadWholeFile(w.keptCopy) == old);
  const std::string mixed = ReadWholeFile(path).value();
  EXPECT_TRUE(mixed != old && mixed != fresh);
  const std::vector<InterruptedSave> found = FindInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, KeptName(path));
  EXPECT_EQ(found[0].copy, w.keptCopy);
  EXPECT_TRUE(ReadWholeFile(path) == mixed) << "a start wrote the file";
  EXPECT_TRUE(PutBackKeptCopy(found[0]).ok);
  EXPECT_TRUE(ReadWholeFile(path) == old);
  EXPECT_EQ(KeptFiles(), 0u);

  faults::FailNextTemporary(EACCES);
  ASSERT_TRUE(WriteFileAtomic(path, fresh).ok);
  EXPECT_TRUE(ReadWholeFile(path) == fresh);
  EXPECT_EQ(KeptFiles(), 0u);
  EXPECT_EQ(FilesInDir(), 1u);

  // No copy can be kept (the state folder is a file): nothing is written over.
  testsupport::ScopedEnv noState("XDG_STATE_HOME", path);
  faults::FailNextTemporary(EACCES);
  w = WriteFileAtomic(path, old);
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.kept);
  EXPECT_NE(w.error.find(path), std::string::npos) << w.error;
  EXPECT_TRUE(ReadWholeFile(path) == fresh);
}

// On a real disk that is nearly full (a small tmpfs), a save in place needs the room for the whole
// new content, as an overwrite on a copy-on-write disk takes it: without that room nothing is
// written, whether the file would grow or keep its length, and the file stays whole.
TEST_F(AtomicFileTest, OnADiskWithoutRoomForTheWholeNewContentASaveInPlaceWritesNothing) {
  if (!testsupport::RunsAsRoot()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const std::string disk = (dir / "disk").string();
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string p = disk + "/p.vuv", old(100 * 1024, 'o');
  ASSERT_TRUE(WriteFileAtomic(p, old).ok);
  ASSERT_TRUE(WriteFileAtomic(disk + "/filler", std::string(100 * 1024, 'f')).ok);
  for (size_t size : {old.size(), old.size() + 4096}) {
    SCOPED_TRACE(size);
    faults::FailNextTemporary(EACCES);
    const WriteResult w = WriteFileAtomic(p, std::string(size, 'n'));
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.kept);
    EXPECT_EQ(w.error, std::strerror(ENOSPC));
    EXPECT_TRUE(ReadWholeFile(p) == old);
  }
  fs::remove(disk + "/filler");
  faults::FailNextTemporary(EACCES);
  EXPECT_TRUE(WriteFileAtomic(p, std::string(old.size(), 'n')).ok);
}

// On a nearly full copy-on-write disk (btrfs) that holds the copies too, the copy a save in place
// keeps takes room that the overwrite needs: the room counted is that of both, and a save
// without it writes nothing, again and again, keeps no copy, and says what it needs.
TEST_F(AtomicFileTest, OnANearlyFullDiskThatHoldsTheCopiesTooTheCopyIsCounted) {
  testsupport::LoopDisk disk(dir.string(), "btrfs", 128);
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  const testsupport::ScopedEnv onDisk("XDG_STATE_HOME", disk.Root() + "/state");
  const std::string p = disk.Root() + "/p.vuv", old(3 << 20, 'o');
  ASSERT_TRUE(WriteFileAtomic(p, old).ok);
  // Filled until between 3.5 and 5 MiB are free.
  auto room = [&] {
    sync();
    struct statvfs vfs {};
    return statvfs(disk.Root().c_str(), &vfs) == 0 ? uint64_t(vfs.f_bavail) * vfs.f_frsize : 0;
  };
  {
    std::ofstream filler(disk.Root() + "/filler", std::ios::binary);
    const std::string chunk(256 << 10, 'f');
    while (room() > (5u << 20)) filler.write(chunk.data(), std::streamsize(chunk.size())).flush();
  }
  ASSERT_GT(room(), uint64_t(7) << 19) << "the filler took too much";
  for (char c : {'a', 'b', 'c', 'd'}) {
    SCOPED_TRACE(c);
    faults::FailNextTemporary(EACCES);
    const WriteResult w = WriteFileAtomic(p, std::string(old.size(), c));
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.kept) << w.error;
    EXPECT_FALSE(w.damaged);
    EXPECT_EQ(w.error, std::strerror(ENOSPC));
    EXPECT_EQ(w.roomNeeded, 2 * old.size());
    EXPECT_TRUE(ReadWholeFile(p) == old);
    EXPECT_TRUE(FindInterruptedSaves().empty());
  }
}

// A save in place holds its file from the read of what it holds to its end: another save in place
// of the same file (a second program's) waits for it a while, and else writes nothing and says
// that another program holds it. So the first, failing, puts back what it read without losing
// what another save said it wrote.
TEST_F(AtomicFileTest, ASecondSaveInPlaceOfTheFileWritesNothingWhileTheFirstRuns) {
  const testsupport::Deadline deadline(30);
  const std::string old(5000, 'o'), second(3000, 's');
  ASSERT_TRUE(WriteFileAtomic(path, old).ok);
  fs::create_hard_link(path, dir / "other-name.vuv");  // written in place
  WriteResult other;
  faults::WhileWritingInPlace([&] { other = WriteFileAtomic(path, second); });
  faults::FailNextWriteAfter(100);
  const WriteResult first = WriteFileAtomic(path, std::string(4000, 'f'));
  EXPECT_FALSE(first.ok);
  EXPECT_TRUE(first.kept);
  EXPECT_FALSE(other.ok) << "the second save wrote while the first ran, and the first put back what it read";
  EXPECT_TRUE(other.kept);
  EXPECT_TRUE(other.held);
  EXPECT_TRUE(ReadWholeFile(path) == old);
  EXPECT_TRUE(FindInterruptedSaves().empty());
  // Once the first is done the file is free again.
  EXPECT_TRUE(WriteFileAtomic(path, second).ok);
  EXPECT_TRUE(ReadWholeFile(path) == second);
}

namespace {

// A save of `data` to `path` with every allocation after the first `allowed` refused: what it
// returned, whether it threw for want of memory, and how many allocations were refused.
struct ScarceSave {
  WriteResult w;
  bool thrown = false;
  int refused = 0;
};
ScarceSave SaveShortOfMemory(const std::string& path, const std::string& data, int allowed) {
  ScarceSave save;
  save.refused = testsupport::RefusedWhile(1, allowed, -1, [&] {
    try {
      save.w = WriteFileAtomic(path, data);
    } catch (const std::bad_alloc&) {
      save.thrown = true;
    }
  });
  return save;
}

}  // namespace

// Memory that runs out anywhere in a save (each round lets one more allocation through, until
// none is refused), of a file with an attribute the temporary takes and of one written in place,
// leaves no file open, no lock held, no temporary beside the file and no copy kept: the
// file holds what it held, and the next save, in place too, writes it at once.
TEST_F(AtomicFileTest, MemoryThatRunsOutMidSaveLeavesNothingOpenNorBehind) {
  const testsupport::Deadline deadline(60);
  const auto openFiles = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const std::string old(20000, 'o'), fresh(30000, 'n');
  for (const bool inPlace : {false, true})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (inPlace ? " in place" : ""));
      ASSERT_LT(allowed, 200);
      ASSERT_TRUE(WriteFileAtomic(path, old).ok);
      if (setxattr(path.c_str(), "user.tramelo-test", "kept", 4, 0) != 0 && !inPlace && allowed == 0)
        std::cout << "[ NOTE     ] no attributes on this file system: " << std::strerror(errno) << "\n";
      const auto filesBefore = openFiles();
      if (inPlace) faults::FailNextTemporary(EACCES);  // a folder that takes no new file
      const auto [w, thrown, refused] = SaveShortOfMemory(path, fresh, allowed);
      faults::FailNextTemporary(0);  // memory ran out before it was taken
      if (refused == 0) {
        EXPECT_TRUE(w.ok) << w.error;
        EXPECT_TRUE(ReadWholeFile(path) == fresh);
        break;
      }
      EXPECT_TRUE(thrown || !w.ok);
      EXPECT_TRUE(ReadWholeFile(path) == old);
      EXPECT_EQ(openFiles(), filesBefore);
      EXPECT_EQ(FilesInDir(), 1u) << "a temporary is left beside the file";
      EXPECT_EQ(KeptFiles(), 0u);
      faults::FailNextTemporary(EACCES);
      const WriteResult next = WriteFileAtomic(path, fresh);
      EXPECT_TRUE(next.ok) << next.error;
    }
}

// On a disk that keeps its times to the second (ext4 of small inodes, as vfat keeps two), another
// program writes a file of the same size while a save in place waits for the file, within the
// second of the save's first look, keeping the file's time (as `cp -p` does, or as any write in
// that second does): nothing the save can see shows it. The save fails and puts back what it
// found, the other's; the file does not become the save's own (that the program took the other's
// content for its own, and saved over it unasked), and it is the bytes that show the change. The
// user's own file keeps its time too; another user's, whose time this user cannot set, is not
// taken for the save's own all the same.
TEST_F(AtomicFileTest, WhatAnotherWroteUnseenWhileASaveWaitedIsNotTheSavesOwnWhenItIsPutBack) {
  const testsupport::Deadline deadline(90);
  testsupport::LoopDisk disk(dir.string(), "ext4", 16, "-I 128");
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  const std::string p = disk.Root() + "/p.vuv", mine(5000, 'm'), theirs(5000, 't');
  const std::string ownState = (dir / "state").string();
  fs::create_directory(ownState);
  ASSERT_EQ(chown(ownState.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  for (bool anothers : {false, true}) {
    SCOPED_TRACE(anothers ? "another user's file" : "the user's own file");
    for (int round = 0;; ++round) {
      ASSERT_LT(round, 5) << "the second turned each round";
      ASSERT_TRUE(WriteFileAtomic(p, mine).ok);
      if (!fs::exists(p + ".other")) fs::create_hard_link(p, p + ".other");  // written in place
      if (anothers) {
        ASSERT_EQ(chown(p.c_str(), 65533, 65533), 0);
        ASSERT_EQ(chmod(p.c_str(), 0666), 0);
      }
      struct stat before {};
      ASSERT_EQ(stat(p.c_str(), &before), 0);
      ASSERT_EQ(before.st_mtim.tv_nsec, 0) << "times to the second";
      const FileIdentity noted = IdentityOf(p);
      // "" where the save held, "again" where the second turned before the other wrote.
      auto save = [&]() -> std::string {
        const int other = open(p.c_str(), O_RDWR | O_CLOEXEC);
        if (other < 0 || flock(other, LOCK_EX) != 0) return "the other cannot have the file";
        struct stat theirsWritten {};
        faults::WhileWaitingToWriteInPlace([&] {
          if (pwrite(other, theirs.data(), theirs.size(), 0) != ssize_t(theirs.size())) return;
          const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
          futimens(other, times);  // refused for another user's file: that second's time all the same
          fstat(other, &theirsWritten);
          close(other);
        });
        // Its put-back a second later, where the time would show it.
        faults::WhileWritingInPlace([&] {
          while (time(nullptr) <= before.st_ctim.tv_sec + 1) usleep(20000);
        });
        faults::FailNextWriteAfter(100);
        const WriteResult w = WriteFileAtomic(p, std::string(4000, 'n'));
        if (w.ok) return "saved over the other's content";
        if (theirsWritten.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            theirsWritten.st_mtim.tv_sec != before.st_mtim.tv_sec)
          return "again";  // seen: another round
        return w.touched ? "the other's content taken for this save's own" : "";
      };
      const std::string report = anothers ? testsupport::AsUnprivileged([&] {
        testsupport::ScopedEnv state("XDG_STATE_HOME", ownState);
        return save();
      })
                                          : save();
      ASSERT_TRUE(ReadWholeFile(p) == theirs);
      if (report == "again") continue;
      EXPECT_EQ(report, "");
      if (!anothers) {
        EXPECT_TRUE(IdentityOf(p) == noted) << "the time of the other's write moved by the put-back";
      }
      break;
    }
  }
}

// Another program that takes no lock (`cp`, an editor) writes the file while a save in place has
// it, before the save has written a byte; the save then finds no room and writes nothing. What the
// file holds is the other's, and so is its time: a time given back to what the save found would
// hide that write from whatever goes by the times (a backup, `make`, the check of a file noted
// by its identity only).
TEST_F(AtomicFileTest, AWriteOfAnothersWhileASaveInPlaceHadTheFileKeepsItsTime) {
  const std::string old(5000, 'o');
  for (const std::string& theirs : {std::string(5000, 't'), std::string(7000, 't')}) {
    SCOPED_TRACE(theirs.size());
    ASSERT_TRUE(WriteFileAtomic(path, old).ok);
    const struct timespec anHourAgo[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), anHourAgo, 0), 0);
    struct stat written {};
    faults::WhileWritingInPlace([&] {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << theirs;
      ASSERT_EQ(stat(path.c_str(), &written), 0);
    });
    faults::FailNextTemporary(EACCES);
    faults::FailNextWriteAfter(0);
    const WriteResult w = WriteFileAtomic(path, std::string(9000, 'n'));
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.touched);
    EXPECT_TRUE(ReadWholeFile(path) == theirs);
    struct stat now {};
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_NE(now.st_mtim.tv_sec, anHourAgo[1].tv_sec) << "the other's write hidden by the time given back";
    EXPECT_EQ(now.st_mtim.tv_sec, written.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
  }
}

// A save whose folder cannot be flushed once the file is replaced (a failing disk), with memory
// that runs out anywhere in it (each round lets one more allocation through): where it throws,
// the file holds what it held; once the file holds what it wrote, the save says so, touched.
TEST_F(AtomicFileTest, MemoryThatRunsOutOnceTheFileIsReplacedKeepsTheSaveFromNothing) {
  const std::string old(20000, 'o'), fresh(30000, 'n');
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    ASSERT_LT(allowed, 200);
    ASSERT_TRUE(WriteFileAtomic(path, old).ok);
    faults::FailNextFolderSync();
    const auto [w, thrown, refused] = SaveShortOfMemory(path, fresh, allowed);
    faults::FailNextFolderSync(false);  // memory ran out before the folder was flushed
    const bool replaced = ReadWholeFile(path) == fresh;
    if (thrown) EXPECT_FALSE(replaced) << "thrown once the file was replaced";
    else if (replaced) {
      EXPECT_FALSE(w.ok);
      EXPECT_TRUE(w.touched);
      EXPECT_EQ(w.error, std::strerror(EIO));
    }
    if (refused == 0) {
      EXPECT_TRUE(replaced);
      break;
    }
  }
}

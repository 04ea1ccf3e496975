#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/Deadline.h"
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
};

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

// A read that fails is no shorter file: the unreadable start of a process's memory gives the
// reason, not what was read so far.
TEST_F(AtomicFileTest, AReadErrorIsReportedNotTakenForTheEnd) {
  std::string err;
  EXPECT_FALSE(ReadWholeFile("/proc/self/mem", &err));
  EXPECT_FALSE(err.empty());
}

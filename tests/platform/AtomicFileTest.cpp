#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("atomic-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    path = (dir / "project.vuv").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  size_t FilesInDir() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  fs::path dir;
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

// A read that fails is no shorter file: the unreadable start of a process's memory gives the
// reason, not what was read so far.
TEST_F(AtomicFileTest, AReadErrorIsReportedNotTakenForTheEnd) {
  std::string err;
  EXPECT_FALSE(ReadWholeFile("/proc/self/mem", &err));
  EXPECT_FALSE(err.empty());
}

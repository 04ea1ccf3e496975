// The termios port over a pseudo-terminal: raw bytes both ways, settings, open failures and a
// device that goes away.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "peers/PtyLine.h"
#include "platform/AtomicFile.h"
#include "platform/PosixSerialPort.h"
#include "support/CountingLoop.h"
#include "support/OtherProcess.h"
#include "support/TempDir.h"

namespace {

using namespace platform;

struct PtyPort : ::testing::Test {
  PtyPort() : pty(std::make_unique<peers::PtyLine>(loop)) {
    std::string path = pty->SlavePath();
    port = std::make_unique<PosixSerialPort>(loop, [path](int n) { return n == 1 ? path : std::string(); });
    pty->onBytes = [this](std::string_view b) { atPeer.append(b); };
  }
  // Runs events until `done` or a second has passed.
  bool RunUntil(const std::function<bool()>& done) { return loop.RunUntil(done, loop.Now() + std::chrono::seconds(1)); }
  PortError OpenError(PosixSerialPort& p) {
    try {
      p.Open();
    } catch (const SerialPortError& e) {
      return e.code();
    }
    ADD_FAILURE() << "the port opened";
    return PortError::Io;
  }

  testsupport::CountingLoop<RealEventLoop> loop;
  std::unique_ptr<peers::PtyLine> pty;
  std::unique_ptr<PosixSerialPort> port;
  std::string atPeer;
};

TEST_F(PtyPort, EveryByteValuePassesBothWaysUnchanged) {
  port->Open();
  port->SetSettings("19200,n,8,1");
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);

  port->Write(all);
  ASSERT_TRUE(RunUntil([&] { return atPeer.size() >= 256; }));
  EXPECT_EQ(atPeer, all);

  int notified = 0;
  port->OnReceive = [&] { ++notified; };
  pty->Send(all);
  std::string got;
  ASSERT_TRUE(RunUntil([&] {
    while (auto b = port->ReadByte()) got += char(*b);
    return got.size() >= 256;
  }));
  EXPECT_EQ(got, all);
  EXPECT_GE(notified, 1);
  EXPECT_EQ(port->InCount(), 0u);
  EXPECT_FALSE(port->ReadByte().has_value());
  EXPECT_FALSE(port->CarrierDetect());  // a pseudo-terminal has no modem lines
}

TEST_F(PtyPort, CountsAndEmptyingTheInput) {
  port->Open();
  pty->Send("abc");
  ASSERT_TRUE(RunUntil([&] { return port->InCount() == 3; }));
  port->ClearInput();
  EXPECT_EQ(port->InCount(), 0u);
  port->Write("xy");
  EXPECT_EQ(port->OutCount(), 0u);
}

TEST_F(PtyPort, SettingsReadBackAndBadOnesAreRefused) {
  port->SetSettings("9600,N,8,1");
  EXPECT_EQ(port->Settings(), "9600,n,8,1");
  port->Open();
  port->SetSettings(" 2400 , e , 7 , 2 ");
  EXPECT_EQ(port->Settings(), "2400,e,7,2");
  for (const char* bad : {"9600,n,8", "fast,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3"}) {
    EXPECT_THROW(port->SetSettings(bad), SerialPortError) << bad;
  }
  try {
    port->SetSettings("12345,n,8,1");
    ADD_FAILURE() << "an unsupported speed was accepted";
  } catch (const SerialPortError& e) {
    EXPECT_EQ(e.code(), PortError::BadSettings);
  }
  EXPECT_EQ(port->Settings(), "2400,e,7,2");
  EXPECT_THROW(port->SetPortNumber(2), SerialPortError);
}

TEST_F(PtyPort, OpenFailuresSayWhy) {
  port->Open();
  PosixSerialPort second(loop, [&](int) { return pty->SlavePath(); });
  EXPECT_EQ(OpenError(second), PortError::Busy);

  // A number without a device, where another has one; where none has, the computer has no port.
  PosixSerialPort unassigned(loop, [](int n) { return n == 3 ? std::string("/dev/ttyUSB0") : std::string(); });
  EXPECT_EQ(OpenError(unassigned), PortError::NoSuchPort);
  PosixSerialPort none(loop, [](int) { return std::string(); });
  EXPECT_EQ(OpenError(none), PortError::NoPorts);
  PosixSerialPort missing(loop, [](int) { return std::string("/dev/ttyNoSuchPort9"); });
  EXPECT_EQ(OpenError(missing), PortError::NoSuchPort);

  const testsupport::TempDir dir;
  std::string file = dir / "not-a-port";
  std::ofstream(file) << "x";
  PosixSerialPort notSerial(loop, [&](int) { return file; });
  EXPECT_EQ(OpenError(notSerial), PortError::NotSerial);
  if (geteuid() != 0) {
    chmod(file.c_str(), 0);
    EXPECT_EQ(OpenError(notSerial), PortError::NoPermission);
  }

  PosixSerialPort closed(loop, [](int) { return std::string(); });
  EXPECT_THROW(closed.Write("x"), SerialPortError);
  EXPECT_THROW(closed.InCount(), SerialPortError);
}

// The name lockdev gives a device's lock by its numbers: "LCK.136.002" for /dev/pts/2.
std::string NumbersLockName(const std::string& device) {
  struct stat st {};
  EXPECT_EQ(stat(device.c_str(), &st), 0);
  char name[32];
  std::snprintf(name, sizeof name, "LCK.%03u.%03u", major(st.st_rdev), minor(st.st_rdev));
  return name;
}

// Writes the lock file `name` as its maker did `ageS` seconds ago.
std::string WriteAged(const testsupport::TempDir& locks, const std::string& name, const std::string& content,
                      long ageS) {
  const std::string file = locks.Write(name, content);
  const timespec then{std::time(nullptr) - ageS, 0};
  const timespec times[2] = {then, then};
  EXPECT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  return file;
}

// Terminal programs claim a device by a lock file alone (cu, minicom, those on lockdev). One whose
// process runs refuses the port and names that process, in ASCII or binary, under any name a
// program may have given the device: the device's own, or that of a link to it in /dev/serial, as
// cu writes it (its last part) or minicom (its path in /dev, "_" for "/"), whichever of them the
// port is given, or the device's numbers, as lockdev writes it beside the name. One that names no
// process refuses it too while its maker may be writing it. The lock is left as it is.
TEST_F(PtyPort, AnotherProgramsLockFileRefusesThePortWhileItsProcessRuns) {
  using testsupport::AsciiLock;
  const testsupport::TempDir locks, dev;
  const std::string device = pty->SlavePath();
  const std::string name = "LCK.." + std::filesystem::path(device).filename().string();
  const std::string idName = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", pathName = "pci-0000:00:14.0-usb-0:1:1.0";
  std::filesystem::create_directories(dev / "serial/by-id");
  std::filesystem::create_directories(dev / "serial/by-path");
  const std::string byId = dev / ("serial/by-id/" + idName);
  ASSERT_EQ(symlink(device.c_str(), byId.c_str()), 0);
  ASSERT_EQ(symlink(device.c_str(), (dev / ("serial/by-path/" + pathName)).c_str()), 0);
  ASSERT_EQ(std::filesystem::path(device).parent_path(), "/dev/pts");
  const testsupport::OtherProcess other;
  ASSERT_EQ(other.Name(), "sleep");
  const long pid = other.Pid();
  struct Case {
    const char* what;
    std::string path, lockName, content;
    long pid;
    std::string devRoot;  // the test's own /dev where empty
  };
  for (const Case& c :
       {Case{"cu's lock", device, name, AsciiLock(other.Pid()), pid},
        Case{"minicom's, its name after the number", device, name, AsciiLock(other.Pid(), "minicom user\n"), pid},
        Case{"an old program's, in binary", device, name, testsupport::BinaryLock(other.Pid()), pid},
        Case{"minicom's, of a device in a folder of /dev", device, "LCK..pts_" + name.substr(5), AsciiLock(other.Pid()),
             pid, "/dev"},
        Case{"the device's, the port given by its link", byId, name, AsciiLock(other.Pid()), pid},
        Case{"the link's", byId, "LCK.." + idName, AsciiLock(other.Pid()), pid},
        Case{"minicom's of the link", byId, "LCK..serial_by-id_" + idName, AsciiLock(other.Pid()), pid},
        Case{"cu's, given the link, the port given the device", device, "LCK.." + idName, AsciiLock(other.Pid()), pid},
        Case{"minicom's, given the link", device, "LCK..serial_by-id_" + idName, AsciiLock(other.Pid()), pid},
        Case{"minicom's, given the link by path", byId, "LCK..serial_by-path_" + pathName, AsciiLock(other.Pid()), pid},
        Case{"lockdev's, by the device's numbers", device, NumbersLockName(device), AsciiLock(other.Pid()), pid},
        Case{"lockdev's, given the link", byId, NumbersLockName(device), AsciiLock(other.Pid()), pid},
        Case{"one that names no process", device, name, "", 0},
        Case{"one that names no number", device, name, "minicom", 0}}) {
    SCOPED_TRACE(c.what);
    const std::string lockFile = locks.Write(c.lockName, c.content);
    PosixSerialPort p(
        loop, [&c](int) { return c.path; }, locks.path(), c.devRoot.empty() ? dev.path() : c.devRoot);
    try {
      p.Open();
      ADD_FAILURE() << "the port opened";
    } catch (const SerialPortError& e) {
      EXPECT_EQ(e.code(), PortError::Busy);
      ASSERT_TRUE(e.claim());
      EXPECT_EQ(e.claim()->pid, c.pid);
      EXPECT_EQ(e.claim()->process, c.pid ? "sleep" : "");
      EXPECT_EQ(e.claim()->lockFile, lockFile);
      EXPECT_NE(e.reason().find(lockFile), std::string::npos) << e.reason();
    }
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(ReadWholeFile(lockFile), c.content);
    std::filesystem::remove(lockFile);
  }
}

// A lock whose process is gone claims nothing: the port opens and claims the device itself, in the
// form cu writes, under the device's name and, as lockdev does, its numbers, until it closes. So
// does one that names this very process where no port of it made it: a run before, killed, under
// the same number (a container numbers its processes afresh); and one that names no process a few
// seconds after it was written (its maker killed as it wrote it), as lockdev takes it, or a link that
// leads nowhere. A stale lock under another of the device's names goes too. Where the lock folder
// takes no file, the port only looks.
TEST_F(PtyPort, AStaleLockIsTakenOverAndThePortsOwnLastsWhileItIsOpen) {
  const testsupport::TempDir locks;
  const std::string device = pty->SlavePath();
  const std::string lockFile = locks / ("LCK.." + std::filesystem::path(device).filename().string());
  const std::string numbersFile = locks / NumbersLockName(device);
  const std::string aliasFile = locks / ("LCK..pts_" + std::filesystem::path(device).filename().string());
  testsupport::OtherProcess gone;
  gone.End();
  struct Case {
    const char* what;
    std::string file, content;
    long ageS = 0;
    bool leadsNowhere = false;  // a link to a file that is not there
  };
  for (const Case& c : {Case{"none", "", ""}, Case{"a process gone", lockFile, testsupport::AsciiLock(gone.Pid())},
                        Case{"in binary", lockFile, testsupport::BinaryLock(gone.Pid())},
                        Case{"a killed run of this process", lockFile, testsupport::AsciiLock(getpid())},
                        Case{"empty, written a while ago", lockFile, "", 10},
                        Case{"no number, written a while ago", lockFile, "minicom", 10},
                        Case{"by the numbers", numbersFile, testsupport::AsciiLock(gone.Pid())},
                        Case{"under another name", aliasFile, testsupport::AsciiLock(gone.Pid())},
                        Case{"a link that leads nowhere", lockFile, "", 0, true}}) {
    SCOPED_TRACE(c.what);
    if (c.leadsNowhere) ASSERT_EQ(symlink((locks / "gone").c_str(), c.file.c_str()), 0);
    else if (!c.file.empty()) WriteAged(locks, std::filesystem::path(c.file).filename(), c.content, c.ageS);
    PosixSerialPort p(
        loop, [&](int) { return device; }, locks.path());
    p.Open();
    EXPECT_EQ(ReadWholeFile(lockFile), testsupport::AsciiLock(getpid()));
    EXPECT_EQ(ReadWholeFile(numbersFile), testsupport::AsciiLock(getpid()));
    EXPECT_FALSE(std::filesystem::exists(aliasFile));
    PosixSerialPort second(
        loop, [&](int) { return device; }, locks.path());
    try {
      second.Open();
      ADD_FAILURE() << "the device was opened twice";
    } catch (const SerialPortError& e) {
      ASSERT_TRUE(e.claim());
      EXPECT_EQ(e.claim()->pid, getpid());
    }
    p.Close();
    EXPECT_TRUE(std::filesystem::is_empty(locks.path()));
  }
  if (geteuid() == 0) return;  // root writes any folder
  chmod(locks.path().c_str(), 0555);
  PosixSerialPort p(
      loop, [&](int) { return device; }, locks.path());
  p.Open();
  EXPECT_TRUE(p.IsOpen());
  EXPECT_TRUE(std::filesystem::is_empty(locks.path()));
  p.Close();
  chmod(locks.path().c_str(), 0755);
}

// The device goes away: a write that meets it before the loop has seen the hang-up says so in the
// words the port gives after it, and every operation after fails the same way.
TEST_F(PtyPort, ADeviceThatGoesAwayFailsEveryOperationAndStopsWakingTheLoop) {
  port->Open();
  pty.reset();
  const auto reason = [](const std::function<void()>& operation) {
    try {
      operation();
    } catch (const SerialPortError& e) {
      return e.reason();
    }
    return std::string("no failure");
  };
  EXPECT_EQ(reason([&] { port->Write("x"); }), "the device is gone");
  loop.DoEvents();
  EXPECT_EQ(reason([&] { port->ReadByte(); }), "the device is gone");
  EXPECT_EQ(reason([&] { port->Write("x"); }), "the device is gone");
  // A readable hang-up no longer keeps the loop awake: it sleeps to the deadline, where one that
  // woke for it would pass thousands of times.
  loop.passes = 0;
  loop.RunUntil([] { return false; }, loop.Now() + std::chrono::milliseconds(100));
  EXPECT_LE(loop.passes, 4);
  port->Close();
  EXPECT_FALSE(port->IsOpen());
}

}  // namespace

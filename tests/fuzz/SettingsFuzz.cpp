// The settings file: what is read, written back and read again gives the same values, in the
// program's section and in the clock program's; the unit's log-in values and the port pins read
// without harm. A file that cannot be used is never written.
#include "FuzzSupport.h"
#include "ui/Settings.h"
#include "clock/ClockCommands.h"
#include "link/LoginConstants.h"
#include "platform/IniFile.h"
#include "platform/SerialPorts.h"
#include "support/FakePlatform.h"

namespace {

struct Values {
  int16_t sortMode;
  int32_t iniLanguage, languageBase, iniBaudrate, linkBaudrate;
  int16_t comPort;
  bool comPortFollows;
  std::string dir;
  platform::CodePage codePage;
  std::string vuvFile;
  uint8_t timeSet;
  bool operator==(const Values&) const = default;
};

Values Read(const std::string& path) {
  model::Env& env = fuzz::FreshEnv(0);
  testsupport::FakeWorkingDir wd("/start");
  ui::ReadSettings(env, path, wd, [] { return std::nullopt; });
  Values v{env.SortMode,
           env.IniLanguage,
           env.prj.Options.LanguageBase,
           env.IniBaudrate,
           env.prj.Options.LinkBaudrate,
           env.IniComPort,
           env.ComPortFollowsDevices,
           wd.Get(),
           env.codePage,
           "none",
           7};
  platform::HeldKeys held;
  clk::ReadClkSettings(path, v.vuvFile, v.timeSet, held);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("Tramelo.ini", data, size);
  const Values first = Read(path);

  platform::IniFile ini(path);
  ini.Load();
  comm::LoadLoginConstants(ini);
  platform::ComPortMap ports(ini, {"/dev/ttyUSB0", "/dev/ttyS0"});
  for (int n = 1; n <= 16; ++n) ports.Label(n);

  // Written over the same file, as both programs do at their close.
  model::Env& env = fuzz::FreshEnv(1);
  env.SortMode = first.sortMode;
  env.IniComPort = first.comPort;
  env.ComPortFollowsDevices = first.comPortFollows;
  env.prj.Options.LanguageBase = first.languageBase;
  env.prj.Options.LinkBaudrate = first.linkBaudrate;
  testsupport::FakeWorkingDir wd(first.dir);
  const bool usable = !ini.Problem();
  const std::string before = fuzz::ReadBack(path);
  platform::HeldKeys held;
  FUZZ_CHECK(ui::WriteSettings(env, path, wd) == usable);
  FUZZ_CHECK(clk::WriteClkSettings(path, first.vuvFile, first.timeSet, held) == usable);
  if (!usable) FUZZ_CHECK(fuzz::ReadBack(path) == before);
  FUZZ_CHECK(Read(path) == first);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "",
      "[Global]\r\nSortlists=1\r\nLanguage=1000\r\nBaudrate=19200\r\nComPort=2\r\nPath=/home/ann/projects\r\n",
      "[global]\nLANGUAGE=25000\nbaudrate=9600\nCodePage=1251\n; a comment\n[Clock]\nVUVFile=\"/home/ann/Villa.vuv\"\n"
      "TimeSet=3\n",
      "[Unit]\nIdentification=ABCDEFGH\nUnitIdentifier=XYZ\nModelCode0=00 01\nSoftwareCode=12 34\nAnswerMask=5A\n"
      "AnswerShift=1\nAnswerTestBit=6\n[Ports]\nCOM1=/dev/ttyS0\nCOM3=/dev/serial/by-id/usb-x\n",
      "[Global]\nBaudrate=2e9\nCodePage=1E90\nSortlists=-1e300\nComPort=4.5\nLanguage=\n",
  };
}

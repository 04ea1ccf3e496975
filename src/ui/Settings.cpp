#include "ui/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "model/Messages.h"
#include "model/StoragePage.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"
#include "model/StdBoxes.h"

namespace ui {
namespace {

// The value a text of at most `width` characters can hold: what the key's read size lets
// through when the value is read back.
double WidestValue(size_t width, bool negative) {
  if (negative) width = width > 0 ? width - 1 : 0;
  double v = std::pow(10.0, double(width)) - 1;
  return negative ? -v : v;
}

// Rounds as the stored values were always converted (half to even) and stores the result only
// when it fits the variable and its decimal text fits the key's read size, so that what is
// written back reads back the same; otherwise the variable keeps what it held.
template <class T>
void SetRounded(double v, T& out, size_t readSize) {
  const double r = std::nearbyint(v);
  const size_t width = readSize - 1;
  if (std::isfinite(r) && r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max()) &&
      r >= WidestValue(width, true) && r <= WidestValue(width, false))
    out = T(r);
}

constexpr size_t kNumberSize = 15;  // Sortlists and Language
constexpr size_t kShortSize = 10;   // Baudrate and ComPort

// The five keys as this program writes them; the port only once one was chosen.
std::vector<platform::SettingsKey> GlobalKeys(int16_t sortMode, int32_t language, int32_t baudrate,
                                              std::optional<int16_t> comPort, const std::string& dir) {
  std::vector<platform::SettingsKey> keys{{kSettingsSection, "Sortlists", std::to_string(sortMode)},
                                          {kSettingsSection, "Language", std::to_string(language)},
                                          {kSettingsSection, "Baudrate", std::to_string(baudrate)}};
  if (comPort) keys.push_back({kSettingsSection, "ComPort", std::to_string(*comPort)});
  if (!dir.empty()) keys.push_back({kSettingsSection, "Path", dir});
  return keys;
}

std::optional<int16_t> ChosenPort(const model::Env& env) {
  if (env.ComPortFollowsDevices) return std::nullopt;
  return env.IniComPort;
}

}  // namespace

std::string SettingsPath() { return platform::ConfigDirectory() + "/Tramelo.ini"; }

double LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit((unsigned char)s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit((unsigned char)s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit((unsigned char)s[j])) {
      while (j < s.size() && std::isdigit((unsigned char)s[j])) ++j;
      end = j;
    }
  }
  return std::strtod(std::string(s.substr(start, end - start)).c_str(), nullptr);
}

void ReadSettings(model::Env& env, const std::string& path, platform::WorkingDir& wd, const LanguageChooser& choose) {
  platform::IniFile ini(path);
  ini.Load();
  auto read = [&](const char* key, const char* def, size_t size, auto& into) {
    SetRounded(LeadingNumber(ini.GetString(kSettingsSection, key, def, size)), into, size);
  };

  read("Sortlists", "0", kNumberSize, env.SortMode);
  read("Language", "10", kNumberSize, env.IniLanguage);
  // Older files hold the base divided by ten ("1000" for 10000).
  if (env.IniLanguage < 5000) SetRounded(double(env.IniLanguage) * 10, env.IniLanguage, kNumberSize);
  // A language chosen now is one this program changed.
  const int32_t languageRead = env.IniLanguage;
  if (!model::IsLanguageBase(env.IniLanguage)) {
    env.IniLanguage = 0;
    if (choose)
      if (std::optional<int32_t> base = choose()) env.IniLanguage = *base;
  }

  read("Baudrate", "19200", kShortSize, env.IniBaudrate);
  env.prj.Options.LinkBaudrate = env.IniBaudrate;
  read("ComPort", "2", kShortSize, env.IniComPort);
  // A first start names no port: until the user picks one, the port with a device is taken.
  env.ComPortFollowsDevices = !ini.Find(kSettingsSection, "ComPort");

  std::string dir = ini.GetString(kSettingsSection, "Path", wd.Get(), 500);
  if (!dir.empty()) wd.Set(dir);

  // Not a key of the old program: the code page of the texts in project files, for files made
  // on a machine whose page is neither the language's own nor this user's locale's.
  std::optional<platform::CodePage> page;
  if (auto v = ini.Find(kSettingsSection, "CodePage")) {
    // Taken as far as its whole part goes; a number no code page can have is none.
    const double number = std::trunc(LeadingNumber(*v));
    if (number >= 0 && number <= std::numeric_limits<int32_t>::max()) page = platform::CodePageFromNumber(long(number));
  }
  env.codePageKey = page;
  env.settingsHeld.Hold(GlobalKeys(env.SortMode, languageRead, env.IniBaudrate, ChosenPort(env), wd.Get()));
  // The texts in memory move with the language to its page.
  model::SetProjectLanguage(env, env.IniLanguage);
  // Said once the language is known. The writes leave such a file as it is.
  if (const std::optional<platform::ReadResult>& problem = ini.Problem())
    model::ShowFileProblem(env, msg::TheSettingsFileCannotBeUsed, path,
                           ini.NotText() ? model::InUtf8(env, model::GetMsg(env, msg::ItHoldsNoSettings))
                                         : model::ReasonOf(env, *problem));
}

bool WriteSettings(model::Env& env, const std::string& path, const platform::WorkingDir& wd, std::string* error,
                   const std::vector<platform::SettingsKey>& more, std::string* heldLock) {
  std::vector<platform::SettingsKey> keys = GlobalKeys(env.SortMode, env.prj.Options.LanguageBase,
                                                       env.prj.Options.LinkBaudrate, ChosenPort(env), wd.Get());
  keys.insert(keys.end(), more.begin(), more.end());
  return platform::WriteChangedKeys(path, keys, env.settingsHeld, error, heldLock);
}

void StoreSettings(model::Env& env, const std::string& path, const platform::WorkingDir& wd, bool& told,
                   const std::vector<platform::SettingsKey>& more) {
  std::string error, heldLock;
  bool stored = false;
  // Memory that runs out on the way stores nothing and is said as the system says it, where it
  // may still be out.
  try {
    stored = WriteSettings(env, path, wd, &error, more, &heldLock);
  } catch (const std::bad_alloc&) {
    if (told) return;
    told = true;
    model::ShowNotEnoughMemoryFor(env, msg::TheSettingsCouldNotBeStored, path, std::strerror(ENOMEM));
    return;
  }
  // A file that cannot be used was named at the start, and is left as it is.
  if (stored || error.empty() || told) return;
  told = true;
  if (!heldLock.empty())
    error = model::FillIn(model::InUtf8(env, model::GetMsg(env, msg::AnotherProgramHoldsTheSettingsLock)), heldLock);
  model::ShowFileProblem(env, msg::TheSettingsCouldNotBeStored, path, error);
}

void FollowPresentPort(model::Env& env, const std::function<platform::ComPortMap()>& ports) {
  if (!env.ComPortFollowsDevices || !ports) return;
  // The lowest number with a device, whatever the number in use: the port the program took
  // before may be a built-in one where an adapter has come since, which the numbering puts first.
  const platform::ComPortMap present = ports();
  for (int n = 1; n <= platform::kComPortCount; ++n)
    if (!present.DeviceFor(n).empty()) {
      env.IniComPort = int16_t(n);
      return;
    }
}

void PortPicked(model::Env& env, int16_t n) {
  if (n == env.IniComPort) return;
  env.IniComPort = n;
  env.ComPortFollowsDevices = false;
}

}  // namespace ui

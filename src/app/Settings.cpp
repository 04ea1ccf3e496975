#include "app/Settings.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "model/Messages.h"
#include "platform/IniFile.h"

namespace app {
namespace {

// Rounds as the stored values were always converted (half to even) and stores the result only
// when it fits the variable; otherwise the variable keeps what it held.
template <class T>
void SetRounded(double v, T& out) {
  double r = std::nearbyint(v);
  if (std::isfinite(r) && r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max()))
    out = T(r);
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
  auto number = [&](const char* key, const char* def, size_t size) {
    return LeadingNumber(ini.GetString(kSettingsSection, key, def, size));
  };

  SetRounded(number("Sortlists", "0", 15), env.SortMode);
  SetRounded(number("Language", "10", 15), env.IniLanguage);
  // Older files hold the base divided by ten ("1000" for 10000).
  if (env.IniLanguage < 5000) SetRounded(double(env.IniLanguage) * 10, env.IniLanguage);
  if (!model::IsLanguageBase(env.IniLanguage)) {
    env.IniLanguage = 0;
    if (choose)
      if (std::optional<int32_t> base = choose()) env.IniLanguage = *base;
  }
  env.prj.Options.LanguageBase = env.IniLanguage;

  SetRounded(number("Baudrate", "19200", 10), env.IniBaudrate);
  env.prj.Options.LinkBaudrate = env.IniBaudrate;
  SetRounded(number("ComPort", "2", 10), env.IniComPort);

  std::string dir = ini.GetString(kSettingsSection, "Path", wd.Get(), 500);
  if (!dir.empty()) wd.Set(dir);

  // Not a key of the old program: the code page of the texts in project files, for files made
  // on a machine of another language than this user's locale.
  std::optional<platform::CodePage> page;
  if (auto v = ini.Find(kSettingsSection, "CodePage")) page = platform::CodePageFromNumber(long(LeadingNumber(*v)));
  env.codePage = page ? *page : platform::SystemCodePage();
}

bool WriteSettings(const model::Env& env, const std::string& path, const platform::WorkingDir& wd) {
  platform::IniFile ini(path);
  ini.Load();
  ini.SetString(kSettingsSection, "Sortlists", std::to_string(env.SortMode));
  ini.SetString(kSettingsSection, "Language", std::to_string(env.prj.Options.LanguageBase));
  ini.SetString(kSettingsSection, "Baudrate", std::to_string(env.prj.Options.LinkBaudrate));
  ini.SetString(kSettingsSection, "ComPort", std::to_string(env.IniComPort));
  std::string dir = wd.Get();
  if (!dir.empty()) ini.SetString(kSettingsSection, "Path", dir);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return ini.Save();
}

}  // namespace app

#pragma once
// The program settings kept between runs in "Tramelo.ini", section "Global": the list sort
// mode, the language, the link speed, the serial port and the folder last used. Both
// programs read and write the same keys.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Env.h"
#include "platform/Codepage.h"
#include "platform/SerialPorts.h"
#include "platform/SettingsKeys.h"
#include "platform/WorkingDir.h"

namespace ui {

inline constexpr const char* kSettingsSection = "Global";

// The settings file of this user: the configuration folder and "Tramelo.ini".
std::string SettingsPath();

// The language choice, asked when no valid language is stored: the chosen base, or nullopt
// when the dialog was closed without OK.
using LanguageChooser = std::function<std::optional<int32_t>()>;

// Reads the settings into `env` (settings values, language base and link speed of the project
// in memory, code page) and restores the working directory from "Path". A missing file or key
// takes its default; nothing is reported. A file that is there but cannot be used (a folder, a
// pipe, too large, unreadable, no text of sections and keys) leaves every default in force and
// is reported once; the writes then leave it as it is. The keys read are held in
// Env::settingsHeld, as WriteSettings writes them.
void ReadSettings(model::Env& env, const std::string& path, platform::WorkingDir& wd, const LanguageChooser& choose);

// Writes the five keys (the language and speed of the project in memory, and the working
// directory), and `more` of the program's own, those that changed since ReadSettings or the last
// write (Env::settingsHeld) and those the file lacks: into the file as it is on disk now, so what
// the other program wrote meanwhile stays, and a key both changed takes the later change. One
// that cannot be used is not written. Returns false when the file could not be written, with the
// system's reason in *error when it was not written for one, and the path of the settings' lock
// in *heldLock when another program held it past the wait.
bool WriteSettings(model::Env& env, const std::string& path, const platform::WorkingDir& wd,
                   std::string* error = nullptr, const std::vector<platform::SettingsKey>& more = {},
                   std::string* heldLock = nullptr);
// WriteSettings where a program has changed a setting, and at its close: the first time in a run
// that the settings cannot be stored, it says so, with the path and the reason (`told` keeps
// that it did).
void StoreSettings(model::Env& env, const std::string& path, const platform::WorkingDir& wd, bool& told,
                   const std::vector<platform::SettingsKey>& more = {});

// While the settings name no port the user chose (Env::ComPortFollowsDevices), the lowest-numbered
// port that has a device is used from now on (USB adapters are numbered before built-in ports);
// where none has one, the port stays as it is.
void FollowPresentPort(model::Env& env, const std::function<platform::ComPortMap()>& ports);
// Port n is the one a port list shows as picked (the options or the transfer dialog): another than
// the port in use is the user's choice, which the settings then keep.
void PortPicked(model::Env& env, int16_t n);

// The twelve language choices in the order the language lists show them. The names are fixed
// UTF-8 texts, shown the same whatever code page the project's texts use.
struct LanguageChoice {
  const char* name;
  int32_t base;
};
inline constexpr std::array<LanguageChoice, 12> kLanguageChoices{{
    {"Nederlands", 10000},
    {"English", 0},
    {"Français", 20000},
    {"Deutsch", 30000},
    {"Español", 40000},
    {"Italiano", 50000},
    {"Português", 60000},
    {"Hebrew", 5000},
    {"Hungarian", 15000},
    {"Russian", 25000},
    {"Chinese", 35000},
    {"Latvian", 45000},
}};
// Every name is Western: the options dialog's language list carries them in this page.
inline constexpr platform::CodePage kLanguageNamePage = platform::CodePage::Cp1252;

// The decimal number a text starts with, as far as it goes ("12ab" 12, "abc" and "" 0).
double LeadingNumber(std::string_view text);

}  // namespace ui

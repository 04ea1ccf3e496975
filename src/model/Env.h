#pragma once
// What the core works in: the project and the program-wide state around it (which program
// runs, its code page, its settings values, the user-facing services). Each program holds one;
// every test makes its own.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/Project.h"
#include "model/TextTables.h"
#include "platform/Codepage.h"
#include "platform/Locale.h"
#include "platform/SettingsKeys.h"
#include "platform/Ui.h"

namespace model {

class MessageCatalog;

enum class Program { Configuration, Clock };

struct Env {
  Project prj;
  Program program = Program::Configuration;
  platform::CodePage codePage = platform::CodePage::Cp1252;  // of the record texts (StoragePage.h)
  std::optional<platform::CodePage> codePageKey;             // the settings' `CodePage`, when given
  // The language and page the "page lacks the language's letters" box was shown for.
  std::optional<std::pair<int64_t, platform::CodePage>> pageWarning;
  platform::Ui* ui = nullptr;
  const MessageCatalog* messages = nullptr;  // nullptr: the built-in texts of `program`
  const platform::Locale* locale = nullptr;  // nullptr: the user's own regional settings
  TextTables tt;                             // filled by FillTextTables; program state, not project data

  // Settings read at start-up.
  int32_t IniBaudrate = 19200;
  int32_t IniLanguage = 0;
  int16_t SortMode = 0;
  int16_t IniComPort = 2;  // serial port number, 1 = the first port
  // The settings name no port the user chose: the first port with a device is taken while the
  // port above has none (ui::FollowPresentPort), and the settings file is given none.
  bool ComPortFollowsDevices = false;
  // The settings keys this program writes, as it read them or last wrote them.
  platform::HeldKeys settingsHeld;
  // Access password of the central unit's modem: kept in memory for the run only, never
  // written to a file, shown or logged.
  std::string ModemPassword;
};

}  // namespace model

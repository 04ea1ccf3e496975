/*
 * Builds the central unit's LCD text table: fixed groups of ASCII texts plus two generated banner
 * lines, each laid into a fixed-width, zero-terminated field of one TableBlock image. Fields sit
 * back to back with nothing marking where one ends, so adding, removing or moving a text shifts
 * every later field. Function names, repeat units and selection lines go only for the Nuvelo
 * system type, so for other types the day names follow the titles directly. PutFixedText places
 * one field, and ModelBanner and ProjectBanner build the two lines that depend on the project.
 */
#include "centraltables/LcdTextTable.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/Codepage.h"

namespace centraltables {

namespace {

// The texts in the order of the image, group by group.
constexpr std::string_view kShortLabels[] = {
    " ON",   "OFF",    "Zn:",    "Nr:",    "TOG",    "Fnc:",    "Key:",      "Cnt:", "Lvl:",
    "Time:", "Every ", "data? ", "sens? ", "error ", "Select:", "         ", "",     "",
    "",      "",       "",       "",       "",       "",        "",
};
// clang-format off
constexpr std::string_view kPrompts[] = {
    "Hit ENTER", "Password:", "Day Set:  ", "Night Set:", "Press a Key", "Init Tables", "Com. error!",
    "ReEnter new", "Initializing", "Invalid code!", "              ", "Program cards!", "Select Regime:",
    "Select Clk Prg:", "Temperature set:", "MOTOR OVERHEAT ", "Processing Data", "Enter new code:",
    "Int. not found: ", "Vaduruda support", "Save Function? Y", "Delete Function? Y", "Int.Buffer overflow!",
    "", "",
};
// clang-format on
// clang-format off
constexpr std::string_view kLinePromptsBeforeBanners[] = {
    "Press a Key to Quit", "SET: 1=Dim, 2=Rel: ", "Relay: 1:ON 2:OFF: ", "Shut Down The System",
    "Press a key to RESET", "Dimmer: level 0-100: ", "Select func.nr.: 1-8:", "Enter cards to erase!",
    "Ent: Confirm Shipment Mode", "Searching Active Interfaces", "No ClockFunctions Available",
    "Select: 1=Program, 2=Erase:", "Recalculate clock           ", "Select card: 1=Single, 2=All:",
    "F:Continue, Ent:Select, C:Quit", "Press 'Y' to clear card memory!", "Select reader: 1=All, 2=Single:",
    "F:Continue, -:Next, Ent:Accept, C:Quit", "Time (hh:mm:ss):   :  :                 ",
    "Date (DD/MM/YY):   /  /     Day:        ", "                                        ",
};
// clang-format on
constexpr std::string_view kHeaderLines[] = {
    "Int    :   Try  Press a Key",
    "Int     Key    Grp    Data      ",
};
// clang-format off
constexpr std::string_view kTitles[] = {
    "User Support", "Technical Support", "Clock Mode", "Set Outputs", "Store Mode", "ID Code",
    "Card Program Mode", "Card Program Mode", "Card Program Mode", "Active Interf. Test",
    "Interf.Message Test", "Codes", "Shipment Mode", "Set Date & Time", "Continu Table      ",
    "Workday Table      ", "Week-end Table     ", "Simulation Table   ", "Custom Table       ",
    "Add Function", "Delete Function", "Edit Function",
};
// clang-format on
constexpr std::string_view kFunctionNames[] = {
    "No Fnc.   ", "Set Relay ", "Set Dimmer", "Set Proces", "IfThenElse",  "Timed Fnc.", "Motor U/D.", "Fan Fnc.  ",
    "Local Mood", "Timed Loca", "General Mo", "Transparen", "Motion Det ", "13",         "Clock Regi", "Set Flag  ",
    "Dimming   ", "Mtr STOP  ", "Dim UP    ", "Dim DOWN  ", "Sensor    ",  "Sens. Up  ", "Sens. Down", "Sens. D/N ",
    "Sens. Fros", "Sens. Nigh", "Sens. Day ", "Set Night ", "Sens. Val ",  "Set Day   ", "LCD",        "Audio Zone",
    "Audio Up  ", "Audio Down", "Audio Swic", "Audio Aux2", "Audio On  ",  "Audio Off ", "Audio FM  ", "Audio CD  ",
    "Audio Tape", "Audio Vid ", "Audio Aux ", "Audio Vid2", "Audio Key ",  "Audio On2 ", "Audio Off2", "Audio FM2 ",
    "Audio CD2 ", "Audio Tap2", "50",         "TP Beep   ", "TP Key    ",  "Service   ", "TP Disp   ", "Mtr Up/Dwn",
    "Speed And",  "Speed Or",   "58",         "59",         "Cond",        "Sec",        "62",         "63",
    "64",         "Sensor",     "Audio",      "Option",     "LCD-TP",      "Clocks",     "PALVEN",     "Audio Src6",
    "Audio Src7", "Audio Src8", "Audio SrL6", "Audio SrL7", "Audio SrL8",  "Audio Mute", "Audio Key0", "Audio Key1",
    "Audio Key2", "Audio Key3", "Audio Key4", "Audio Key5", "Audio Key6",  "Audio Key7", "Audio Key8", "Audio Key9",
    "Sens. Set#", "Sens. SpeA", "Sens. D/S ", "Sens. S/N ", "Sens. Wind",  "Sens. Stan", "Sens. Auto", "Sens. Heat",
    "Sens. Cool", "Sens. Slow", "Sens. Med",  "Sens. High", "FNC 100",
};
// Each repeat unit takes an 11-wide field and is sent only for Nuvelo.
constexpr std::string_view kRepeatUnits[] = {
    "One Time ", "Minute(s)", "Hour(s)  ", "Day(s)   ", "Week(s)  ", "Month(s) ", "Workday   ", "Weekendday",
};
// Each selection line takes a 42-wide field, the widest of any group.
constexpr std::string_view kSelectionLines[] = {
    " TEMP  REGIM  TIME  QUIT ",
    " DAY  NIGHT  QUIT ",
    " AUTO  WORKD  WENDD  SIMUL  NONE ",
    " CONT  WORKD  WENDD  SIMUL  CUSTOM  QUIT ",
};
// The day names close the table in 7-wide fields, for every system type.
constexpr std::string_view kDayNames[] = {
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun",
};

// The static_assert stops the build if an entry is added or lost, since that would move every
// later field.
constexpr int kFunctionNameCount = 101;
static_assert(std::size(kFunctionNames) == kFunctionNameCount);

// ASCII is the same bytes in every code page, so these texts go into the image as they stand;
// only the project's file name needs converting.
template <size_t N>
constexpr bool AllAscii(const std::string_view (&texts)[N]) {
  for (std::string_view t : texts)
    for (char c : t)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
static_assert(AllAscii(kShortLabels) && AllAscii(kPrompts) && AllAscii(kLinePromptsBeforeBanners) &&
              AllAscii(kHeaderLines) && AllAscii(kTitles) && AllAscii(kFunctionNames) && AllAscii(kRepeatUnits) &&
              AllAscii(kSelectionLines) && AllAscii(kDayNames));

}  // namespace

// Writes at most w - 1 characters, then zeros up to index w of the field, w + 1 bytes in all, and
// returns the position of the last zero. Writes past kBlockSize are dropped, but pos still
// advances.
int PutFixedText(TableBlock& block, int& pos, std::string_view text, int w) {
  // This keeps at least one zero after the text even when the next field overwrites the last zero;
  // a w below 1 writes no characters.
  size_t n = std::min(text.size(), size_t(std::max(w - 1, 0)));
  auto put = [&](uint8_t b) {
    if (pos >= 0 && size_t(pos) < kBlockSize) block.Image[size_t(pos)] = b;
    ++pos;
  };
  for (size_t i = 0; i < n; ++i) put(uint8_t(text[i]));
  // e.g. "OFF" with w = 11 from position 0 puts characters at 0..2 and zeros at 3..11 and returns
  // 11, so the next field starts at 11 and each field takes w bytes.
  for (int i = int(n); i <= w; ++i) put(0);
  return pos - 1;
}

// Any system type other than Vortane and Miralex gets the NUVELO line.
std::string ModelBanner(int systemType) {
  switch (systemType) {
    case model::sysmodel::Vortane: return "VANTORIX Keldora                 VORTANE";
    case model::sysmodel::Miralex: return "VANTORIX Keldora                 MIRALEX";
    default: return "VANTORIX Keldora                  NUVELO";
  }
}

std::string ProjectBanner(platform::CodePage page, std::string_view projectFile, const platform::LocalDateTime& today) {
  // Only the file name after the last slash or backslash is shown.
  size_t cut = projectFile.find_last_of("/\\");
  std::string_view file = cut == std::string_view::npos ? projectFile : projectFile.substr(cut + 1);
  // In the code page first, so that every character is one byte of the field.
  std::string name = platform::EncodeFromUtf8(page, file);
  // The name is padded with blanks or cut to exactly 13 bytes.
  name.resize(13, ' ');
  char date[16];
  // Day, month and year are written as two digits each, the year by its last two digits.
  std::snprintf(date, sizeof date, "%02d%02d%02d", today.day % 100, today.month % 100, today.year % 100);
  // The line is 3 + 6 + 1 + 6 + 1 + 13 + 1 + 6 + 3 = 40 characters, the most a 41-wide field
  // keeps.
  return "***      <" + std::string(date) + " " + name + ">      ***";
}

void BuildLcdTextTable(TableBlock& block, const model::Env& env, const platform::LocalDateTime& today) {
  int p = 0;
  // Each field starts on the extra zero of the one before.
  auto put = [&](std::string_view text, int w) { p = PutFixedText(block, p, text, w); };
  auto group = [&](std::span<const std::string_view> texts, int w) {
    for (std::string_view t : texts) put(t, w);
  };
  group(kShortLabels, 11);
  group(kPrompts, 21);
  group(kLinePromptsBeforeBanners, 41);
  // The two banners sit between the line prompts and the header lines, in one 41-wide field each.
  put(ModelBanner(env.prj.SystemType), 41);
  put(ProjectBanner(env.codePage, env.prj.ProjectFile, today), 41);
  group(kHeaderLines, 41);
  group(kTitles, 20);
  // Only Nuvelo gets these three groups.
  if (env.prj.SystemType == model::sysmodel::Nuvelo) {
    group(kFunctionNames, 11);
    group(kRepeatUnits, 11);
    group(kSelectionLines, 42);
  }
  group(kDayNames, 7);
  // ImageLen = p leaves out the final trailing zero, which sits at index p.
  block.ImageLen = int16_t(p);
}

void BuildLcdTextTable(BuildJob& job, int tableNo) {
  // When JobBlock gives no block, nothing is built.
  if (TableBlock* block = JobBlock(job, tableNo)) BuildLcdTextTable(*block, job.env, job.Today);
}

}  // namespace centraltables

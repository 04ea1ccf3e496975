// The shipped language blocks: that each one that holds translations is complete, keeps what
// the program relies on in the English texts, and stays within the fields, code pages and
// character sets its texts end up in.
//
// A block that lists no text of its own is not translated yet: it shows the English texts
// (the Hebrew and Chinese blocks always do) and the checks on translations pass over it. A
// number above 1334 that a translated block lacks shows the English text too, until a later
// pass translates it; the completeness test names such numbers on its output.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "centraltables/TvTexts.h"
#include "model/MessageBlock.h"
#include "model/MessageRanges.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "model/TextCase.h"
#include "model/TextTables.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"
#include "modules/PresetLists.h"
#include "platform/Codepage.h"
#include "support/MemoryControls.h"

extern const std::pair<std::string_view, std::string_view> kMessageFiles[];

using namespace model;
using platform::CodePage;

namespace {

struct Language {
  int32_t base;
  const char* file;
  CodePage page;  // the code page its record texts are stored in
};

constexpr Language kLanguages[] = {
    {0, "en.txt", CodePage::Cp1252},     {10000, "nl.txt", CodePage::Cp1252}, {20000, "fr.txt", CodePage::Cp1252},
    {30000, "de.txt", CodePage::Cp1252}, {40000, "es.txt", CodePage::Cp1252}, {50000, "it.txt", CodePage::Cp1252},
    {60000, "pt.txt", CodePage::Cp1252}, {5000, "he.txt", CodePage::Cp1255},  {15000, "hu.txt", CodePage::Cp1250},
    {25000, "ru.txt", CodePage::Cp1251}, {35000, "zh.txt", CodePage::Cp1252}, {45000, "lv.txt", CodePage::Cp1257},
};

std::string_view FileText(const char* name) {
  for (size_t i = 0; !kMessageFiles[i].first.empty(); ++i)
    if (kMessageFiles[i].first == name) return kMessageFiles[i].second;
  ADD_FAILURE() << "no message file " << name;
  return {};
}

// One block as its file holds it: without the English block, a number the file does not
// list is absent instead of falling back.
struct Block {
  const Language& lang;
  MessageCatalog own;
  std::map<int32_t, std::string> texts;  // what the file lists, UTF-8
};

const MessageCatalog& Shipped() { return MessageCatalog::Builtin(Program::Configuration); }

std::vector<int32_t> EnglishNumbers() { return Shipped().Numbers(); }

std::string English(int32_t msg) { return Shipped().Find(0, msg::FromNumber(msg)).value_or(""); }

Block ReadBlock(const Language& lang) {
  Block b{lang, MessageCatalog::FromFiles({FileText(lang.file)}, Program::Configuration), {}};
  for (int32_t n : EnglishNumbers())
    if (auto t = b.own.Find(lang.base, msg::FromNumber(n))) b.texts[n] = *t;
  return b;
}

// The blocks that hold translations (every block but English that lists texts).
std::vector<Block> TranslatedBlocks() {
  std::vector<Block> out;
  for (const Language& l : kLanguages)
    if (l.base != 0)
      if (Block b = ReadBlock(l); !b.texts.empty()) out.push_back(std::move(b));
  return out;
}

// The text a language shows for a number (English where its block has none), in UTF-8.
std::string Shown(const Language& l, int32_t msg) { return Shipped().Text(l.base, msg::FromNumber(msg)); }

// An Env in the language and its code page, on the shipped texts, its tables filled.
Env LanguageEnv(const Language& l) {
  Env env;
  env.codePage = l.page;
  env.prj.Options.LanguageBase = l.base;
  FillTextTables(env);
  return env;
}

size_t LeadingBlanks(std::string_view s) { return std::min(s.find_first_not_of(' '), s.size()); }
size_t TrailingBlanks(std::string_view s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? s.size() : s.size() - last - 1;
}
size_t Count(std::string_view s, std::string_view part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string_view::npos; p = s.find(part, p + part.size())) ++n;
  return n;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + size_t(k) < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
    out.push_back(cp);
    i += size_t(len);
  }
  return out;
}

// Whether a UTF-8 text survives its code page: every character of it is on the page.
bool OnPage(CodePage page, const std::string& utf8) {
  return platform::DecodeToUtf8(page, platform::EncodeFromUtf8(page, utf8)) == utf8;
}

// Texts that stay as in English in every language: codes and product names.
// clang-format off
const std::set<std::string> kSameEverywhere = {
    "OK", "FM", "CD", "AUX", "TV", "%P", "AIRZONE", "Baush Proxima Lite", "VANTORIX Domotic Systems ",
    "Delta-T \xC2\xB0" "C/10 Volt",
};
// clang-format on

// Per language, the texts that are the same word as in English.
// clang-format off
const std::map<int32_t, std::set<std::string>> kSameAsEnglish = {
    {10000,
     {"Audio", "Radio", "Camera", "Sensor", "Sensor?", "Type", "Interface", "Interfaces", "Dimmers", "Service",
      "Regime", "Weekend", "Week", "MENU", "Niveau", "Interval", "Fax", "E-mail", "Extra", "Help", "Index",
      "Info...", "Motor", "Modem", "Ventilator", "Formule", "Standby", "Reset", "min.", "record", "TAPE", "VIDEO",
      "D-TO-R-module", "Cont", "Wknd", "Simu", "Spec", "In", "sec", "min", "uur", "u", "m", "RADIO", "CAMERA", "s"}},
    {30000,
     {"Audio", "Radio", "Sensor", "Sensor?", "Name", "Option", "System", "Version", "Version:", "Revision",
      "Service", "Transparent", "Frost", "Normal", "Standby", "Fax", "Index", "Info...", "Motor", "Modem",
      "Auto / Auto", "TAPE", "VIDEO", "Simu", "min", "RADIO", "s"}},
    {20000,
     {"AUX (Extra)", "Action", "Audio", "Auto / Auto", "CD (Extra)", "Communication", "Communication active",
      "Compensation", "Condition", "Cont", "Copie", "Date", "E-mail", "FM (Extra)", "Fax", "Formule", "Index",
      "Interface", "Interfaces", "Long", "MENU", "Modem", "Niveau", "Normal", "Option", "Options", "Options...",
      "Radio", "SOURCE 6", "SOURCE 6 (Extra)", "SOURCE 7", "SOURCE 7 (Extra)", "SOURCE 8", "SOURCE 8 (Extra)",
      "Service", "Simu", "Table", "Transparent", "Type", "Version", "min.", "min", "RADIO", "s"}},
    {40000,
     {"AUX (Extra)", "Audio", "Auto / Auto", "CD (Extra)", "Cont", "Control", "Error", "FM (Extra)", "Fax",
      "Interfaces", "Motor", "No", "Normal", "Radio", "Sensor", "Simu", "Software incompatible", "VIDEO",
      "VIDEO (Extra)", "min.", "min", "RADIO", "s"}},
    {15000, {"AUX (Extra)", "Audio", "Auto / Auto", "CD (Extra)", "E-mail", "FM (Extra)", "Fax", "Modem", "Motor", "VIDEO"}},
    {25000, {"E-mail"}},
    {45000, {"Audio", "Auto / Auto", "Radio", "VIDEO", "min.", "min", "RADIO", "s"}},
    {50000,
     {"AUX (Extra)", "Audio", "Auto / Auto", "CD (Extra)", "Cont", "E-mail", "FM (Extra)", "Fax", "File", "Info...",
      "MENU", "MUTE", "Modem", "No", "Radio", "Regime", "Reset", "Reset/Reset", "Simu", "Spec", "Standby", "TAPE",
      "TAPE (Extra)", "VIDEO", "VIDEO (Extra)", "min.", "min", "RADIO", "s"}},
    {60000,
     {"AUX (Extra)", "Audio", "Auto / Auto", "CD (Extra)", "Cont", "E-mail", "FM (Extra)", "Fax", "Interface",
      "Interfaces", "MENU", "MUTE", "Modem", "Motor", "Normal", "Regime", "Sensor", "Sensor?", "Simu", "Standby",
      "TAPE", "TAPE (Extra)", "VIDEO", "VIDEO (Extra)", "min.", "min", "s"}},
};
// clang-format on

}  // namespace

TEST(MessageBlocks, ATranslatedBlockHoldsEveryNumberOfBothPrograms) {
  for (const Block& b : TranslatedBlocks()) {
    std::vector<int32_t> english;
    for (int32_t n : EnglishNumbers()) {
      const bool lacksIt = b.lang.base == 10000 && n == 919;  // the Dutch block has no 919
      if (lacksIt) {
        EXPECT_FALSE(Shipped().Find(b.lang.base, msg::FromNumber(n))) << b.lang.file;
      } else if (n <= 1334) {
        EXPECT_TRUE(b.texts.count(n)) << "message " << n << " in " << b.lang.file;
      } else if (!b.texts.count(n)) {
        english.push_back(n);
      }
    }
    if (!english.empty()) {
      std::cout << b.lang.file << " shows English for";
      for (int32_t n : english) std::cout << ' ' << n;
      std::cout << '\n';
    }
    // The clock program holds the same texts but the AIRZONE ones.
    const MessageCatalog& clock = MessageCatalog::Builtin(Program::Clock);
    for (int32_t n = 1331; n <= 1334; ++n) EXPECT_FALSE(clock.Find(b.lang.base, msg::FromNumber(n))) << n;
    EXPECT_EQ(clock.Find(b.lang.base, msg::FromNumber(1330)), Shipped().Find(b.lang.base, msg::FromNumber(1330)));
  }
}

// Every line of every block is one the program reads as it is meant (model/MessageBlock.h): a
// line it cannot read would hide its text, and the block would show English in its place.
TEST(MessageBlocks, EveryLineOfEveryBlockReads) {
  for (const Language& l : kLanguages) {
    int bases = 0;
    ForEachBlockLine(FileText(l.file), [&](int line, const BlockLine& parsed) {
      EXPECT_NE(parsed.kind, BlockLine::Bad) << l.file << ":" << line << ": \"" << parsed.line << '"';
      if (parsed.kind == BlockLine::Base) ++bases;
    });
    EXPECT_EQ(bases, l.base == 0 ? 0 : 1) << l.file;
  }
}

namespace {
// What keeps a walked range from being whole in one block, shown being the program's catalogue
// and own the block's file alone: a number of it the program has no text for (English lacks it,
// or the block marks it @absent), and a block that translates the range in part, whose list
// would show some entries in English. A block that lists none of the range shows it in English
// whole, as an untranslated block, or one where texts above 1334 are still to be translated, does.
std::vector<std::string> NotWhole(const MessageCatalog& shown, const MessageCatalog& own, int32_t base,
                                  MessageRange range) {
  if (range.Count() < 1) return {"the range ends before it starts"};
  std::vector<std::string> faults;
  std::string inEnglish;
  int listed = 0;
  for (msg::Id m : range) {
    const std::string number = std::to_string(msg::NumberOf(m));
    if (!shown.Find(base, m)) {
      faults.push_back(number + " has no text");
    } else if (own.Find(base, m)) {
      ++listed;
    } else {
      inEnglish += " " + number;
    }
  }
  if (listed > 0 && !inEnglish.empty()) faults.push_back("shows" + inEnglish + " in English");
  return faults;
}

std::string RangeName(MessageRange r) {
  return std::to_string(msg::NumberOf(r.first)) + ".." + std::to_string(msg::NumberOf(r.last));
}
}  // namespace

TEST(MessageBlocks, EveryWalkedRangeIsWholeInEveryBlock) {
  for (const Language& l : kLanguages) {
    const MessageCatalog own = MessageCatalog::FromFiles({FileText(l.file)}, Program::Configuration);
    for (MessageRange r : msgrange::kAll)
      EXPECT_EQ(NotWhole(Shipped(), own, l.base, r), std::vector<std::string>{}) << l.file << " " << RangeName(r);
  }
}

TEST(MessageBlocks, ARangeWithAGapIsNotWhole) {
  const char kEnglish[] = "3\tA\n4\tB\n5\tC\n7\tE\n";  // 6 is missing
  const char kWhole[] = "@base 10000\n3\tA'\n4\tB'\n5\tC'\n";
  const char kPart[] = "@base 20000\n3\tA'\n";
  const char kAbsent[] = "@base 30000\n@absent 4\n";
  const MessageCatalog shown = MessageCatalog::FromFiles({kEnglish, kWhole, kPart, kAbsent}, Program::Configuration);
  const MessageRange r35{msg::FromNumber(3), msg::FromNumber(5)}, r57{msg::FromNumber(5), msg::FromNumber(7)};
  struct Case {
    const char* file;
    int32_t base;
    MessageRange range;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {kEnglish, 0, r35, {}},
      {kWhole, 10000, r35, {}},
      {"", 40000, r35, {}},  // a block with no file shows English whole
      {kPart, 20000, r35, {"shows 4 5 in English"}},
      {kAbsent, 30000, r35, {"4 has no text"}},
      {kEnglish, 0, r57, {"6 has no text"}},
      {kWhole, 10000, r57, {"6 has no text", "shows 7 in English"}},
      {kPart, 20000, r57, {"6 has no text"}},
      {kEnglish, 0, {msg::FromNumber(5), msg::FromNumber(3)}, {"the range ends before it starts"}},
  };
  for (const Case& c : cases) {
    const MessageCatalog own = MessageCatalog::FromFiles({c.file}, Program::Configuration);
    EXPECT_EQ(NotWhole(shown, own, c.base, c.range), c.faults) << c.base << " " << RangeName(c.range);
  }
}

TEST(MessageBlocks, ATranslationKeepsTheBlanksAmpersandsAndBreaksOfTheEnglishText) {
  for (const Block& b : TranslatedBlocks())
    for (const auto& [n, text] : b.texts) {
      const std::string en = English(n);
      const std::string where = std::string(b.lang.file) + " message " + std::to_string(n);
      // Leading and trailing blanks join the text to what the program puts beside it.
      EXPECT_EQ(LeadingBlanks(text), LeadingBlanks(en)) << where;
      EXPECT_EQ(TrailingBlanks(text), TrailingBlanks(en)) << where;
      EXPECT_EQ(Count(text, "&&"), Count(en, "&&")) << where;
      EXPECT_EQ(Count(text, "\n\r"), Count(en, "\n\r")) << where;
      EXPECT_FALSE(text.empty()) << where;
    }
}

namespace {
// The TV interface's texts; 1176 among them is a module name.
bool IsTvText(int32_t n) { return n >= 1103 && n <= 1185 && n != 1176; }
}  // namespace

TEST(MessageBlocks, NoTextIsLeftInEnglishButTheAllowedOnes) {
  for (const Block& b : TranslatedBlocks()) {
    auto allowed = kSameAsEnglish.find(b.lang.base);
    for (const auto& [n, text] : b.texts) {
      if (text != English(n) || kSameEverywhere.count(text)) continue;
      // The TV shows Cyrillic as blanks: the Russian block keeps the English TV texts.
      if (b.lang.base == 25000 && IsTvText(n)) continue;
      EXPECT_TRUE(allowed != kSameAsEnglish.end() && allowed->second.count(text))
          << b.lang.file << " message " << n << " is the English \"" << text << "\"";
    }
  }
}

// French puts a no-break space before ":", "!", "?" and ";", so that the sign never wraps onto a
// line of its own; the TV's characters have none, so its texts take a blank there.
TEST(MessageBlocks, FrenchPutsANoBreakSpaceBeforeItsTwoPartSigns) {
  const Language& french = *std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                         [](const Language& l) { return l.base == 20000; });
  const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  for (const auto& [n, text] : ReadBlock(french).texts) {
    const std::u32string s = CodePoints(text);
    const char32_t space = IsTvText(n) ? U' ' : U'\u00A0';
    for (size_t i = 1; i < s.size(); ++i) {
      if (std::u32string_view(U":!?;").find(s[i]) == std::u32string_view::npos) continue;
      if (digit(s[i - 1]) && i + 1 < s.size() && digit(s[i + 1])) continue;  // a time of day
      EXPECT_EQ(s[i - 1], space) << "fr.txt message " << n << " \"" << text << "\" at " << i;
    }
  }
}

// Groups A, B and C of the TV interface's block and their field widths.
TEST(MessageBlocks, TvTextsFitTheirFieldsInTheTvCharacters) {
  struct Group {
    int32_t first, last, width;
  };
  const Group groups[] = {{1103, 1113, 25}, {1177, 1185, 25}, {1114, 1133, 11}, {1134, 1175, 29}};
  const auto words = [](const std::string& s) {
    std::set<std::string> out;
    std::string w;
    for (char c : s + " ") {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        w += c;
      } else if (!w.empty()) {
        out.insert(w);
        w.clear();
      }
    }
    return out;
  };
  for (const Language& l : kLanguages)
    for (const Group& g : groups)
      for (int32_t n = g.first; n <= g.last; ++n) {
        const std::string text = Shown(l, n), en = English(n);
        const std::string where = std::string(l.file) + " message " + std::to_string(n) + " \"" + text + "\"";
        const std::string bytes = platform::EncodeFromUtf8(l.page, text);
        EXPECT_LE(int(bytes.size() - TrailingBlanks(bytes)), g.width) << where;
        // The English texts stand as the system has them (its "!" shows as a blank there).
        if (text != en) {
          for (char32_t c : CodePoints(platform::DecodeToUtf8(l.page, bytes)))
            EXPECT_TRUE(c == U' ' || centraltables::TvCharCode(c) != 12) << where << ": U+" << std::hex << int(c);
        }
        // The key signs and key names that the texts tell the viewer to press.
        for (const char* sign : {"|", "<", ">", "^"}) EXPECT_EQ(Count(text, sign), Count(en, sign)) << where;
        const std::set<std::string> ours = words(text), theirs = words(en);
        for (const char* key : {"TV", "F2", "P"})
          EXPECT_TRUE(!theirs.count(key) || ours.count(key)) << where << " lacks the key " << key;
      }
}

TEST(MessageBlocks, RecordTextsFitTheirFieldsAndTheirCodePage) {
  struct RecordText {
    int32_t msg;
    const char* suffix;  // the longest the program puts behind it
    size_t width;
  };
  // clang-format off
  const RecordText texts[] = {
      // Room names of a new project, and of the rooms a received table names.
      {1060, "", 25}, {1061, "", 25}, {1062, "", 25}, {1063, "", 25}, {1064, "", 25}, {1059, " 49", 25},
      // The central unit's own inputs, and the touch panels they become on a smaller model.
      {267, "", 50}, {268, "", 50}, {269, "", 50}, {270, "", 50}, {271, "", 50}, {220, " 4", 50},
      // Module-type names given to the built-in and converted modules.
      {251, "", 50}, {261, "", 50}, {67, " (1 - 8)", 50}, {68, " (9 - 16)", 50}, {69, " (17 - 24)", 50},
      {70, " (249 - 256)", 50}, {74, " (249 - 256)", 50},
      // Default names of new interfaces and output modules, and of received flags and key comments.
      {61, " (249 - 256)", 50}, {62, " (249 - 256)", 50}, {1066, " (249 - 256)", 50}, {201, "", 50},
      {212, " 250", 50}, {77, " 49", 50}, {701, " 800", 50},
  };
  // clang-format on
  for (const Language& l : kLanguages)
    for (const RecordText& r : texts) {
      const std::string text = Shown(l, r.msg) + r.suffix;
      const std::string where = std::string(l.file) + " message " + std::to_string(r.msg) + " \"" + text + "\"";
      EXPECT_TRUE(OnPage(l.page, text)) << where << " is not on code page " << int(l.page);
      EXPECT_LE(platform::EncodeFromUtf8(l.page, text).size(), r.width) << where;
    }
}

// Without a CodePage key every block gets a page that holds all its texts, here on the C locale
// and on the locales of the languages that need a page of their own.
TEST(MessageBlocks, EveryBlockIsStoredInAPageThatHoldsItsTexts) {
  const char* const saved = std::getenv("LANG");
  const std::string before = saved ? saved : "";
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_CTYPE");
  for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8", "hu_HU.UTF-8", "lv_LV.UTF-8", "he_IL.UTF-8"}) {
    ::setenv("LANG", locale, 1);
    for (const Language& l : kLanguages) {
      const CodePage page = StoragePage(Shipped(), l.base, std::nullopt);
      EXPECT_TRUE(PageHoldsLanguage(Shipped(), l.base, page)) << l.file << " on " << locale << ": " << int(page);
      if (std::string_view(locale) == "C.UTF-8") {
        EXPECT_EQ(page, l.page) << l.file;
      }
    }
  }
  if (saved) ::setenv("LANG", before.c_str(), 1);
  else ::unsetenv("LANG");
}

TEST(MessageBlocks, ANewProjectStoresItsDefaultNamesInTheLanguagesCodePage) {
  for (const Language& l : kLanguages) {
    Env env = LanguageEnv(l);
    NewProject(env, 19200, l.base);
    SetSystemModel(env, sysmodel::Nuvelo);
    // The text's bytes in the code page, filled up with blanks, and nothing put in for a
    // character the page lacks.
    const auto expect = [&](std::string_view stored, int32_t msg) {
      const std::string text = Shown(l, msg);
      std::string bytes = platform::EncodeFromUtf8(l.page, text);
      const size_t fill = stored.size() - std::min(bytes.size(), stored.size());
      bytes.resize(stored.size(), ' ');
      EXPECT_EQ(stored, bytes) << l.file << " message " << msg;
      EXPECT_EQ(platform::DecodeToUtf8(l.page, stored), text + std::string(fill, ' ')) << l.file << " message " << msg;
    };
    for (int i = 0; i < 5; ++i) expect(env.prj.Rooms[size_t(i)].Name.View(), 1060 + i);
    for (int k = 1; k <= 5; ++k) expect(env.prj.Modules[size_t(k)].Name.View(), 266 + k);
  }
}

TEST(MessageBlocks, RussianAndHungarianNamesAreStoredInTheirOwnBytes) {
  const auto catalog = MessageCatalog::FromFiles(
      {FileText("en.txt"),
       "@base 25000\n1060\t\xD0\x9D\xD0\xB5\xD1\x82\n1061\t\xD0\x9A\xD1\x83\xD1\x85\xD0\xBD\xD1\x8F\n"
       "267\t\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4 1-8\n",  // Нет, Кухня, Вход 1-8
       "@base 15000\n1060\tNincs\n1061\tEl\xC5\x91szoba f\xC3\xBCrd\xC5\x91\n267\tBemenet 1-8\n"},  // Előszoba fürdő
      Program::Configuration);
  struct Case {
    int32_t base;
    CodePage page;
    std::string none, kitchen, input;
  } cases[] = {
      {25000, CodePage::Cp1251, "\xCD\xE5\xF2", "\xCA\xF3\xF5\xED\xFF", "\xC2\xF5\xEE\xE4 1-8"},
      {15000, CodePage::Cp1250, "Nincs", "El\xF5szoba f\xFCrd\xF5", "Bemenet 1-8"},
  };
  for (const Case& c : cases) {
    Env env;
    env.messages = &catalog;
    env.codePage = c.page;
    env.prj.Options.LanguageBase = c.base;
    FillTextTables(env);
    NewProject(env, 19200, c.base);
    SetSystemModel(env, sysmodel::Nuvelo);
    EXPECT_EQ(env.prj.Rooms[0].Name.RightTrimmed(), c.none) << c.base;
    EXPECT_EQ(env.prj.Rooms[1].Name.RightTrimmed(), c.kitchen) << c.base;
    EXPECT_EQ(env.prj.Modules[1].Name.RightTrimmed(), c.input) << c.base;
  }
}

// The module names that a model change compares with the stored names, and the words a value
// field takes for a number, must tell their meanings apart in every language.
TEST(MessageBlocks, ComparedAndParsedTextsStayDistinctAndNonNumeric) {
  const auto hasDigit = [](const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  for (const Language& l : kLanguages) {
    std::set<std::string> names;
    for (int32_t n = 267; n <= 271; ++n) {
      const std::string t = Shown(l, n);
      EXPECT_TRUE(names.insert(t).second) << l.file << " message " << n << " repeats \"" << t << "\"";
      EXPECT_TRUE(LeadingBlanks(t) == 0 && TrailingBlanks(t) == 0) << l.file << " message " << n;
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(t.front()))) << l.file << " message " << n;
    }
    // Word -> the number it stands for.
    std::map<std::string, int> meaning;
    const std::pair<int32_t, int> words[] = {{402, 100}, {404, 100}, {1044, 100}, {403, 0},
                                             {405, 0},   {1045, 0},  {401, 105}};
    for (const auto& [msg, number] : words) {
      const std::string w = UpperCase(l.page, platform::EncodeFromUtf8(l.page, Shown(l, msg)));
      EXPECT_FALSE(hasDigit(w) || w.empty()) << l.file << " message " << msg;
      const auto [it, fresh] = meaning.emplace(w, number);
      EXPECT_TRUE(fresh || it->second == number) << l.file << " message " << msg << " \"" << Shown(l, msg) << "\"";
    }
  }
}

TEST(MessageBlocks, ValueFieldWordsParseInEveryLanguage) {
  constexpr int kSwitch = 1, kDimming = 2, kMotorUpDown = 55, kUncoupled = 3;
  struct Word {
    int32_t msg;
    int sub;
    int raw;
  };
  const Word words[] = {{402, kSwitch, 255},       {403, kSwitch, 0},      {401, kSwitch, kUncoupled},
                        {404, kDimming, 255},      {405, kDimming, 0},     {401, kDimming, kUncoupled},
                        {1044, kMotorUpDown, 255}, {1045, kMotorUpDown, 0}};
  for (const Language& l : kLanguages) {
    const Env env = LanguageEnv(l);
    for (const Word& w : words) {
      const std::string word = GetMsg(env, msg::FromNumber(w.msg));
      // As the field shows it, and as the user may type it.
      for (const std::string& typed : {word, LowerCase(l.page, word)}) {
        testsupport::MemoryField field(typed, w.sub * 256 + 128);
        double min = 0, max = 105;
        ParseValueField(env, field, vkind::Level, min, max);
        EXPECT_EQ(field.Tag(), w.sub * 256 + w.raw) << l.file << " message " << w.msg << " typed \"" << typed << "\"";
        EXPECT_EQ(field.Text(), word) << l.file << " message " << w.msg;
      }
    }
  }
}

// What a value field shows with its unit reads back as the same value in every language, and the
// hours mark "u" that every language took before still reads as one.
TEST(MessageBlocks, ValueFieldUnitsParseInEveryLanguage) {
  struct Value {
    int kind;
    double min, max;  // as the dialogs pass them
    int raw;
  };
  const Value values[] = {{vkind::QuarterHours, 0, 250, 10}, {vkind::QuarterHours, 0, 250, 249},
                          {vkind::Seconds, 0, 250, 40},      {vkind::Seconds15, 0, 7200, 7200},
                          {vkind::Ms2, 24, 500, 200},        {vkind::Ms40, 0, 600, 12},
                          {vkind::HalfSeconds, 1, 10, 3}};
  for (const Language& l : kLanguages) {
    const Env env = LanguageEnv(l);
    for (const Value& v : values) {
      const std::string shown = FormatValue(env, v.kind, float(v.raw));
      for (const std::string& typed : {shown, UpperCase(l.page, shown)}) {
        testsupport::MemoryField field(typed, 0);
        double min = v.min, max = v.max;
        ParseValueField(env, field, v.kind, min, max);
        EXPECT_EQ(field.Tag(), v.raw) << l.file << " typed \"" << typed << "\"";
        EXPECT_EQ(field.Text(), shown) << l.file;
      }
    }
    testsupport::MemoryField old("2u 30", 0);
    double min = 0, max = 250;
    ParseValueField(env, old, vkind::QuarterHours, min, max);
    EXPECT_EQ(old.Tag(), 10) << l.file;
    // A door entry's composite-video input: its text gives the input back.
    for (int input = 1; input <= 4; ++input)
      EXPECT_EQ(modules::TypedFrequencyCode(modules::presettab::Doors,
                                            modules::FrequencyText(env, modules::presettab::Doors, input)),
                input)
          << l.file;
  }
}

// Access keys ("&" before a letter) must differ within a window, and within each menu of the
// main windows; a menu bar shares its window's keys.
TEST(MessageBlocks, AccessKeysAreUniqueWithinEachWindowAndMenu) {
  // Each menu of the two main windows and its items; the toolbar's texts are a group of their own.
  const std::pair<const char*, std::vector<const char*>> menuItems[] = {
      {"MnuFile",
       {"MnuFileNew", "MnuFileOpen", "MnuFileSave", "MnuFileSaveAs", "MnuFilePrint", "MnuFilePrinterSetup",
        "MnuFileExit"}},
      {"MnuFileNew", {"MnuFileNewNew"}},
      {"MnuEdit", {"MnuEditRooms", "MnuEditOutput", "MnuEditTouchpanel", "MnuEditFnc"}},
      {"MnuCommunication", {"MnuCommunicationTransmit"}},
      {"MnuOptions", {"MnuOptionsOptions", "View"}},
      {"MnuHelp", {"MnuHelpIndex", "MnuHelpAbout"}},
      {"mmuFile", {"mmuFileOpenVUV", "mmuFileNew", "mmuFileOpenCLK", "mmuFileSave", "mmuFileSaveAs", "mmuClose"}},
      {"mmuEdit", {"mmuEditNew", "mmuEditProp", "mmuDelete"}},
      {"mmuEditNew", {"mmuNieuw"}},
      {"mmuCom", {"mmuComSend", "mmuComGet"}},
      {"mnuhelp", {"mnuHelpIndex", "mnuHelpAbout"}},
      {"Tlb", {"Tlb"}},
  };
  std::map<std::string, std::string> menus;  // control -> its menu
  for (const auto& [menu, items] : menuItems)
    for (const char* item : items) menus[item] = menu;
  for (const Language& l : kLanguages) {
    const Env env = LanguageEnv(l);
    // Each window without a kind and in each of its kinds, which may give it other captions.
    for (const app::WindowEntry& w : app::Windows()) {
      if (!w.captions) continue;
      std::vector<int> kinds = {0};
      kinds.insert(kinds.end(), w.kinds.begin(), w.kinds.end());
      for (int kind : kinds) {
        const std::string window(w.name.Name());
        std::map<std::pair<std::string, std::string>, std::string> keys;  // (group, key) -> control
        for (const ui::Caption& c : w.captions(env, kind)) {
          if (c.part != ui::CaptionPart::Text || c.control == ui::kWindowTitle) continue;
          const auto menu = menus.find(c.control);
          const std::string group = menu == menus.end() ? window : menu->second;
          const std::string& t = c.text;
          for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] != '&') continue;
            if (t[i + 1] == '&') {
              ++i;
              continue;
            }
            const std::string key = UpperCase(l.page, t.substr(i + 1, 1));
            const auto [it, fresh] = keys.emplace(std::make_pair(group, key), c.control);
            EXPECT_TRUE(fresh) << l.file << " " << window << ": \"" << key << "\" of " << c.control << " is also "
                               << it->second << "'s";
          }
        }
      }
    }
  }
}

/*
 * Picks the code page that a project's record texts are stored in, and keeps env.codePage and the
 * stored bytes in step with it. StoragePage decides the page, and StoragePageOf and
 * ApplyStoragePage feed it from the environment. A language change is checked first by
 * TextsLostWithLanguage and MayChangeLanguage, then SetProjectLanguage recodes the texts, and
 * ChangeProjectLanguage also refills the tables and renames. PageHoldsLanguage tests a catalogue's
 * texts against a page and caches its answers for the built-in catalogues.
 */
#include "model/StoragePage.h"

#include <map>
#include <string>
#include <mutex>
#include <tuple>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StdBoxes.h"
#include "model/StoredTexts.h"
#include "model/TextTables.h"

namespace model {
// Only these four languages bring a page; any other value gives none, so StoragePage goes on to
// the locale.
std::optional<platform::CodePage> LanguageCodePage(int64_t languageBase) {
  switch (languageBase) {
    case lang::Russian: return platform::CodePage::Cp1251;
    case lang::Hungarian: return platform::CodePage::Cp1250;
    case lang::Latvian: return platform::CodePage::Cp1257;
    case lang::Hebrew: return platform::CodePage::Cp1255;
    default: return std::nullopt;
  }
}

platform::CodePage StoragePage(const MessageCatalog& messages, int64_t languageBase,
                               std::optional<platform::CodePage> key) {
  // The order decides: the key wins, then a language's own page, then the locale. The locale loses
  // only for a language whose catalogue texts it cannot hold; for example, such a language on a
  // Cp1251 desktop ends on Cp1252.
  if (key) return *key;
  if (auto page = LanguageCodePage(languageBase)) return *page;
  const platform::CodePage locale = platform::SystemCodePage();
  if (!IsLanguageBase(languageBase) || PageHoldsLanguage(messages, languageBase, locale)) return locale;
  return platform::CodePage::Cp1252;
}

platform::CodePage StoragePageOf(const Env& env, int64_t languageBase) {
  return StoragePage(CatalogOf(env), languageBase, env.codePageKey);
}

void ApplyStoragePage(Env& env) { env.codePage = StoragePageOf(env, env.prj.Options.LanguageBase); }

void SetProjectLanguage(Env& env, int32_t languageBase) {
  const platform::CodePage page = StoragePageOf(env, languageBase);
  // Recoding reads the texts in env.codePage, so it must run before the page is replaced; if the
  // page were set first, both pages would be equal and no byte would move.
  RecodeStoredTexts(env.prj, env.codePage, page);
  env.prj.Options.LanguageBase = languageBase;
  env.codePage = page;
}

void ChangeProjectLanguage(Env& env, int32_t languageBase) {
  // Taken before the change, because the program's names are matched in the language they were
  // given in.
  const ProgramNames own = ProgramNamesOf(env);  // known by their names in the language they are in
  SetProjectLanguage(env, languageBase);
  FillTextTables(env);
  NameAgain(env, own);
}

int TextsLostWithLanguage(const Env& env, int32_t languageBase) {
  const platform::CodePage page = StoragePageOf(env, languageBase);
  if (page == env.codePage) return 0;
  // The program's own names are given again in the new language: none of them is lost.
  Project users = env.prj;
  BlankProgramNames(users, ProgramNamesOf(env));
  return TextsLackingPage(users, env.codePage, page);
}

bool MayChangeLanguage(Env& env, int32_t languageBase) {
  const int lost = TextsLostWithLanguage(env, languageBase);
  if (lost == 0) return true;
  const std::string count = lost == 1 ? GetMsg(env, msg::OneTextOfTheProjectHoldsLettersTheCodePageLacks)
                                      : FillIn(GetMsg(env, msg::TextsOfTheProjectHoldLettersTheCodePageLacks),
                                               std::to_string(lost));
  const std::string text = count + kBoxBreak + GetMsg(env, msg::ChangeTheLanguageAllTheSame);
  // Default button 2, which a run without a Ui also answers; only an explicit Yes lets the change
  // go on.
  return MsgBox(env, text, platform::Buttons::YesNo, platform::Icon::Exclamation, 2, kTitleSystems) ==
         platform::Answer::Yes;
}

bool PageHoldsLanguage(const MessageCatalog& messages, int64_t languageBase, platform::CodePage page) {
  const auto holds = [&] {
    for (int32_t n : messages.Numbers())
      if (auto text = messages.Find(languageBase, msg::FromNumber(n)); text && !platform::FitsCodePage(page, *text))
        return false;
    return true;
  };
  // The built-in catalogues live as long as the program: their answers are kept.
  const bool builtin = &messages == &MessageCatalog::Builtin(Program::Configuration) ||
                       &messages == &MessageCatalog::Builtin(Program::Clock);
  // Only the built-in catalogues are cached by address; any other catalogue is tested again on
  // every call.
  if (!builtin) return holds();
  // The cache and its mutex are shared by all callers; holds() runs under the lock.
  static std::mutex mutex;
  static std::map<std::tuple<const MessageCatalog*, int64_t, int>, bool> known;
  std::lock_guard lock(mutex);
  const auto key = std::make_tuple(&messages, languageBase, int(page));
  if (auto it = known.find(key); it != known.end()) return it->second;
  return known.emplace(key, holds()).first->second;
}

bool WarnIfPageLacksLanguage(Env& env) {
  const MessageCatalog& messages = CatalogOf(env);
  const int64_t base = env.prj.Options.LanguageBase;
  const std::pair<int64_t, platform::CodePage> shown{base, env.codePage};
  // Without the key the page follows the language, or the user's locale where it needs none.
  if (!env.codePageKey || !IsLanguageBase(base) || env.pageWarning == shown ||
      PageHoldsLanguage(messages, base, env.codePage))
    return false;
  env.pageWarning = shown;
  // The box itself is in the language only where the page holds its text.
  const std::string own = messages.Text(base, msg::CodePageOfTrameloIniLacksLettersOfLanguage);
  // The language's own text is used only if the page holds it; otherwise the text of language 0 is
  // used, and the page number is filled in after encoding.
  const std::string text = platform::FitsCodePage(env.codePage, own)
                               ? own
                               : messages.Text(0, msg::CodePageOfTrameloIniLacksLettersOfLanguage);
  const std::string shownText = FillIn(platform::EncodeFromUtf8(env.codePage, text), std::to_string(int(env.codePage)));
  MsgBox(env, shownText, platform::Buttons::OK, platform::Icon::Exclamation);
  return true;
}

}  // namespace model

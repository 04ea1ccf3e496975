#pragma once
// The code page record texts are stored in. A `CodePage` key in the settings decides; without
// it, a language whose texts need a page of their own (Russian, Hungarian, Latvian, Hebrew)
// brings it, and the user's locale decides for the others where its page holds the language's
// texts (a western language on a Russian desktop takes 1252). So without the key every text of
// the program's own can be stored as it shows.
#include <cstdint>
#include <optional>

#include "model/Env.h"
#include "platform/Codepage.h"

namespace model {

class MessageCatalog;

// The page a language's texts are written in, for the languages that need one of their own.
std::optional<platform::CodePage> LanguageCodePage(int64_t languageBase);
platform::CodePage StoragePage(const MessageCatalog& messages, int64_t languageBase,
                               std::optional<platform::CodePage> key);
// The page the program stores in when `languageBase` is the project's language.
platform::CodePage StoragePageOf(const Env& env, int64_t languageBase);
// Sets `env.codePage` for the project's language and the settings' key.
void ApplyStoragePage(Env& env);
// The project's language becomes `languageBase`, and every stored text moves to the page it is
// stored in (a letter that page lacks becomes "?"): the texts are never read in another page.
void SetProjectLanguage(Env& env, int32_t languageBase);
// The same as the user changes the language of a project: the text tables follow, and the names
// the program gave by itself (ProgramNamesOf) are given again in the new language.
void ChangeProjectLanguage(Env& env, int32_t languageBase);
// How many stored texts would lose a letter if the project's language became `languageBase`;
// the program's own names, which a change gives again, are not among them.
int TextsLostWithLanguage(const Env& env, int32_t languageBase);
// Whether the language may become `languageBase`: at once where its page holds every stored
// text, else the user is asked first, told how many texts would lose letters.
bool MayChangeLanguage(Env& env, int32_t languageBase);

// Whether every text of the block can be stored in the page.
bool PageHoldsLanguage(const MessageCatalog& messages, int64_t languageBase, platform::CodePage page);
// Says once per language and page that the page the settings' key names cannot hold the
// project language's texts (names made from them would be stored with "?"). Returns whether it
// said so.
bool WarnIfPageLacksLanguage(Env& env);

}  // namespace model

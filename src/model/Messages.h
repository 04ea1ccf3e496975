#pragma once
// Message texts by number. The text of message m in the language with base b is the entry
// m + b of the program's string table; the table is compiled in from one file per language
// block under resources/messages.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Env.h"

namespace model {

// The language bases: message m of a language is entry m + its base.
namespace lang {
inline constexpr int32_t Dutch = 10000, English = 0, French = 20000, German = 30000, Spanish = 40000, Italian = 50000,
                         Portuguese = 60000, Hebrew = 5000, Hungarian = 15000, Russian = 25000, Chinese = 35000,
                         Latvian = 45000;
}  // namespace lang
// The twelve, in the order the language choice lists them.
inline constexpr int32_t kLanguageBases[] = {lang::Dutch,     lang::English, lang::French,     lang::German,
                                             lang::Spanish,   lang::Italian, lang::Portuguese, lang::Hebrew,
                                             lang::Hungarian, lang::Russian, lang::Chinese,    lang::Latvian};
bool IsLanguageBase(int64_t base);

class MessageCatalog {
 public:
  // The compiled-in texts of one program (the clock program has no msg::AirzoneInterface..msg::EdgeTriggered).
  static const MessageCatalog& Builtin(Program program);
  // A catalogue from block files' contents (tests use this for a block of their own).
  static MessageCatalog FromFiles(const std::vector<std::string_view>& files, Program program);

  // The UTF-8 text of message `msg` in block `base`; nullopt when the block has none.
  std::optional<std::string> Find(int64_t base, msg::Id msg) const;
  // As Find, but a missing text gives the English text of that number (empty when there is
  // none) and is recorded once on stderr.
  std::string Text(int64_t base, msg::Id msg) const;
  // Numbers of the English block.
  std::vector<int32_t> Numbers() const;
  bool HasBlock(int32_t base) const { return files_.count(base) != 0; }

 private:
  struct Block {
    std::map<int32_t, std::string> texts;
    std::set<int32_t> absent;
  };
  void AddFile(std::string_view text);
  // The block of `base` (nullptr when no file has one), its files parsed at its first use: a
  // program reads the texts of one language, and its start need not wait for the others.
  const Block* BlockOf(int32_t base) const;
  std::map<int32_t, std::vector<std::string_view>> files_;  // block files by base, in order
  mutable std::map<int32_t, Block> blocks_;                 // the blocks parsed so far
  Program program_ = Program::Configuration;
  mutable std::set<std::pair<int64_t, int64_t>> reported_;
};

// The catalogue the program's texts come from: the environment's own, or the built-in one.
const MessageCatalog& CatalogOf(const Env& env);
// The text of message `msg` in the project's language, in the program's code page.
std::string GetMsg(const Env& env, msg::Id msg);
// The same in an explicit language block.
std::string GetMsgIn(const Env& env, int64_t base, msg::Id msg);
// A text in the page's bytes (a message, a record's text) in UTF-8, for a box or a printed line
// that also names a file of the desktop, which the page may lack letters of.
std::string InUtf8(const Env& env, std::string_view text);
// A message text with the "%1" it holds replaced by `value`.
std::string FillIn(std::string text, std::string_view value);
// The same with "%1", "%2", ... replaced by the values in their order; a mark within a value is
// part of it and stays.
std::string FillIn(std::string text, std::initializer_list<std::string_view> values);

}  // namespace model

#include "model/Messages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "messages/MessageIds.h"

extern const std::pair<std::string_view, std::string_view> kMessageFiles[];

namespace model {
namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default:
          out += '\\';
          out += c;
          break;
      }
    } else {
      out += s[i];
    }
  }
  return out;
}

bool ParseInt(std::string_view s, int32_t& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ClockLacks(Program program, msg::Id msg) {
  return program == Program::Clock && msg >= msg::AirzoneInterface && msg <= msg::EdgeTriggered;
}

}  // namespace

bool IsLanguageBase(int64_t base) {
  return std::find(std::begin(kLanguageBases), std::end(kLanguageBases), base) != std::end(kLanguageBases);
}

// A block file: "@base N" names its block (English, base 0, when absent), "@absent N" marks a
// number the block does not hold, "# ..." is a comment, and every other line is the number, a
// TAB and the text with \n \r \t \\ escapes. Numbers a block does not list take the English text.
namespace {

// Calls line(text) for every line that is neither empty nor a comment, without its CR.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(pos, end - pos);
    pos = end + 1;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (l.empty() || l.front() == '#') continue;
    line(l);
  }
}

// The block a file fills: its last valid "@base" line, else English.
int32_t BaseOf(std::string_view text) {
  int32_t base = 0;
  ForEachLine(text, [&](std::string_view line) {
    int32_t n = 0;
    if (line.rfind("@base ", 0) == 0 && ParseInt(line.substr(6), n)) base = n;
  });
  return base;
}

}  // namespace

void MessageCatalog::AddFile(std::string_view text) { files_[BaseOf(text)].push_back(text); }

const MessageCatalog::Block* MessageCatalog::BlockOf(int32_t base) const {
  const std::lock_guard held(lock_.mutex);
  if (auto parsed = blocks_.find(base); parsed != blocks_.end()) return &parsed->second;
  auto files = files_.find(base);
  if (files == files_.end()) return nullptr;
  Block& block = blocks_[base];
  for (std::string_view text : files->second) {
    ForEachLine(text, [&](std::string_view line) {
      int32_t n = 0;
      if (line.rfind("@base ", 0) == 0) return;
      if (line.rfind("@absent ", 0) == 0) {
        if (ParseInt(line.substr(8), n)) block.absent.insert(n);
        return;
      }
      size_t tab = line.find('\t');
      if (tab == std::string_view::npos || !ParseInt(line.substr(0, tab), n)) return;
      block.texts[n] = Unescape(line.substr(tab + 1));
    });
  }
  return &block;
}

// The files given here may be gone once it returns: their blocks are parsed at once.
MessageCatalog MessageCatalog::FromFiles(const std::vector<std::string_view>& files, Program program) {
  MessageCatalog c;
  c.program_ = program;
  for (std::string_view f : files) c.AddFile(f);
  for (const auto& [base, texts] : c.files_) c.BlockOf(base);
  return c;
}

// The compiled-in files live as long as the program: their blocks are parsed when first asked for.
const MessageCatalog& MessageCatalog::Builtin(Program program) {
  static const auto make = [](Program p) {
    MessageCatalog c;
    c.program_ = p;
    for (size_t i = 0; !kMessageFiles[i].first.empty(); ++i) c.AddFile(kMessageFiles[i].second);
    return c;
  };
  if (program == Program::Clock) {
    static const MessageCatalog clock = make(Program::Clock);
    return clock;
  }
  static const MessageCatalog configuration = make(Program::Configuration);
  return configuration;
}

std::optional<std::string> MessageCatalog::Find(int64_t base, msg::Id msg) const {
  if (ClockLacks(program_, msg) || !IsLanguageBase(base)) return std::nullopt;
  const Block* english = BlockOf(0);
  const Block* block = BlockOf(int32_t(base));
  if (!block) block = english;  // a block with no file of its own is English
  if (!block) return std::nullopt;
  if (block->absent.count(msg::NumberOf(msg))) return std::nullopt;
  auto it = block->texts.find(msg::NumberOf(msg));
  if (it != block->texts.end()) return it->second;
  if (!english) return std::nullopt;
  auto en = english->texts.find(msg::NumberOf(msg));
  if (en == english->texts.end()) return std::nullopt;
  return en->second;
}

std::string MessageCatalog::Text(int64_t base, msg::Id msg) const {
  if (auto t = Find(base, msg)) return *t;
  if (const std::lock_guard held(lock_.mutex); reported_.insert({base, msg::NumberOf(msg)}).second)
    std::fprintf(stderr, "Tramelo: no text for message %lld in language %lld\n", (long long)msg::NumberOf(msg),
                 (long long)base);
  if (ClockLacks(program_, msg)) return {};
  const Block* english = BlockOf(0);
  if (!english) return {};
  auto en = english->texts.find(msg::NumberOf(msg));
  return en == english->texts.end() ? std::string() : en->second;
}

std::vector<int32_t> MessageCatalog::Numbers() const {
  std::vector<int32_t> out;
  const Block* english = BlockOf(0);
  if (!english) return out;
  for (const auto& [n, t] : english->texts)
    if (!ClockLacks(program_, msg::FromNumber(n))) out.push_back(n);
  return out;
}

const MessageCatalog& CatalogOf(const Env& env) {
  return env.messages ? *env.messages : MessageCatalog::Builtin(env.program);
}

std::string GetMsgIn(const Env& env, int64_t base, msg::Id msg) {
  return platform::EncodeFromUtf8(env.codePage, CatalogOf(env).Text(base, msg));
}

std::string GetMsg(const Env& env, msg::Id msg) { return GetMsgIn(env, env.prj.Options.LanguageBase, msg); }

std::string InUtf8(const Env& env, std::string_view text) { return platform::DecodeToUtf8(env.codePage, text); }

std::string FillIn(std::string text, std::string_view value) {
  if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace model

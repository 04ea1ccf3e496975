#include "model/Messages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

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
        default: out += '\\'; out += c; break;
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

bool ClockLacks(Program program, int64_t msg) { return program == Program::Clock && msg >= 1331 && msg <= 1334; }

}  // namespace

bool IsLanguageBase(int64_t base) {
  return std::find(std::begin(kLanguageBases), std::end(kLanguageBases), base) != std::end(kLanguageBases);
}

// A block file: "@base N" names its block (English, base 0, when absent), "@absent N" marks a
// number the block does not hold, "# ..." is a comment, and every other line is the number, a
// TAB and the text with \n \r \t \\ escapes. Numbers a block does not list take the English text.
void MessageCatalog::AddFile(std::string_view text) {
  int32_t base = 0;
  std::vector<std::pair<int32_t, std::string>> entries;
  std::set<int32_t> absent;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    int32_t n = 0;
    if (line.rfind("@base ", 0) == 0) {
      if (ParseInt(line.substr(6), n)) base = n;
      continue;
    }
    if (line.rfind("@absent ", 0) == 0) {
      if (ParseInt(line.substr(8), n)) absent.insert(n);
      continue;
    }
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || !ParseInt(line.substr(0, tab), n)) continue;
    entries.emplace_back(n, Unescape(line.substr(tab + 1)));
  }
  Block& block = blocks_[base];
  for (auto& [n, t] : entries) block.texts[n] = std::move(t);
  block.absent.insert(absent.begin(), absent.end());
}

MessageCatalog MessageCatalog::FromFiles(const std::vector<std::string_view>& files, Program program) {
  MessageCatalog c;
  c.program_ = program;
  for (std::string_view f : files) c.AddFile(f);
  return c;
}

const MessageCatalog& MessageCatalog::Builtin(Program program) {
  static const auto make = [](Program p) {
    std::vector<std::string_view> files;
    for (size_t i = 0; !kMessageFiles[i].first.empty(); ++i) files.push_back(kMessageFiles[i].second);
    return FromFiles(files, p);
  };
  static const MessageCatalog configuration = make(Program::Configuration);
  static const MessageCatalog clock = make(Program::Clock);
  return program == Program::Clock ? clock : configuration;
}

std::optional<std::string> MessageCatalog::Find(int64_t base, int64_t msg) const {
  if (ClockLacks(program_, msg) || !IsLanguageBase(base)) return std::nullopt;
  auto english = blocks_.find(0);
  auto block = blocks_.find(int32_t(base));
  if (block == blocks_.end()) block = english;  // a block with no file of its own is English
  if (block == blocks_.end()) return std::nullopt;
  if (block->second.absent.count(int32_t(msg))) return std::nullopt;
  auto it = block->second.texts.find(int32_t(msg));
  if (it != block->second.texts.end()) return it->second;
  if (english == blocks_.end()) return std::nullopt;
  auto en = english->second.texts.find(int32_t(msg));
  if (en == english->second.texts.end()) return std::nullopt;
  return en->second;
}

std::string MessageCatalog::Text(int64_t base, int64_t msg) const {
  if (auto t = Find(base, msg)) return *t;
  if (reported_.insert({base, msg}).second)
    std::fprintf(stderr, "Tramelo: no text for message %lld in language %lld\n", (long long)msg, (long long)base);
  if (ClockLacks(program_, msg)) return {};
  auto english = blocks_.find(0);
  if (english == blocks_.end()) return {};
  auto en = english->second.texts.find(int32_t(msg));
  return en == english->second.texts.end() ? std::string() : en->second;
}

std::vector<int32_t> MessageCatalog::Numbers() const {
  std::vector<int32_t> out;
  auto english = blocks_.find(0);
  if (english == blocks_.end()) return out;
  for (const auto& [n, t] : english->second.texts)
    if (!ClockLacks(program_, n)) out.push_back(n);
  return out;
}

std::string GetMsgIn(const Env& env, int64_t base, int64_t msg) {
  const MessageCatalog& c = env.messages ? *env.messages : MessageCatalog::Builtin(env.program);
  return platform::EncodeFromUtf8(env.codePage, c.Text(base, msg));
}

std::string GetMsg(const Env& env, int64_t msg) { return GetMsgIn(env, env.prj.Options.LanguageBase, msg); }

}  // namespace model

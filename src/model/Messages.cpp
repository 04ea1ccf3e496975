#include "model/Messages.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "messages/MessageIds.h"
#include "model/MessageBlock.h"

extern const std::pair<std::string_view, std::string_view> kMessageFiles[];

namespace model {
namespace {

bool ClockLacks(Program program, msg::Id msg) {
  return program == Program::Clock && msg >= msg::AirzoneInterface && msg <= msg::EdgeTriggered;
}

// The block a file (model/MessageBlock.h) fills: the one its last "@base" line names, else
// English. A number a block does not list takes the English text.
int32_t BaseOf(std::string_view text) {
  int32_t base = 0;
  ForEachBlockLine(text, [&](int, const BlockLine& line) {
    if (line.kind == BlockLine::Base) base = line.number;
  });
  return base;
}

}  // namespace

bool IsLanguageBase(int64_t base) {
  return std::find(std::begin(kLanguageBases), std::end(kLanguageBases), base) != std::end(kLanguageBases);
}

void MessageCatalog::AddFile(std::string_view text) { files_[BaseOf(text)].push_back(text); }

const MessageCatalog::Block* MessageCatalog::BlockOf(int32_t base) const {
  if (auto parsed = blocks_.find(base); parsed != blocks_.end()) return &parsed->second;
  auto files = files_.find(base);
  if (files == files_.end()) return nullptr;
  Block& block = blocks_[base];
  for (std::string_view text : files->second) {
    ForEachBlockLine(text, [&](int, const BlockLine& line) {
      if (line.kind == BlockLine::Absent) block.absent.insert(line.number);
      if (line.kind == BlockLine::Text) block.texts[line.number] = UnescapeBlockText(line.text);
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
  if (reported_.insert({base, msg::NumberOf(msg)}).second)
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

std::string FillIn(std::string text, std::string_view value) { return FillIn(std::move(text), {value}); }

std::string FillIn(std::string text, std::initializer_list<std::string_view> values) {
  // The marks are looked for in the message alone: a value may hold one (a "%2" typed, a file
  // named so), which is no place for the next value.
  struct Mark {
    size_t at, size;
    std::string_view value;
  };
  std::vector<Mark> marks;
  int k = 0;
  for (std::string_view value : values) {
    const std::string mark = "%" + std::to_string(++k);
    if (const size_t at = text.find(mark); at != std::string::npos) marks.push_back({at, mark.size(), value});
  }
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
  std::string filled;
  size_t from = 0;
  for (const Mark& m : marks) {
    if (m.at < from) continue;  // within a mark already filled in ("%1" of "%10")
    filled.append(text, from, m.at - from).append(m.value);
    from = m.at + m.size;
  }
  return filled.append(text, from);
}

}  // namespace model

// Writes the header of message names: one constant of the typed message id per number of the
// English block, named by the list of names kept in the sources, the text beside it. The build
// runs it whenever en.txt or the list changes:
//   make_message_ids <en.txt> <MessageNames.txt> <header>
//   make_message_ids --check <en.txt> <MessageNames.txt>
// A name is fixed once for its number and never comes from the text, so rewording a text moves no
// name. A number of en.txt the list does not name, a name the list gives twice, a name whose
// number en.txt lacks and a line either file cannot mean fail the build: the header is not
// written, and for a number without a name it prints the line to add to the list, with a name
// proposed from the text's first words for the developer to keep or better. --check reports the
// same and writes nothing.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/MessageBlock.h"

namespace {

struct Message {
  int number = 0;
  std::string text;  // as the file writes it, escapes and all
  std::string name;
  int line = 0;  // in en.txt
};

// A fault of a file, as a compiler reports one: "path:line: what".
struct Faults {
  std::vector<std::string> lines;
  void Add(const std::string& path, int line, const std::string& what) {
    lines.push_back(path + ":" + std::to_string(line) + ": " + what);
  }
};

// The "number TAB rest" lines of a file, read as the program reads a block (model/MessageBlock.h);
// `other` is called for every other line that is not blank or a comment.
template <class F>
std::vector<std::pair<int, model::BlockLine>> ReadNumbered(const std::string& file, F&& other) {
  std::vector<std::pair<int, model::BlockLine>> lines;
  model::ForEachBlockLine(file, [&](int line, const model::BlockLine& parsed) {
    if (parsed.kind == model::BlockLine::Text) lines.emplace_back(line, parsed);
    if (parsed.kind != model::BlockLine::Text && parsed.kind != model::BlockLine::Empty) other(line, parsed);
  });
  return lines;
}

// A line as it stands, its TABs shown: a blank before a TAB is what makes a line no message.
std::string Shown(std::string_view line) {
  std::string shown;
  for (char c : line) shown += c == '\t' ? std::string("<TAB>") : std::string(1, c);
  return "\"" + shown + "\"";
}

bool ReadFile(const char* path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  content = text.str();
  return bool(in);
}

// The messages of the English block in number order. The file is the English block: a line the
// program would read otherwise, or pass over, is a fault.
std::vector<Message> EnglishMessages(const std::string& path, const std::string& file, Faults& faults) {
  std::vector<Message> messages;
  std::map<int, int> lineOf;
  const auto other = [&](int line, const model::BlockLine& parsed) {
    if (parsed.kind == model::BlockLine::Bad)
      faults.Add(path, line, "not a message (the number, one TAB, the text): " + Shown(parsed.line));
    else if (parsed.kind == model::BlockLine::Absent)
      faults.Add(path, line, "the English block lacks no number: " + Shown(parsed.line));
    else if (parsed.number != 0) faults.Add(path, line, "the English block has the base 0: " + Shown(parsed.line));
  };
  for (const auto& [line, parsed] : ReadNumbered(file, other)) {
    if (auto [first, added] = lineOf.emplace(parsed.number, line); !added) {
      faults.Add(path, line,
                 std::to_string(parsed.number) + " is given twice, first on line " + std::to_string(first->second));
      continue;
    }
    messages.push_back({parsed.number, std::string(parsed.text), {}, line});
  }
  std::sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.number < b.number; });
  return messages;
}

// --- Proposals for numbers the list does not name yet ---

constexpr size_t kReadableLength = 24;

std::string Capitalised(std::string word) {
  bool allCaps = word.size() > 1;
  for (char c : word)
    if (std::islower(static_cast<unsigned char>(c))) allCaps = false;
  for (size_t i = 1; allCaps && i < word.size(); ++i) word[i] = char(std::tolower(static_cast<unsigned char>(word[i])));
  word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

// The words of a text. Placeholders (%1), access-key marks (&) and signs go; a lone "%" reads
// "Percent" and a literal "&&" reads "And"; an apostrophe joins ("Camera's" is one word).
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  const auto end = [&] {
    if (!word.empty()) words.push_back(Capitalised(word));
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c < 0x80 && std::isalnum(c)) {
      word += char(c);
    } else if (c == '\'' && !word.empty() && std::isalpha(static_cast<unsigned char>(next))) {
      continue;
    } else if (c == '\\' && next != '\0') {
      end();
      ++i;  // \n, \r, \t, \\ part words
    } else if (c == '%' && std::isdigit(static_cast<unsigned char>(next))) {
      end();
      ++i;
    } else if (c == '%') {
      end();
      words.push_back("Percent");
    } else if (c == '&' && next == '&') {
      end();
      words.push_back("And");
      ++i;
    } else if (c == '&') {
      continue;  // the access key's mark sits inside the word
    } else {
      end();
    }
  }
  end();
  return words;
}

// A name does not stop on a word that leads to the next one ("...OnAnd" reads "...OnAndOff").
bool Joins(const std::string& word) {
  static const char* const kJoining[] = {"A",  "An", "And", "Are", "As", "At",  "Be", "By",  "For",  "From", "Has",
                                         "In", "Is", "Its", "Of",  "Or", "The", "To", "Was", "Were", "With"};
  for (const char* j : kJoining)
    if (word == j) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& words, size_t used) {
  std::string name;
  for (size_t i = 0; i < used; ++i) name += words[i];
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name = "N" + name;
  return name;
}

// The first words of the text, enough to read (about 24 letters, not ending on a joining word),
// and more while the name is one already taken; the number behind it when the words run out.
std::string Proposal(const Message& m, const std::set<std::string>& taken) {
  const std::vector<std::string> words = WordsOf(m.text);
  size_t used = 0, length = 0;
  while (used < words.size() && (length < kReadableLength || Joins(words[used - 1]))) length += words[used++].size();
  while (used < words.size() && taken.count(Joined(words, used))) ++used;
  std::string name = Joined(words, used);
  if (name.empty()) name = "Message";
  if (taken.count(name) || name == "Message") name += "_" + std::to_string(m.number);
  return name;
}

// --- The list ---

bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c == '_' || (c > 0 && std::isalnum(static_cast<unsigned char>(c))); });
}

struct ListEntry {
  int number = 0;
  std::string name;
  int line = 0;
};

std::vector<ListEntry> ListEntries(const std::string& path, const std::string& file, Faults& faults) {
  std::vector<ListEntry> entries;
  const auto other = [&](int line, const model::BlockLine& parsed) {
    faults.Add(path, line, "not a line of the list (the number, one TAB, the name): " + Shown(parsed.line));
  };
  for (const auto& [line, parsed] : ReadNumbered(file, other))
    entries.push_back({parsed.number, std::string(parsed.text), line});
  return entries;
}

// Gives every message its name from the list, and adds the faults of the list. A number the list
// lacks gets no name: its fault proposes one.
void Name(std::vector<Message>& messages, const std::string& englishPath, const std::string& listPath,
          const std::vector<ListEntry>& list, Faults& faults) {
  std::map<int, std::string> byNumber;
  std::map<std::string, int> numberOf;
  std::map<int, int> lineOf;  // of a number in the list
  int previous = -1;
  for (const auto& [number, name, line] : list) {
    if (!IsIdentifier(name)) {
      faults.Add(listPath, line, std::to_string(number) + ": \"" + name + "\" is not a name of C++");
      continue;
    }
    if (number <= previous) faults.Add(listPath, line, std::to_string(number) + " " + name + ": out of number order");
    previous = std::max(previous, number);
    if (byNumber.count(number)) {
      faults.Add(listPath, line, std::to_string(number) + " is named twice: " + byNumber[number] + " and " + name);
      continue;
    }
    if (auto first = numberOf.find(name); first != numberOf.end()) {
      faults.Add(listPath, line,
                 name + " names both " + std::to_string(first->second) + " and " + std::to_string(number));
      continue;
    }
    byNumber[number] = name;
    numberOf[name] = number;
    lineOf[number] = line;
  }
  std::set<int> english;
  std::set<std::string> taken;
  for (const Message& m : messages) english.insert(m.number);
  for (const auto& [number, name] : byNumber) {
    taken.insert(name);
    if (!english.count(number))
      faults.Add(listPath, lineOf[number], name + " names " + std::to_string(number) + ", which en.txt lacks");
  }
  for (Message& m : messages) {
    if (auto it = byNumber.find(m.number); it != byNumber.end()) {
      m.name = it->second;
      continue;
    }
    const std::string proposal = Proposal(m, taken);
    taken.insert(proposal);  // two new texts get two proposals
    const bool numbered = proposal.find('_') != std::string::npos;
    faults.Add(englishPath, m.line,
               std::to_string(m.number) + " has no name; add to the list: " + std::to_string(m.number) + "\t" +
                   proposal + "  (\"" + m.text + "\")" +
                   (numbered ? ", a word of its use in place of the number" : ""));
  }
}

std::string Header(const std::vector<Message>& messages) {
  std::ostringstream out;
  out << "// Generated by the build from resources/MessageNames.txt and resources/messages/en.txt\n"
         "// (resources/MakeMessageIds.cpp); do not edit.\n"
         "#pragma once\n#include <cassert>\n#include <cstdint>\n\nnamespace msg {\n\n"
         "// A message, by the name the list fixes for its number; its English text stands beside it.\n"
         "enum class Id : int32_t {\n";
  for (const Message& m : messages) out << "  " << m.name << " = " << m.number << ",  // \"" << m.text << "\"\n";
  out << "};\n\n"
      << R"(// The names stand in the namespace (msg::EnterAName), still of the scoped type.
using enum Id;

// The message of a number that a table holds, a file gives or the code computes: every number
// that becomes a message goes through here.
constexpr Id FromNumber(int64_t number) { return Id(int32_t(number)); }
// The number of a message, for a table of numbers.
constexpr int32_t NumberOf(Id id) { return int32_t(id); }

// The message `offset` places after `first`, in a range of messages that follow each other.
constexpr Id Nth(Id first, int offset) { return Id(int32_t(first) + offset); }
// The same in the range `first` to `last`, which the message stays in.
constexpr Id Nth(Id first, [[maybe_unused]] Id last, int offset) {
  assert(offset >= 0 && offset <= int32_t(last) - int32_t(first));
  return Nth(first, offset);
}

}  // namespace msg
)";
  return out.str();
}

bool WriteIfChanged(const char* path, const std::string& header) {
  std::ifstream old(path, std::ios::binary);
  std::ostringstream before;
  before << old.rdbuf();
  if (old && before.str() == header) return true;  // unchanged: what includes it need not build again
  old.close();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << header;
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 4) {
    std::cerr << "usage: make_message_ids <en.txt> <MessageNames.txt> <header>\n"
                 "       make_message_ids --check <en.txt> <MessageNames.txt>\n";
    return 2;
  }
  const std::string englishPath = argv[check ? 2 : 1];
  const std::string listPath = argv[check ? 3 : 2];
  std::string english, list;
  if (!ReadFile(englishPath.c_str(), english) || !ReadFile(listPath.c_str(), list)) {
    std::cerr << "make_message_ids: cannot read " << englishPath << " or " << listPath << "\n";
    return 1;
  }
  Faults faults;
  std::vector<Message> messages = EnglishMessages(englishPath, english, faults);
  if (messages.empty()) {
    std::cerr << "make_message_ids: no messages in " << englishPath << "\n";
    return 1;
  }
  Name(messages, englishPath, listPath, ListEntries(listPath, list, faults), faults);
  for (const std::string& fault : faults.lines) std::cerr << fault << "\n";
  if (!faults.lines.empty()) {
    if (!check) std::cerr << "make_message_ids: " << argv[3] << " not written: the names need the list mended\n";
    return 1;
  }
  if (check) return 0;
  return WriteIfChanged(argv[3], Header(messages)) ? 0 : 1;
}

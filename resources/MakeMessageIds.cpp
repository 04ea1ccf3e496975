// Writes the header of message names: one constant of the typed message id per number of the
// English block, named by the list of names kept in the sources, the text beside it. The build
// runs it whenever en.txt or the list changes:
//   make_message_ids <en.txt> <MessageNames.txt> <header>
//   make_message_ids --check <en.txt> <MessageNames.txt>
// A name is fixed once for its number and never comes from the text, so rewording a text moves no
// name. For a number the list lacks the generator proposes a name (the CamelCase of the text's
// first words, as many as make it readable and tell it from the names in use) and prints it with
// the number, to be added to the list; the header takes it meanwhile. --check reports what the
// list lacks or holds wrongly and fails; a test runs it on the program's own texts.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Message {
  int number = 0;
  std::string text;  // as the file writes it, escapes and all
  std::string name;
};

// A file of "number TAB rest" lines, in the order it writes them; blank lines and others are
// skipped ('#' comments).
std::vector<std::pair<int, std::string>> ReadNumbered(const char* path, bool& read) {
  std::vector<std::pair<int, std::string>> lines;
  std::ifstream in(path, std::ios::binary);
  read = bool(in);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || tab == std::string::npos) continue;
    lines.emplace_back(std::stoi(line.substr(0, tab)), line.substr(tab + 1));
  }
  return lines;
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

// Gives every message its name from the list; returns the faults of the list, one line each. A
// number the list lacks, or a name it gives twice (after the first), takes a proposed name.
std::vector<std::string> Name(std::vector<Message>& messages, const std::vector<std::pair<int, std::string>>& list) {
  std::vector<std::string> faults;
  std::map<int, std::string> byNumber;
  std::map<std::string, int> numberOf;
  int previous = -1;
  for (const auto& [number, name] : list) {
    if (!IsIdentifier(name)) {
      faults.push_back(std::to_string(number) + ": \"" + name + "\" is not a name of C++");
      continue;
    }
    if (number <= previous) faults.push_back(std::to_string(number) + " " + name + ": out of number order");
    previous = std::max(previous, number);
    if (byNumber.count(number)) {
      faults.push_back(std::to_string(number) + " is named twice: " + byNumber[number] + " and " + name);
      continue;
    }
    if (auto first = numberOf.find(name); first != numberOf.end()) {
      faults.push_back(name + " names both " + std::to_string(first->second) + " and " + std::to_string(number));
      continue;
    }
    byNumber[number] = name;
    numberOf[name] = number;
  }
  std::set<int> english;
  std::set<std::string> taken;
  for (const Message& m : messages) {
    english.insert(m.number);
    if (auto it = byNumber.find(m.number); it != byNumber.end()) taken.insert(it->second);
  }
  for (const auto& [number, name] : byNumber)
    if (!english.count(number)) faults.push_back(name + " names " + std::to_string(number) + ", which en.txt lacks");
  for (Message& m : messages) {
    if (auto it = byNumber.find(m.number); it != byNumber.end()) {
      m.name = it->second;
      continue;
    }
    m.name = Proposal(m, taken);
    taken.insert(m.name);
    const bool numbered = m.name.find('_') != std::string::npos;
    faults.push_back(std::to_string(m.number) + " has no name; add to the list: " + std::to_string(m.number) + "\t" +
                     m.name + "  (\"" + m.text + "\")" +
                     (numbered ? ", a word of its use in place of the number" : ""));
  }
  return faults;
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
constexpr Id Nth(Id first, Id last, int offset) {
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
  const char* englishPath = argv[check ? 2 : 1];
  const char* listPath = argv[check ? 3 : 2];
  bool read = false;
  std::vector<Message> messages;
  for (auto& [number, text] : ReadNumbered(englishPath, read)) messages.push_back({number, text, {}});
  if (!read || messages.empty()) {
    std::cerr << "make_message_ids: no messages in " << englishPath << "\n";
    return 1;
  }
  std::sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.number < b.number; });
  const auto list = ReadNumbered(listPath, read);
  if (!read) {
    std::cerr << "make_message_ids: cannot read " << listPath << "\n";
    return 1;
  }
  const std::vector<std::string> faults = Name(messages, list);
  for (const std::string& fault : faults) std::cerr << listPath << ": " << fault << "\n";
  if (check) return faults.empty() ? 0 : 1;
  return WriteIfChanged(argv[3], Header(messages)) ? 0 : 1;
}

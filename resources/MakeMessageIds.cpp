// Writes the header of message names: one constant of the typed message id per number of the
// English block, named from its text, the text beside it. The build runs it whenever en.txt changes:
//   make_message_ids <en.txt> <header>
// A name is the CamelCase of the text's first words, as many as make it readable (about 24
// letters) and, where two texts begin alike, as many more as tell them apart; texts whose words are
// the same take their number behind the name of the lowest one ("Down", "Down_1045").
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Message {
  int number = 0;
  std::string text;  // as the file writes it, escapes and all
  std::vector<std::string> words;
  size_t used = 0;  // words in the name
  std::string name;
};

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

std::string NameOf(const Message& m) {
  std::string name;
  for (size_t i = 0; i < m.used; ++i) name += m.words[i];
  if (name.empty()) return "Message" + std::to_string(m.number);
  if (std::isdigit(static_cast<unsigned char>(name[0]))) name = "N" + name;
  return name;
}

// A name does not stop on a word that leads to the next one ("...OnAnd" reads "...OnAndOff").
bool Joins(const std::string& word) {
  static const char* const kJoining[] = {"A",  "An", "And", "Are", "As", "At",  "Be", "By",  "For",  "From", "Has",
                                         "In", "Is", "Its", "Of",  "Or", "The", "To", "Was", "Were", "With"};
  for (const char* j : kJoining)
    if (word == j) return true;
  return false;
}

void TakeReadableWords(Message& m) {
  size_t length = 0;
  while (m.used < m.words.size() && (length < kReadableLength || Joins(m.words[m.used - 1])))
    length += m.words[m.used++].size();
}

// Lengthens the names of texts that begin alike until they differ; true when a name grew.
bool TellApart(std::vector<Message>& messages) {
  std::map<std::string, std::vector<Message*>> byName;
  for (Message& m : messages) byName[NameOf(m)].push_back(&m);
  bool grew = false;
  for (auto& [name, group] : byName) {
    if (group.size() < 2) continue;
    bool differ = false;
    for (const Message* m : group) differ |= m->words != group.front()->words;
    if (!differ) continue;
    for (Message* m : group)
      if (m->used < m->words.size()) ++m->used, grew = true;
  }
  return grew;
}

// Texts of the same words: the lowest number keeps the name, the others take their number.
void NumberTheSame(std::vector<Message>& messages) {
  std::map<std::string, int> seen;
  for (Message& m : messages) {
    m.name = NameOf(m);
    if (seen[m.name]++) m.name += "_" + std::to_string(m.number);
  }
}

bool ReadMessages(const char* path, std::vector<Message>& messages) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || tab == std::string::npos) continue;
    Message m;
    m.number = std::stoi(line.substr(0, tab));
    m.text = line.substr(tab + 1);
    m.words = WordsOf(m.text);
    messages.push_back(m);
  }
  std::sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.number < b.number; });
  return true;
}

std::string Header(const std::vector<Message>& messages) {
  std::ostringstream out;
  out << "// Generated by the build from resources/messages/en.txt (resources/MakeMessageIds.cpp); do not edit.\n"
         "#pragma once\n#include <cstdint>\n\nnamespace msg {\n\n"
         "// A message number, named for its English text, which stands beside it.\nenum Id : int32_t {\n";
  for (const Message& m : messages) out << "  " << m.name << " = " << m.number << ",  // \"" << m.text << "\"\n";
  out << "};\n\n// The message `offset` places after `first`, in a range of messages.\n"
         "constexpr Id operator+(Id first, int offset) { return Id(int32_t(first) + offset); }\n\n"
         "}  // namespace msg\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_message_ids <en.txt> <header>\n";
    return 2;
  }
  std::vector<Message> messages;
  if (!ReadMessages(argv[1], messages) || messages.empty()) {
    std::cerr << "make_message_ids: no messages in " << argv[1] << "\n";
    return 1;
  }
  for (Message& m : messages) TakeReadableWords(m);
  while (TellApart(messages)) {
  }
  NumberTheSame(messages);
  const std::string header = Header(messages);
  std::ifstream old(argv[2], std::ios::binary);
  std::ostringstream before;
  before << old.rdbuf();
  if (old && before.str() == header) return 0;  // unchanged: what includes it need not build again
  old.close();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << header;
  return out.flush() ? 0 : 1;
}

#pragma once
// The lines of a message block file (resources/messages/*.txt). The program's catalogue and the
// build's generator of message names (resources/MakeMessageIds.cpp) both read them here, so the
// texts the program shows and the names the code uses come from the same lines. Plain C++: the
// generator is built before anything else.
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// One line of a block file. A line is exactly one of:
//   blank (nothing, or blanks and tabs only) or a comment ("#" first): Empty;
//   "@base N": Base, the language base of the file's block;
//   "@absent N": Absent, a number the block does not hold;
//   "N<TAB>text": Text, message N, its text the rest of the line (blanks kept);
// N being decimal digits only that fit 32 bits. Anything else is Bad, and a Bad line is no
// message: "12 <TAB>text" (a blank before the TAB), " 12<TAB>text", "-12<TAB>text" or "12 text".
// The catalogue passes over a Bad line; the generator fails the build on one in the English block.
struct BlockLine {
  enum Kind { Empty, Base, Absent, Text, Bad };
  Kind kind = Empty;
  int32_t number = 0;     // of a Base, Absent or Text line
  std::string_view text;  // of a Text line, as the file writes it (escapes not yet read)
  std::string_view line;  // the whole line, without its line end
};

// A line without its LF; a CR at its end (a file written with CR LF) is not part of it.
BlockLine ParseBlockLine(std::string_view line);

// Calls each(lineNumber, BlockLine) for every line of a file, counting from 1.
template <class F>
void ForEachBlockLine(std::string_view file, F&& each) {
  int number = 0;
  for (size_t pos = 0; pos < file.size();) {
    size_t end = file.find('\n', pos);
    if (end == std::string_view::npos) end = file.size();
    each(++number, ParseBlockLine(file.substr(pos, end - pos)));
    pos = end + 1;
  }
}

// The text of a Text line with its escapes read: \n, \r, \t and \\; a backslash before any other
// character, or at the end, stays as it is.
std::string UnescapeBlockText(std::string_view text);

}  // namespace model

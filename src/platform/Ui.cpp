/*
 * Picks the answer that a box's default button gives, and turns a text's line breaks into single
 * LFs for display.
 */
#include "platform/Ui.h"

namespace platform {

Answer DefaultAnswer(const Box& box) {
  static const Answer order[][3] = {
      {Answer::OK, Answer::OK, Answer::OK},           {Answer::OK, Answer::Cancel, Answer::Cancel},
      {Answer::Abort, Answer::Retry, Answer::Ignore}, {Answer::Yes, Answer::No, Answer::Cancel},
      {Answer::Yes, Answer::No, Answer::No},          {Answer::Retry, Answer::Cancel, Answer::Cancel}};
  // Rows follow the order of the Buttons enum; a defaultButton outside 1..3 means the first
  // button, and two-button rows repeat their last, so YesNo with 3 gives No.
  int i = box.defaultButton < 1 || box.defaultButton > 3 ? 0 : box.defaultButton - 1;
  return order[int(box.buttons)][i];
}

std::string DisplayText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      out += '\n';
      // LF CR and CR LF are one break.
      if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform

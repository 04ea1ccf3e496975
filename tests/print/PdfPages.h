#pragma once
// The pages of a PDF as Qt writes it: one page object each.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace printtest {

inline int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page(R"(/Type\s*/Page[^s])");
  return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace printtest

#pragma once
// A page device with fixed metrics that records everything printed on it: a text is 0.02 mm
// wide per point of font size and character, a line 0.4 mm high per point, so tests can work
// positions out by hand. The printable area is 200 x 280 mm unless a test sets it; a test can
// make lines taller, as fonts with more leading print them, characters as wide as a real font's
// (about 0.2 mm per point), and letters that reach beyond their lines. Each text is noted with
// what it shows: its bytes in the device's code page, or UTF-8 where the device was told so.
#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "platform/Printer.h"

namespace testsupport {

class RecordingPrinter : public platform::Printer {
 public:
  struct Font {
    std::string name = "Default";
    double size = 10;
    bool bold = false, italic = false, underline = false;
    bool operator==(const Font&) const = default;
  };
  struct Text {  // one Print
    int page;
    double x, y;
    std::string text;
    bool endLine;
    Font font;
    std::string shown;  // what the page shows, in UTF-8
  };
  struct Rect {
    int page;
    double x1, y1, x2, y2;
  };
  struct Picture {
    int page;
    platform::PrintPicture picture;
    double x, y;
  };

  double width = 200, height = 280;
  double lineMmPerPoint = 0.4;
  double widthMmPerPoint = 0.02;
  // How far the letters of every text reach beyond its line, as in a face whose accents stand
  // above its ascent: none unless a test sets it.
  double inkAboveMmPerPoint = 0, inkBelowMmPerPoint = 0;
  platform::CodePage codePage = platform::CodePage::Cp1252;

  void SetOrigin(double left, double top) override {
    originLeft_ = left;
    originTop_ = top;
  }
  double OriginLeft() const override { return originLeft_; }
  double OriginTop() const override { return originTop_; }
  double Width() const override { return width; }
  double Height() const override { return height; }
  double X() const override { return x_; }
  double Y() const override { return y_; }
  void SetX(double x) override { x_ = x; }
  void SetY(double y) override { y_ = y; }
  void SetFontName(const std::string& name) override { font_.name = name; }
  void SetFontSize(double points) override { font_.size = points; }
  void SetBold(bool on) override { font_.bold = on; }
  void SetItalic(bool on) override { font_.italic = on; }
  void SetUnderline(bool on) override { font_.underline = on; }
  double FontSize() const override { return font_.size; }
  void SetUtf8(bool on) override { utf8_ = on; }

  void Print(const std::string& text, bool endLine) override {
    texts.push_back({page_, x_, y_, text, endLine, font_, utf8_ ? text : platform::DecodeToUtf8(codePage, text)});
    if (endLine) {
      x_ = 0;
      y_ += LineHeight();
    } else {
      x_ += TextWidth(text);
    }
  }
  double TextWidth(const std::string& text) const override {
    return widthMmPerPoint * font_.size * static_cast<double>(Characters(text));
  }
  double TextHeight(const std::string&) const override { return LineHeight(); }
  Overhang TextOverhang(const std::string& text) const override {
    if (text.find_first_not_of(' ') == std::string::npos) return {};
    return {inkAboveMmPerPoint * font_.size, inkBelowMmPerPoint * font_.size};
  }
  double LineHeight() const { return lineMmPerPoint * font_.size; }

  void Rectangle(double x1, double y1, double x2, double y2) override { rects.push_back({page_, x1, y1, x2, y2}); }
  void DrawPicture(const platform::PrintPicture& p, double x, double y) override {
    pictures.push_back({page_, p, x, y});
  }
  void NewPage() override {
    ++page_;
    x_ = y_ = 0;
  }
  int Page() const override { return page_; }
  void EndDoc() override {
    ++ended;
    failed = failed || refusesAtEnd;
  }
  void KillDoc() override { ++killed; }
  bool Failed() const override { return failed; }

  const Font& CurrentFont() const { return font_; }
  // The texts of one page, in order.
  std::vector<Text> OnPage(int page) const {
    std::vector<Text> out;
    for (const Text& t : texts)
      if (t.page == page) out.push_back(t);
    return out;
  }
  // Where a printed text's ink ends: its blanks at the end print nothing.
  double InkRight(const Text& t) const {
    const size_t end = t.shown.find_last_not_of(' ');
    return t.x + widthMmPerPoint * t.font.size *
                     double(end == std::string::npos ? 0 : CodePoints(t.shown.substr(0, end + 1)));
  }
  // The first text printed that equals `text`, or nullptr.
  const Text* Find(const std::string& text) const {
    for (const Text& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  std::vector<Text> texts;
  std::vector<Rect> rects;
  std::vector<Picture> pictures;
  int ended = 0, killed = 0;
  bool failed = false;        // set by a test: the device refuses the document
  bool refusesAtEnd = false;  // set by a test: the device refuses the document handed to it at its end

 private:
  static size_t CodePoints(const std::string& utf8) {
    size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }
  // Page bytes are one character each.
  size_t Characters(const std::string& text) const { return utf8_ ? CodePoints(text) : text.size(); }

  bool utf8_ = false;
  double originLeft_ = 0, originTop_ = 0;
  double x_ = 0, y_ = 0;
  int page_ = 1;
  Font font_;
};

}  // namespace testsupport

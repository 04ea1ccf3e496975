#pragma once
// The page device over a QPrinter (a printer or a PDF file) and QPainter. The painter starts
// with the first output, so a run that prints nothing makes no job.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/Codepage.h"
#include "platform/Printer.h"

namespace platform {

// Qt's PDF printer without a file, which is what a system without any printer gives until the
// printer set-up names a file: it prints nowhere.
bool PrintsNowhere(const QPrinter& printer);

// Draws a picture on the painter, in millimetres from its upper-left corner, filling its size.
using PictureDrawing = std::function<void(QPainter& painter, const PrintPicture& picture)>;

// A picture drawn into an image on the paper's white, as sharp as the printer makes its lines
// (10 pixels to the millimetre).
QImage PictureImage(const PictureDrawing& draw, const PrintPicture& picture);

class QtPrinter : public Printer {
 public:
  // A picture that stands in a few places is drawn there as lines, which the printer makes as
  // sharp as it can and which cost little on each page. One that stands in many places is drawn
  // once a run into an image, which the PDF holds once however often it stands on the pages.
  static constexpr int kPlacesForAnImage = 50;

  QtPrinter(QPrinter& printer, CodePage codePage, PictureDrawing pictures = {});
  ~QtPrinter() override;

  void SetOrigin(double left, double top) override;
  double OriginLeft() const override { return originLeft_; }
  double OriginTop() const override { return originTop_; }
  double Width() const override;
  double Height() const override;
  double X() const override { return x_; }
  double Y() const override { return y_; }
  void SetX(double x) override { x_ = x; }
  void SetY(double y) override { y_ = y; }
  void SetFontName(const std::string& name) override;
  void SetFontSize(double points) override;
  void SetBold(bool on) override {
    font_.setBold(on);
    measures_ = nullptr;
  }
  void SetItalic(bool on) override {
    font_.setItalic(on);
    measures_ = nullptr;
  }
  void SetUnderline(bool on) override {
    font_.setUnderline(on);
    measures_ = nullptr;
  }
  double FontSize() const override { return font_.pointSizeF(); }
  void SetUtf8(bool on) override { utf8_ = on; }
  void Print(const std::string& text, bool endLine) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Rectangle(double x1, double y1, double x2, double y2) override;
  void DrawPicture(const PrintPicture& picture, double x, double y) override;
  void NewPage() override;
  int Page() const override { return page_; }
  void EndDoc() override;
  void KillDoc() override;

  bool Failed() const override { return failed_; }

 private:
  bool Start();
  double PxPerMm() const;
  QPointF Device(double x, double y) const;
  // The metrics of a font on the printer and the widths of the texts measured in it, in
  // millimetres, the page's bytes apart from UTF-8 texts: blocks are measured before they print
  // and the columns of a table are fitted to all its texts, so the same texts are measured often.
  struct Measures {
    QFontMetricsF metrics;
    std::unordered_map<std::string, double> widths[2];
  };
  // Those of the current font, kept for the run.
  Measures& Current() const;
  const QFontMetricsF& Metrics() const { return Current().metrics; }
  // A text as it prints: tabs join the parts of some headings and print as one blank.
  QString Printable(const std::string& text) const;
  // The image of a picture, drawn on the first use of its id at its size in the run.
  const QImage& Image(const PrintPicture& picture);

  QPrinter& printer_;
  CodePage codePage_;
  PictureDrawing pictures_;
  // The pictures drawn into images so far, by id and size in pixels.
  std::map<std::tuple<int, int, int>, QImage> images_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  mutable std::map<std::tuple<QString, double, bool, bool, bool>, Measures> fonts_;
  mutable Measures* measures_ = nullptr;
  double originLeft_ = 0, originTop_ = 0;
  double x_ = 0, y_ = 0;
  int page_ = 1;
  int pendingPages_ = 0;  // new pages asked for before the first output
  bool utf8_ = false;
  bool failed_ = false;
  bool done_ = false;
};

}  // namespace platform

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

class QtPrinter : public Printer {
 public:
  // `pictures` gives the image of a picture id, drawn at the picture's size in millimetres; it is
  // asked once for each id.
  QtPrinter(QPrinter& printer, CodePage codePage, std::function<QImage(int id)> pictures = {});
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
  // The image of a picture id, drawn on the first use of the id in the run.
  const QImage& Picture(int id);

  QPrinter& printer_;
  CodePage codePage_;
  std::function<QImage(int)> pictures_;
  std::map<int, QImage> images_;  // the pictures drawn so far, by id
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

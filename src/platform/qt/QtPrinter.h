#pragma once
// The page device over a QPrinter (a print queue or a PDF file) and QPainter. The document is
// drawn into a PDF of its own and handed over whole when it ends: a queue gets it as one job,
// a PDF file is replaced by it as a save replaces a project, so a print that is abandoned or
// fails on the way reaches neither. A run that prints nothing makes no job and no file.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Codepage.h"
#include "platform/Printer.h"
#include "platform/qt/PrintQueue.h"

namespace platform {

// The printer the programs print on, and the one the print tests and the benchmark print on:
// at the printer's high resolution (a PDF's is 1200 dots to the inch), where a font keeps its
// size in points; at the screen's, every font would be set in whole pixels of 1/96 inch.
std::unique_ptr<QPrinter> NewPrinter();

// A printer made as `printer` stands: its queue or its PDF file, its paper, copies, sides,
// colour, order, range, document name and the options of its jobs. The printer set-up works on
// one, so that its Cancel leaves the printer in force as it was. `queue`: false where the queue
// is not to be looked up (the print server does not answer), and the copy is a PDF printer.
std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter& printer, bool queue = true);

// Qt's PDF printer without a file, which is what a system without any printer gives until the
// printer set-up names a file: it prints nowhere.
bool PrintsNowhere(const QPrinter& printer);

// The options the printer set-up keeps for a queue's jobs whatever the user did with them (the
// pages per sheet, the job's banners, priority, billing and hold, the page set), and the sides.
inline const QStringList kOptionsOfEveryJob = {"number-up",   "number-up-layout", "job-sheets", "job-priority",
                                               "job-billing", "job-hold-until",   "page-set",   "sides"};

// What the printer set-up names its paper and orientation by, among the options chosen in it.
inline constexpr const char* kChosenPaper = "media";
inline constexpr const char* kChosenOrientation = "orientation-requested";

// After the printer set-up's OK on `printer`: of the options of every job, only those the user
// chose in it, as named in `chosen` (the printer's sides among them where the user chose them),
// even where they are what Qt's set-up shows to begin with; what the user left as it was shown is
// as `before` had it (the printer in force as the set-up opened, where the set-up kept its queue
// or its PDF file: Qt's set-up shows its own defaults of the paper and the pages per sheet), else
// the queue's or its instance's own. Asks the print server nothing.
void LeaveUnchosenToTheQueue(QPrinter& printer, const QStringList& chosen, const QPrinter* before = nullptr);
// Whether two printers print to the same queue, or both to a PDF file.
bool SameTarget(const QPrinter& a, const QPrinter& b);
// Of the options of every job a printer keeps, the value of one; empty where it keeps none.
QString KeptOption(const QPrinter& printer, const QString& option);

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

  // The document goes to `printer` as its set-up stands: to its queue, titled by its document
  // name, with its paper, copies and sides, or into its PDF file (`pdfFile` where given, for a
  // printer that has none); of either, only the pages of the set-up's range. A range that holds
  // none of the document's pages sends and writes nothing and is refused. The pages are drawn
  // without a word to the print server: only the hand-over to a queue speaks to it.
  // The print server is given `answerSeconds` at each step of the hand-over.
  QtPrinter(QPrinter& printer, CodePage codePage, PictureDrawing pictures = {}, const QString& pdfFile = {},
            int answerSeconds = kQueueAnswerSeconds);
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
  Overhang TextOverhang(const std::string& text) const override;
  void Rectangle(double x1, double y1, double x2, double y2) override;
  void DrawPicture(const PrintPicture& picture, double x, double y) override;
  void NewPage() override;
  int Page() const override { return page_; }
  // The copies and the last page first of a PDF file.
  bool DrawKept(const std::function<bool()>& goOn) override;
  void EndDoc() override;
  void KillDoc() override;

  bool Failed() const override { return failed_; }
  std::string Problem() const override { return problem_; }
  Refusal RefusedBy() const override { return refusal_; }
  int AnswerSeconds() const override { return failed_ && refusal_ == Refusal::NoAnswer ? answerSeconds_ : 0; }
  std::string Waits() const override { return waits_; }

 private:
  class Spool;
  // What a page shows, as it is drawn: kept where the pages are written only once the document
  // is whole (copies or the last page first into a PDF file).
  struct Drawn {
    enum Kind { Text, Box, Picture } kind;
    QPointF at;
    QString text;
    QFont font;
    QRectF box;
    PrintPicture picture;
  };

  bool Start();
  // Whether what is drawn now shows: the current page is in the set-up's range, and the PDF is
  // on it (the pages in the range before it begun, blank where nothing was drawn on them).
  bool OnPage();
  bool InRange(int page) const;
  void Draw(Drawn&& drawn);
  void Paint(const Drawn& drawn);
  // The finished document to the queue or the PDF file.
  void Deliver(std::string_view pdf);
  double PxPerMm() const;
  QPointF Device(double x, double y) const;
  // A font on the printer, its metrics there and the widths and overhangs of the texts measured in it,
  // in millimetres, the page's bytes apart from UTF-8 texts: a table's columns are fitted to its
  // texts and their words, which recur from row to row, a text that continues below is measured
  // at each break, and the width a printed text moves the position by is asked for again. Each
  // text is measured once in each font; the widths are kept for the run, one for each text and
  // font the run measured, and go with the device.
  struct Measures {
    QFontMetricsF metrics;
    QFont font;
    std::unordered_map<std::string, double> widths[2];
    std::unordered_map<std::string, Overhang> overhangs[2];
    // Of each character: whether it prints alone in a glyph of its own (see TextOverhang), and
    // then its overhang; each measured once.
    std::unordered_map<char16_t, std::optional<Overhang>> letters;
  };
  // Those of the current font, kept for the run.
  Measures& Current() const;
  const QFontMetricsF& Metrics() const { return Current().metrics; }
  // A text as it prints: tabs join the parts of some headings and print as one blank.
  QString Printable(const std::string& text) const;
  // The image of a picture, drawn at its own size on the first use of its id in the run: a
  // picture shown smaller somewhere is that image scaled, so the PDF holds it once.
  const QImage& Image(const PrintPicture& picture);

  QPrinter& printer_;
  const bool toFile_;
  const QString file_;  // the PDF file, where the document goes to one
  const QPageLayout layout_;
  const int resolution_;
  const QPageRanges range_;  // empty: every page
  const int copies_;         // drawn here (a PDF file); a queue makes its own
  const bool collate_, lastFirst_;
  const bool gray_;  // pictures in shades of grey, as the set-up's colour mode asks
  // What the pages are drawn on: a PDF writer of the printer's page layout and resolution, into
  // a file of the temporary folder that has no name there.
  std::unique_ptr<Spool> spool_;
  std::unique_ptr<QPdfWriter> writer_;
  CodePage codePage_;
  PictureDrawing pictures_;
  // The pictures drawn into images so far, by id.
  std::map<int, QImage> images_;
  std::unique_ptr<QPainter> painter_;
  std::optional<QFont> painterFont_;  // the font last given to the painter
  QFont font_;
  mutable std::map<std::tuple<QString, double, bool, bool, bool>, Measures> fonts_;
  mutable Measures* measures_ = nullptr;
  double originLeft_ = 0, originTop_ = 0;
  double x_ = 0, y_ = 0;
  int page_ = 1;
  int shownUpTo_ = 0;  // the last page of the document that the PDF has begun or kept
  int shownPages_ = 0;
  bool drawn_ = false;  // something on a page of the document, in the range or not
  // The pages in the range, as drawn, where they are written only at the end.
  std::optional<std::vector<std::vector<Drawn>>> kept_;
  bool utf8_ = false;
  bool failed_ = false;
  std::string problem_;
  Refusal refusal_ = Refusal::Target;
  const int answerSeconds_;
  std::string waits_;
  bool done_ = false;
};

}  // namespace platform

#include "platform/qt/QtPrinter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIODevice>
#include <QPrintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"
#include "platform/qt/PrintQueue.h"
#include "platform/qt/TextQt.h"

namespace platform {

std::unique_ptr<QPrinter> NewPrinter() { return std::make_unique<QPrinter>(QPrinter::HighResolution); }

bool PrintsNowhere(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

// The document as the PDF writer writes it: a file of the temporary folder that has a name
// there for no moment where the system allows it (else for the moment between its making and
// its removal), so that no spool outlives its run, however the run ends. Every write is
// checked: a folder that cannot hold the document is told, with the folder's name. The writer
// hands over a few bytes at a time; they reach the file a buffer at a time.
class QtPrinter::Spool : public QIODevice {
 public:
  ~Spool() override { Release(); }
  // The file goes, with its room.
  void Release() {
    if (map_) munmap(map_, size_t(size_));
    if (fd_ >= 0) ::close(fd_);
    map_ = nullptr;
    fd_ = -1;
    buffer_ = {};
  }
  bool open(OpenMode mode) override {
    folder_ = QFile::encodeName(QDir::tempPath()).toStdString();
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      std::string name = folder_ + "/tramelo-print-XXXXXX";
      fd_ = mkostemp(name.data(), O_CLOEXEC);
      if (fd_ >= 0) unlink(name.c_str());
    }
    if (fd_ < 0) return Fail(errno);
    return QIODevice::open(mode);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  // The folder and the system's reason where a write failed.
  const std::string& Problem() const { return problem_; }
  // The whole document once every write succeeded and it ends as a PDF ends, else nothing.
  std::optional<std::string_view> Whole() {
    if (!Flush()) return std::nullopt;
    void* map = size_ > 0 ? mmap(nullptr, size_t(size_), PROT_READ, MAP_SHARED, fd_, 0) : MAP_FAILED;
    if (map == MAP_FAILED) {
      Fail(size_ > 0 ? errno : EIO);
      return std::nullopt;
    }
    map_ = map;
    const std::string_view pdf(static_cast<const char*>(map), size_t(size_));
    constexpr std::string_view kEnd = "%%EOF";
    if (pdf.substr(0, 5) != "%PDF-" || pdf.find(kEnd, pdf.size() > 32 ? pdf.size() - 32 : 0) == pdf.npos) {
      Fail(EIO);
      return std::nullopt;
    }
    return pdf;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (!problem_.empty()) return -1;
    // The writer writes from start to end; anything else would leave a hole.
    if (pos() != size_) return Fail(ESPIPE), -1;
    if (buffer_.size() + size_t(size) > kBuffer && !Flush()) return -1;
    if (size_t(size) >= kBuffer) {
      if (const int err = WriteAll(fd_, std::string_view(data, size_t(size)))) return Fail(err), -1;
    } else {
      buffer_.append(data, size_t(size));
    }
    size_ += size;
    return size;
  }

 private:
  static constexpr size_t kBuffer = 64 * 1024;
  // What is buffered into the file.
  bool Flush() {
    if (!problem_.empty()) return false;
    if (const int err = WriteAll(fd_, buffer_)) return Fail(err);
    buffer_.clear();
    return true;
  }
  bool Fail(int err) {
    if (problem_.empty()) problem_ = folder_ + ": " + std::strerror(err);
    return false;
  }
  std::string folder_, problem_;
  std::string buffer_;
  int fd_ = -1;
  qint64 size_ = 0;
  void* map_ = nullptr;
};

namespace {

constexpr double kImagePxPerMm = 10;

QSize ImageSize(const PrintPicture& picture) {
  return {int(picture.widthMm * kImagePxPerMm + 0.5), int(picture.heightMm * kImagePxPerMm + 0.5)};
}

constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);  // Qt's key of them, name and value

// The options of the printer set-up a queue takes with the job: the paper the pages are drawn
// on, the copies, and what the set-up chose beyond them (sides, pages per sheet, banners,
// priority, the driver's own settings), which it keeps in the print engine. The page range is
// no queue's: only its pages are drawn.
JobOptions JobOptionsOf(const QPrinter& printer) {
  JobOptions options{{"media", printer.pageLayout().pageSize().key().toStdString()}};
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  if (printer.pageOrder() == QPrinter::LastPageFirst) options.emplace_back("outputorder", "reverse");
  const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
    if (chosen[i] != "page-ranges") options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
  return options;
}

// The sides a queue prints on for a duplex mode.
QString SidesOf(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
  switch (duplex) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexAuto:
      return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
  }
  return {};
}

// Where a text puts ink, from the point its baseline starts at, as a painter draws it there with
// `font`: the box of its outlines. Qt's tight bounding box of a text leaves out the glyphs that
// take no room on the line, the marks over and under the letters (the points of a Hebrew word,
// accents stacked on a letter), has nothing for a text made of them only, and in a face that
// stands in for another's missing letters may end short of their ink.
QRectF OutlinesOf(const QString& text, const QFont& font) {
  QPainterPath outlines;
  outlines.addText(0, 0, font, text);
  return outlines.isEmpty() ? QRectF() : outlines.boundingRect();
}

}  // namespace

std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter& printer, bool queue) {
  std::unique_ptr<QPrinter> copy = NewPrinter();
  if (printer.outputFormat() == QPrinter::NativeFormat && queue) {
    copy->setPrinterName(printer.printerName());
  } else {
    copy->setOutputFormat(QPrinter::PdfFormat);
    copy->setOutputFileName(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString());
  }
  copy->setPageLayout(printer.pageLayout());
  copy->setCopyCount(printer.copyCount());
  copy->setCollateCopies(printer.collateCopies());
  copy->setDuplex(printer.duplex());
  copy->setColorMode(printer.colorMode());
  copy->setPageOrder(printer.pageOrder());
  copy->setPrintRange(printer.printRange());
  copy->setPageRanges(printer.pageRanges());
  copy->setDocName(printer.docName());
  copy->setCreator(printer.creator());
  if (copy->outputFormat() == QPrinter::NativeFormat)
    copy->printEngine()->setProperty(kCupsOptions, printer.printEngine()->property(kCupsOptions));
  return copy;
}

bool SameTarget(const QPrinter& a, const QPrinter& b) {
  return a.outputFormat() == b.outputFormat() &&
         (a.outputFormat() == QPrinter::PdfFormat || a.printerName() == b.printerName());
}

QString KeptOption(const QPrinter& printer, const QString& option) {
  if (printer.outputFormat() != QPrinter::NativeFormat) return {};
  const QStringList set = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < set.size(); i += 2)
    if (set[i] == option) return set[i + 1];
  return {};
}

void LeaveUnchosenToTheQueue(QPrinter& printer, const QStringList& chosen, const QPrinter* before) {
  const bool same = before && SameTarget(printer, *before);
  if (same && !chosen.contains(kChosenPaper)) printer.setPageSize(before->pageLayout().pageSize());
  if (same && !chosen.contains(kChosenOrientation)) printer.setPageOrientation(before->pageLayout().orientation());
  if (printer.outputFormat() != QPrinter::NativeFormat) return;
  const QStringList set = printer.printEngine()->property(kCupsOptions).toStringList();
  QStringList kept;
  for (qsizetype i = 0; i + 1 < set.size(); i += 2)
    if (!kOptionsOfEveryJob.contains(set[i]) || (chosen.contains(set[i]) && set[i] != "sides"))
      kept << set[i] << set[i + 1];
  if (same) {
    const QStringList was = before->printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < was.size(); i += 2)
      if (kOptionsOfEveryJob.contains(was[i]) && !chosen.contains(was[i]) && was[i] != "sides")
        kept << was[i] << was[i + 1];
  }
  // The set-up shows the sides in force, and gives them back as it shows them.
  if (chosen.contains("sides") || (same && !KeptOption(*before, "sides").isEmpty()))
    kept << "sides" << SidesOf(printer.duplex(), printer.pageLayout().orientation());
  printer.printEngine()->setProperty(kCupsOptions, kept);
}

QImage PictureImage(const PictureDrawing& draw, const PrintPicture& picture) {
  QImage image(ImageSize(picture), QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Opaque: the cheapest for the printer to take and the PDF engine to write.
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(kImagePxPerMm, kImagePxPerMm);
  draw(p, picture);
  return image;
}

QtPrinter::QtPrinter(QPrinter& printer, CodePage codePage, PictureDrawing pictures, const QString& pdfFile,
                     int answerSeconds)
    : printer_(printer),
      toFile_(printer.outputFormat() == QPrinter::PdfFormat || !pdfFile.isEmpty()),
      file_(pdfFile.isEmpty() && toFile_ ? printer.outputFileName() : pdfFile),
      layout_(printer.pageLayout()),
      resolution_(printer.resolution()),
      range_(printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges()),
      copies_(toFile_ ? std::max(1, printer.copyCount()) : 1),
      collate_(printer.collateCopies()),
      lastFirst_(toFile_ && printer.pageOrder() == QPrinter::LastPageFirst),
      gray_(printer.colorMode() == QPrinter::GrayScale),
      spool_(std::make_unique<Spool>()),
      writer_(std::make_unique<QPdfWriter>(spool_.get())),
      codePage_(codePage),
      pictures_(std::move(pictures)),
      answerSeconds_(answerSeconds) {
  writer_->setResolution(resolution_);
  writer_->setPageLayout(layout_);
  writer_->setTitle(printer.docName());
  writer_->setCreator(printer.creator());
  if (copies_ > 1 || lastFirst_) kept_.emplace();
  font_.setPointSizeF(10);
}

QtPrinter::~QtPrinter() {
  // A document left open is thrown away rather than half sent.
  if (painter_ && !done_) KillDoc();
}

double QtPrinter::PxPerMm() const { return resolution_ / 25.4; }

void QtPrinter::SetOrigin(double left, double top) {
  originLeft_ = left;
  originTop_ = top;
}

double QtPrinter::Width() const { return layout_.paintRectPixels(resolution_).width() / PxPerMm(); }

double QtPrinter::Height() const { return layout_.paintRectPixels(resolution_).height() / PxPerMm(); }

QPointF QtPrinter::Device(double x, double y) const {
  return {(x - originLeft_) * PxPerMm(), (y - originTop_) * PxPerMm()};
}

void QtPrinter::SetFontName(const std::string& name) {
  font_.setFamily(QString::fromStdString(name));
  measures_ = nullptr;
}

void QtPrinter::SetFontSize(double points) {
  if (points > 0 && points != font_.pointSizeF()) {
    font_.setPointSizeF(points);
    measures_ = nullptr;
  }
}

QtPrinter::Measures& QtPrinter::Current() const {
  if (!measures_) {
    const auto key = std::tuple(font_.family(), font_.pointSizeF(), font_.bold(), font_.italic(), font_.underline());
    auto it = fonts_.find(key);
    if (it == fonts_.end())
      it = fonts_.emplace(key, Measures{QFontMetricsF(font_, writer_.get()), QFont(font_, writer_.get()), {}, {}}).first;
    measures_ = &it->second;
  }
  return *measures_;
}

bool QtPrinter::Start() {
  if (painter_) return true;
  if (failed_) return false;
  // With no file name chosen there is nowhere to hand the document to.
  if (toFile_ && file_.isEmpty()) {
    failed_ = true;
    return false;
  }
  if (!spool_->open(QIODevice::WriteOnly)) {
    failed_ = true;
    refusal_ = Refusal::Spool;
    problem_ = spool_->Problem();
    return false;
  }
  painter_ = std::make_unique<QPainter>();
  painterFont_.reset();
  if (!painter_->begin(writer_.get())) {
    painter_.reset();
    failed_ = true;
    return false;
  }
  // The page runs left to right, whatever the first letter of a text.
  painter_->setLayoutDirection(Qt::LeftToRight);
  return true;
}

bool QtPrinter::InRange(int page) const { return range_.isEmpty() || range_.contains(page); }

bool QtPrinter::OnPage() {
  drawn_ = true;
  if (failed_ || !InRange(page_)) return false;
  if (kept_) {
    for (; shownUpTo_ < page_; ++shownUpTo_)
      if (InRange(shownUpTo_ + 1)) kept_->emplace_back();
    return true;
  }
  if (!Start()) return false;
  for (; shownUpTo_ < page_; ++shownUpTo_)
    if (InRange(shownUpTo_ + 1) && shownPages_++ > 0) writer_->newPage();
  return true;
}

void QtPrinter::Draw(Drawn&& drawn) {
  if (kept_) kept_->back().push_back(std::move(drawn));
  else Paint(drawn);
}

void QtPrinter::Paint(const Drawn& d) {
  switch (d.kind) {
    case Drawn::Text:
      // The painter resolves each font it is given for the device anew: one it holds it keeps.
      if (painterFont_ != d.font) {
        painter_->setFont(d.font);
        painterFont_ = d.font;
      }
      painter_->drawText(d.at, d.text);
      break;
    case Drawn::Box: {
      QPen pen(Qt::black);
      pen.setWidthF(0.3 * PxPerMm());
      painter_->setPen(pen);
      painter_->setBrush(Qt::NoBrush);
      painter_->drawRect(d.box);
      break;
    }
    case Drawn::Picture:
      if (gray_ || d.picture.placesInRun >= kPlacesForAnImage) {
        const QImage& image = Image(d.picture);
        if (!image.isNull()) painter_->drawImage(d.box, image);
        break;
      }
      painter_->save();
      painter_->translate(d.box.topLeft());
      painter_->scale(PxPerMm(), PxPerMm());
      pictures_(*painter_, d.picture);
      painter_->restore();
      break;
  }
}

QString QtPrinter::Printable(const std::string& text) const {
  return (utf8_ ? QString::fromUtf8(text) : ToQt(codePage_, text)).replace(QChar('\t'), QChar(' '));
}

void QtPrinter::Print(const std::string& text, bool endLine) {
  const QString s = Printable(text);
  if (!s.isEmpty() && OnPage()) {
    const QPointF at = Device(x_, y_);
    // A text whose letters run right to left starts at its place as any other does: a run of
    // its own in a line that runs left to right, so that the blanks at its end stand after it,
    // not before it on the left, and its words keep their order.
    const QString drawn = s.isRightToLeft() ? QChar(0x2067) + s + QChar(0x2069) : s;
    Draw({Drawn::Text, QPointF(at.x(), at.y() + Metrics().ascent()), drawn, font_, {}, {}});
  }
  if (endLine) {
    x_ = 0;
    y_ += TextHeight("Test");
  } else {
    x_ += TextWidth(text);
  }
}

double QtPrinter::TextWidth(const std::string& text) const {
  Measures& m = Current();
  auto& widths = m.widths[utf8_];
  const auto known = widths.find(text);
  if (known != widths.end()) return known->second;
  const double width = m.metrics.horizontalAdvance(Printable(text)) / PxPerMm();
  widths.emplace(text, width);
  return width;
}

double QtPrinter::TextHeight(const std::string&) const { return Metrics().height() / PxPerMm(); }

namespace {

// How far the ink of `shown` in `font` reaches above the line's ascent and below its descent, in
// device pixels: the letters' tight box joined with the box of their outlines as drawn, which
// holds the marks over and under letters and the letters a stand-in face draws.
std::pair<double, double> InkBeyondTheLine(const QString& shown, const QFontMetricsF& metrics, const QFont& font) {
  const QRectF letters = metrics.tightBoundingRect(shown);
  const QRectF ink = (letters.isEmpty() ? QRectF() : letters) | OutlinesOf(shown, font);
  if (ink.isEmpty()) return {0, 0};
  return {std::max(0.0, -ink.top() - metrics.ascent()), std::max(0.0, ink.bottom() - metrics.descent())};
}

// Whether `font` prints the letters of the writing system in the face it prints Latin letters in.
bool InTheLatinFace(const QFont& font, QFontDatabase::WritingSystem letters) {
  const QRawFont latin = QRawFont::fromFont(font, QFontDatabase::Latin);
  const QRawFont own = QRawFont::fromFont(font, letters);
  return own.familyName() == latin.familyName() && own.styleName() == latin.styleName() &&
         own.fontTable("head") == latin.fontTable("head");
}

// A character that prints as a glyph of its own on the baseline, in the font itself: of a script
// that joins no letters nor stacks marks, not a mark nor a sign that prints nothing. A text of
// such characters inks from the top of its highest glyph to the bottom of its lowest. The signs
// that every script shares (digits, blanks, brackets) print in the face of the letters beside
// them: so Greek and Cyrillic letters print alone only in a font that prints them in the face a
// sign is measured in alone, that of Latin letters.
bool PrintsAlone(QChar c, const QFontMetricsF& metrics, const QFont& font) {
  if (c.isSurrogate()) return false;
  switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Common: break;
    case QChar::Script_Greek:
      if (!InTheLatinFace(font, QFontDatabase::Greek)) return false;
      break;
    case QChar::Script_Cyrillic:
      if (!InTheLatinFace(font, QFontDatabase::Cyrillic)) return false;
      break;
    default: return false;
  }
  switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Separator_Space:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: return metrics.inFont(c);
    default: return false;
  }
}

}  // namespace

Printer::Overhang QtPrinter::TextOverhang(const std::string& text) const {
  Measures& m = Current();
  auto& overhangs = m.overhangs[utf8_];
  const auto known = overhangs.find(text);
  if (known != overhangs.end()) return known->second;
  // The ink of the letters and of the marks over and under them, from the baseline up (negative)
  // and down; the line holds the ascent above the baseline and the descent below it. Drawing a
  // text's outlines is the dearest measure of a print, so a text of letters that print alone is
  // measured by its letters, each once in each font.
  const QString shown = Printable(text);
  auto inMm = [&](const QString& ink) {
    const auto [above, below] = InkBeyondTheLine(ink, m.metrics, m.font);
    return Overhang{above / PxPerMm(), below / PxPerMm()};
  };
  Overhang overhang;
  for (const QChar c : shown) {
    auto letter = m.letters.find(c.unicode());
    if (letter == m.letters.end())
      letter = m.letters
                   .emplace(c.unicode(),
                            PrintsAlone(c, m.metrics, m.font) ? std::optional(inMm(QString(c))) : std::nullopt)
                   .first;
    if (!letter->second) return overhangs.emplace(text, inMm(shown)).first->second;
    overhang.Take(*letter->second);
  }
  overhangs.emplace(text, overhang);
  return overhang;
}

void QtPrinter::Rectangle(double x1, double y1, double x2, double y2) {
  if (OnPage()) Draw({Drawn::Box, {}, {}, {}, QRectF(Device(x1, y1), Device(x2, y2)).normalized(), {}});
}

const QImage& QtPrinter::Image(const PrintPicture& picture) {
  auto drawn = images_.find(picture.id);
  if (drawn != images_.end()) return drawn->second;
  PrintPicture whole = picture;
  if (picture.scale > 0) {
    whole.widthMm /= picture.scale;
    whole.heightMm /= picture.scale;
  }
  whole.scale = 1;
  QImage image = PictureImage(pictures_, whole);
  if (gray_) image = image.convertToFormat(QImage::Format_Grayscale8);
  // Another id may have the same picture: it then shares that one's image, and so the PDF
  // engine, which knows an image by its cache key, writes it once.
  for (const auto& [other, known] : images_)
    if (known == image) {
      image = known;
      break;
    }
  return images_.emplace(picture.id, std::move(image)).first->second;
}

void QtPrinter::DrawPicture(const PrintPicture& picture, double x, double y) {
  if (!pictures_ || !OnPage()) return;
  Draw({Drawn::Picture,
        {},
        {},
        {},
        QRectF(Device(x, y), QSizeF(picture.widthMm * PxPerMm(), picture.heightMm * PxPerMm())),
        picture});
}

void QtPrinter::NewPage() {
  ++page_;
  x_ = y_ = 0;
}

// The kept pages into the PDF: every copy, in the order the set-up asked.
bool QtPrinter::DrawKept(const std::function<bool()>& goOn) {
  if (!kept_ || kept_->empty() || !Start()) return true;
  std::vector<const std::vector<Drawn>*> order;
  for (const auto& page : *kept_) order.push_back(&page);
  if (lastFirst_) std::reverse(order.begin(), order.end());
  auto paint = [&](const std::vector<Drawn>& page) {
    if (goOn && !goOn()) return false;
    if (shownPages_++ > 0) writer_->newPage();
    for (const Drawn& d : page) Paint(d);
    return true;
  };
  for (int copy = 0; copy < (collate_ ? copies_ : 1); ++copy)
    for (const auto* page : order)
      for (int each = 0; each < (collate_ ? 1 : copies_); ++each)
        if (!paint(*page)) return false;
  kept_.reset();
  return true;
}

void QtPrinter::EndDoc() {
  done_ = true;
  DrawKept({});
  if (!painter_) {
    // Pages were drawn, none of them in the range: that is no print.
    if (drawn_ && !failed_ && !range_.isEmpty()) {
      failed_ = true;
      refusal_ = Refusal::Range;
      problem_ = range_.toString().toStdString();
    }
    return;
  }
  painter_->end();
  painter_.reset();
  const std::optional<std::string_view> pdf = spool_->Whole();
  if (pdf) Deliver(*pdf);
  else {
    failed_ = true;
    refusal_ = Refusal::Spool;
    problem_ = spool_->Problem();
  }
  spool_->Release();
}

void QtPrinter::Deliver(std::string_view pdf) {
  if (toFile_) {
    const WriteResult written = WriteFileAtomic(QFile::encodeName(file_).toStdString(), pdf);
    if (!written.ok) {
      failed_ = true;
      problem_ = written.error;
    }
    return;
  }
  const QueueResult queued = SubmitToQueue(printer_.printerName().toStdString(), pdf, printer_.docName().toStdString(),
                                           JobOptionsOf(printer_), answerSeconds_);
  waits_ = queued.waits;
  if (!queued.job) {
    failed_ = true;
    problem_ = queued.error;
    if (queued.noAnswer) refusal_ = Refusal::NoAnswer;
  }
}

void QtPrinter::KillDoc() {
  done_ = true;
  // Nothing of the pages drawn so far goes anywhere: the spool goes with them.
  if (painter_) painter_->end();
  painter_.reset();
  kept_.reset();
  spool_->Release();
}

}  // namespace platform

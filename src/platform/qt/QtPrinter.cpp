#include "platform/qt/QtPrinter.h"

#include <QDir>
#include <QFile>
#include <QPrintEngine>

#include "platform/AtomicFile.h"
#include "platform/qt/PrintQueue.h"
#include "platform/qt/TextQt.h"

namespace platform {

std::unique_ptr<QPrinter> NewPrinter() { return std::make_unique<QPrinter>(QPrinter::HighResolution); }

bool PrintsNowhere(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

namespace {

constexpr double kImagePxPerMm = 10;

QSize ImageSize(const PrintPicture& picture) {
  return {int(picture.widthMm * kImagePxPerMm + 0.5), int(picture.heightMm * kImagePxPerMm + 0.5)};
}

// The options of the printer set-up a queue takes with the job, as Qt's own printing hands
// them: the paper, copies, sides, and what the set-up's pages of options chose (pages per sheet,
// banners, priority, the driver's own settings), which Qt keeps in its print engine.
JobOptions JobOptionsOf(const QPrinter& printer) {
  JobOptions options{{"media", printer.pageLayout().pageSize().key().toStdString()}};
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);  // Qt's key of them, name and value
  const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
    options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
  return options;
}

}  // namespace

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

QtPrinter::QtPrinter(QPrinter& printer, CodePage codePage, PictureDrawing pictures)
    : printer_(printer), spool_(QPrinter::HighResolution), codePage_(codePage), pictures_(std::move(pictures)) {
  spool_.setOutputFormat(QPrinter::PdfFormat);
  spool_.setResolution(printer.resolution());
  spool_.setFullPage(printer.fullPage());
  spool_.setPageLayout(printer.pageLayout());
  spool_.setColorMode(printer.colorMode());
  spool_.setDocName(printer.docName());
  spool_.setCreator(printer.creator());
  font_.setPointSizeF(10);
}

QtPrinter::~QtPrinter() {
  // A document left open is thrown away rather than half sent.
  if (painter_ && !done_) KillDoc();
}

double QtPrinter::PxPerMm() const { return spool_.resolution() / 25.4; }

void QtPrinter::SetOrigin(double left, double top) {
  originLeft_ = left;
  originTop_ = top;
}

double QtPrinter::Width() const { return spool_.pageLayout().paintRectPixels(spool_.resolution()).width() / PxPerMm(); }

double QtPrinter::Height() const {
  return spool_.pageLayout().paintRectPixels(spool_.resolution()).height() / PxPerMm();
}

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
    if (it == fonts_.end()) it = fonts_.emplace(key, Measures{QFontMetricsF(font_, &spool_), {}}).first;
    measures_ = &it->second;
  }
  return *measures_;
}

bool QtPrinter::Start() {
  if (painter_) return true;
  if (failed_) return false;
  // With no file name chosen Qt's PDF engine refuses the document yet stays active, and the
  // printer then takes no new choice until the program ends.
  if (PrintsNowhere(printer_)) {
    failed_ = true;
    return false;
  }
  spoolFile_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath("tramelo-print-XXXXXX.pdf"));
  if (!spoolFile_->open()) {
    failed_ = true;
    problem_ = spoolFile_->errorString().toStdString();
    spoolFile_.reset();
    return false;
  }
  spool_.setOutputFileName(spoolFile_->fileName());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&spool_)) {
    painter_.reset();
    spoolFile_.reset();
    failed_ = true;
    return false;
  }
  for (; pendingPages_ > 0; --pendingPages_) spool_.newPage();
  return true;
}

QString QtPrinter::Printable(const std::string& text) const {
  return (utf8_ ? QString::fromUtf8(text) : ToQt(codePage_, text)).replace(QChar('\t'), QChar(' '));
}

void QtPrinter::Print(const std::string& text, bool endLine) {
  const QString s = Printable(text);
  if (!s.isEmpty() && Start()) {
    painter_->setFont(font_);
    const QPointF at = Device(x_, y_);
    painter_->drawText(QPointF(at.x(), at.y() + Metrics().ascent()), s);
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

void QtPrinter::Rectangle(double x1, double y1, double x2, double y2) {
  if (!Start()) return;
  QPen pen(Qt::black);
  pen.setWidthF(0.3 * PxPerMm());
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRectF(Device(x1, y1), Device(x2, y2)).normalized());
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
  if (!pictures_ || !Start()) return;
  const QRectF place(Device(x, y), QSizeF(picture.widthMm * PxPerMm(), picture.heightMm * PxPerMm()));
  if (picture.placesInRun >= kPlacesForAnImage) {
    const QImage& image = Image(picture);
    if (!image.isNull()) painter_->drawImage(place, image);
    return;
  }
  painter_->save();
  painter_->translate(place.topLeft());
  painter_->scale(PxPerMm(), PxPerMm());
  pictures_(*painter_, picture);
  painter_->restore();
}

void QtPrinter::NewPage() {
  ++page_;
  x_ = y_ = 0;
  if (painter_) spool_.newPage();
  else ++pendingPages_;
}

void QtPrinter::EndDoc() {
  done_ = true;
  if (!painter_) return;
  const bool drawn = painter_->end() && spool_.printerState() != QPrinter::Error;
  painter_.reset();
  if (drawn) Deliver();
  else failed_ = true;
  spoolFile_.reset();
}

void QtPrinter::Deliver() {
  const std::string spool = QFile::encodeName(spoolFile_->fileName()).toStdString();
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    std::string error;
    const std::optional<std::string> pdf = ReadWholeFile(spool, &error);
    const WriteResult written = pdf ? WriteFileAtomic(QFile::encodeName(printer_.outputFileName()).toStdString(), *pdf)
                                    : WriteResult{false, error};
    if (!written.ok) {
      failed_ = true;
      problem_ = written.error;
    }
    return;
  }
  const QueueResult queued = SubmitToQueue(printer_.printerName().toStdString(), spool,
                                           printer_.docName().toStdString(), JobOptionsOf(printer_));
  if (!queued.job) {
    failed_ = true;
    problem_ = queued.error;
  }
}

void QtPrinter::KillDoc() {
  done_ = true;
  // Nothing of the pages drawn so far goes anywhere: the spool goes with them.
  if (painter_) painter_->end();
  painter_.reset();
  spoolFile_.reset();
}

}  // namespace platform

#include "platform/qt/QtPrinter.h"

#include <QFile>

#include "platform/qt/TextQt.h"

namespace platform {

bool PrintsNowhere(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

namespace {

constexpr double kImagePxPerMm = 10;

QSize ImageSize(const PrintPicture& picture) {
  return {int(picture.widthMm * kImagePxPerMm + 0.5), int(picture.heightMm * kImagePxPerMm + 0.5)};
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
    : printer_(printer), codePage_(codePage), pictures_(std::move(pictures)) {
  font_.setPointSizeF(10);
}

QtPrinter::~QtPrinter() {
  // A document left open is thrown away rather than half sent.
  if (painter_ && !done_) KillDoc();
}

double QtPrinter::PxPerMm() const { return printer_.resolution() / 25.4; }

void QtPrinter::SetOrigin(double left, double top) {
  originLeft_ = left;
  originTop_ = top;
}

double QtPrinter::Width() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width() / PxPerMm();
}

double QtPrinter::Height() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height() / PxPerMm();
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
    if (it == fonts_.end()) it = fonts_.emplace(key, Measures{QFontMetricsF(font_, &printer_), {}}).first;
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
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    failed_ = true;
    return false;
  }
  for (; pendingPages_ > 0; --pendingPages_) printer_.newPage();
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
  const QSize size = ImageSize(picture);
  const auto key = std::tuple(picture.id, size.width(), size.height());
  auto drawn = images_.find(key);
  if (drawn != images_.end()) return drawn->second;
  QImage image = PictureImage(pictures_, picture);
  // Another id may have the same picture: it then shares that one's image, and so the PDF
  // engine, which knows an image by its cache key, writes it once.
  for (const auto& [other, known] : images_)
    if (known == image) {
      image = known;
      break;
    }
  return images_.emplace(key, std::move(image)).first->second;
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
  if (painter_) printer_.newPage();
  else ++pendingPages_;
}

void QtPrinter::EndDoc() {
  done_ = true;
  if (painter_) painter_->end();
  painter_.reset();
}

void QtPrinter::KillDoc() {
  done_ = true;
  if (!painter_) return;
  printer_.abort();
  painter_->end();
  painter_.reset();
  // A PDF printer cannot abort: the partial file goes instead.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
    QFile::remove(printer_.outputFileName());
}

}  // namespace platform

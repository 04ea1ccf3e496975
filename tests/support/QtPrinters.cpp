// What a failing comparison shows of Qt's types (support/Printers.h): texts as their letters,
// geometry as its numbers, colours by their hexadecimal name, an image by its size, format and a
// fingerprint of its pixels.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QKeySequence>
#include <QMargins>
#include <QModelIndex>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "support/Printers.h"

// Goes through gtest's std::string printer on the UTF-8 bytes, so the text appears quoted and
// escaped as a std::string would be.
void PrintTo(const QString& value, std::ostream* os) { *os << ::testing::PrintToString(value.toStdString()); }

// Shows the character in quotes and then its UTF-16 code unit in uppercase hex, so 'A' prints "A"
// (U+41). The stream is set back to decimal and lowercase afterwards, so later numbers print
// normally.
void PrintTo(const QChar& value, std::ostream* os) {
  *os << ::testing::PrintToString(QString(value).toStdString()) << " (U+" << std::hex << std::uppercase
      << unsigned(value.unicode()) << std::dec << std::nouppercase << ")";
}

// HexArgb keeps the alpha, so opaque red prints as #ffff0000.
void PrintTo(const QColor& value, std::ostream* os) {
  *os << (value.isValid() ? value.name(QColor::HexArgb).toStdString() : std::string("an invalid colour"));
}

// An invalid value is named in words and not formatted.
void PrintTo(const QDate& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : std::string("an invalid date"));
}

// ISODateWithMs keeps the milliseconds, so times that differ only in those still print
// differently.
void PrintTo(const QTime& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("an invalid time"));
}

void PrintTo(const QDateTime& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("an invalid date and time"));
}

// The fingerprint hashes every byte that constBits covers, sizeInBytes of them, so images of one
// size and format that differ in pixels usually print different fingerprints.
void PrintTo(const QImage& value, std::ostream* os) {
  // A null image has no bits to hash.
  if (value.isNull()) {
    *os << "a null image";
    return;
  }
  *os << "an image of " << value.width() << " x " << value.height() << ", format " << int(value.format())
      << ", pixels #" << std::hex << qHashBits(value.constBits(), size_t(value.sizeInBytes())) << std::dec;
}

// PortableText gives the same key names on every platform, such as "Ctrl+S".
void PrintTo(const QKeySequence& value, std::ostream* os) {
  *os << ::testing::PrintToString(value.toString(QKeySequence::PortableText).toStdString());
}

void PrintTo(const QMargins& value, std::ostream* os) {
  *os << "margins " << value.left() << ", " << value.top() << ", " << value.right() << ", " << value.bottom();
}

void PrintTo(const QModelIndex& value, std::ostream* os) {
  if (!value.isValid()) *os << "no index";
  else *os << "row " << value.row() << ", column " << value.column();
}

// Only these seven roles are shown, each taken from the palette's current colour group. name()
// leaves out the alpha here, unlike the QColor printer.
void PrintTo(const QPalette& value, std::ostream* os) {
  const std::pair<QPalette::ColorRole, const char*> roles[] = {
      {QPalette::Window, "window"},      {QPalette::WindowText, "window text"}, {QPalette::Base, "base"},
      {QPalette::Text, "text"},          {QPalette::Button, "button"},          {QPalette::ButtonText, "button text"},
      {QPalette::Highlight, "highlight"}};
  *os << "a palette of";
  for (const auto& [role, name] : roles) *os << " " << name << " " << value.color(role).name().toStdString();
}

void PrintTo(const QPoint& value, std::ostream* os) { *os << "(" << value.x() << ", " << value.y() << ")"; }

void PrintTo(const QPointF& value, std::ostream* os) { *os << "(" << value.x() << ", " << value.y() << ")"; }

// The size comes first, then the top-left corner, so QRect(10, 20, 30, 40) prints "30 x 40 at (10,
// 20)".
void PrintTo(const QRect& value, std::ostream* os) {
  *os << value.width() << " x " << value.height() << " at (" << value.x() << ", " << value.y() << ")";
}

void PrintTo(const QRectF& value, std::ostream* os) {
  *os << value.width() << " x " << value.height() << " at (" << value.x() << ", " << value.y() << ")";
}

void PrintTo(const QSize& value, std::ostream* os) { *os << value.width() << " x " << value.height(); }

void PrintTo(const QSizeF& value, std::ostream* os) { *os << value.width() << " x " << value.height(); }

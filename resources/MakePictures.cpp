// Draws the program's own pictures when the program is built: the main window's cover picture,
// the splash window's logo and the toolbar pictures at the sizes the programs show (24 and 48
// pixels), and writes them as a source of premultiplied ARGB pixels (ui/StoredPictures.h). A
// start then shows them at once: drawing them, with the fonts of their texts, cost a start more
// than all its other pictures and texts together.
//   make_pictures <output.cpp>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ui/Pictures.h"
#include "ui/StoredPictures.h"

namespace {

using namespace ui;

const QColor kNavy(20, 42, 84);
const QColor kBlue(38, 98, 170);
const QColor kAmber(255, 196, 64);

// A house with lit windows, the emblem of both pictures; `s` is its width.
void DrawHouse(QPainter& p, QPointF origin, double s) {
  p.save();
  p.translate(origin);
  p.scale(s / 100.0, s / 100.0);
  QPainterPath roof;
  roof.moveTo(-8, 42);
  roof.lineTo(50, 0);
  roof.lineTo(108, 42);
  p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(roof);
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawRect(QRectF(8, 38, 84, 62));
  p.setPen(Qt::NoPen);
  QRadialGradient glow(QPointF(32, 60), 22);
  glow.setColorAt(0, kAmber.lighter(130));
  glow.setColorAt(1, kAmber);
  p.setBrush(glow);
  p.drawRoundedRect(QRectF(20, 50, 22, 20), 2, 2);
  p.drawRoundedRect(QRectF(58, 50, 22, 20), 2, 2);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRoundedRect(QRectF(42, 76, 16, 24), 2, 2);
  p.restore();
}

// The bus: nodes on a line, each a module of the installation.
void DrawBus(QPainter& p, double y, double x0, double x1, int nodes) {
  p.setPen(QPen(QColor(255, 255, 255, 110), 2));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  for (int i = 0; i < nodes; ++i) {
    double x = x0 + (x1 - x0) * i / (nodes - 1);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    p.drawLine(QPointF(x, y), QPointF(x, y - 14));
    p.setPen(Qt::NoPen);
    p.setBrush(i % 3 == 1 ? kAmber : QColor(160, 205, 255));
    p.drawEllipse(QPointF(x, y - 18), 5, 5);
  }
}

QImage Background(int w, int h) {
  QImage pm(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, kNavy);
  g.setColorAt(1, kBlue);
  p.fillRect(pm.rect(), g);
  return pm;
}

QImage DrawCover() {
  QImage pm = Background(400, 217);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawHouse(p, QPointF(36, 34), 110);
  DrawBus(p, 186, 24, 376, 12);
  QFont f("Sans Serif");
  f.setPixelSize(32);
  f.setBold(true);
  f.setLetterSpacing(QFont::PercentageSpacing, 108);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(170, 44, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, "VANTORIX");
  f.setPixelSize(15);
  f.setBold(false);
  f.setLetterSpacing(QFont::PercentageSpacing, 100);
  p.setFont(f);
  p.setPen(QColor(200, 222, 255));
  p.drawText(QRectF(172, 88, 220, 22), Qt::AlignLeft | Qt::AlignVCenter, "Domotic systems");
  p.setPen(QPen(kAmber, 2));
  p.drawLine(QPointF(172, 118), QPointF(372, 118));
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(172, 124, 220, 20), Qt::AlignLeft | Qt::AlignVCenter, "Tramelo configuration");
  return pm;
}

QImage DrawLogo() {
  QImage pm = Background(340, 225);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawHouse(p, QPointF(120, 24), 100);
  QFont f("Sans Serif");
  f.setPixelSize(32);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 138, 340, 40), Qt::AlignCenter, "VANTORIX");
  f.setPixelSize(14);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(200, 222, 255));
  p.drawText(QRectF(0, 176, 340, 22), Qt::AlignCenter, "Domotic systems");
  DrawBus(p, 220, 30, 310, 8);
  return pm;
}

// A closed outline through the points in turn.
QPainterPath Outline(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

// Each toolbar picture is drawn on a 24-unit grid.
void Page(QPainter& p) {
  const QPainterPath page = Outline({{5, 2}, {14, 2}, {19, 7}, {19, 22}, {5, 22}});
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.drawLine(QPointF(14, 2), QPointF(14, 7));
  p.drawLine(QPointF(14, 7), QPointF(19, 7));
}

void Folder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1.2));
  p.setBrush(QColor(240, 200, 90));
  const QPainterPath back = Outline({{2, 5}, {9, 5}, {11, 7}, {21, 7}, {21, 20}, {2, 20}});
  p.drawPath(back);
  p.setBrush(QColor(252, 222, 120));
  const QPainterPath front = Outline({{2, 20}, {5, 11}, {23, 11}, {21, 20}});
  p.drawPath(front);
}

void Disk(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 1.2));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(7, 14, 10, 7));
}

void Printer(QPainter& p) {
  p.setPen(QPen(QColor(70, 70, 70), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 2, 10, 8));
  p.setBrush(QColor(150, 155, 165));
  p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 15, 12, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 200, 80));
  p.drawEllipse(QPointF(19, 12), 1.2, 1.2);
}

void Bulb(QPainter& p) {
  QRadialGradient g(QPointF(12, 9), 8);
  g.setColorAt(0, QColor(255, 245, 170));
  g.setColorAt(1, kAmber);
  p.setPen(QPen(QColor(170, 120, 0), 1.2));
  p.setBrush(g);
  p.drawEllipse(QPointF(12, 9), 7, 7);
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(9, 16, 6, 5));
  p.drawLine(QPointF(9, 18.5), QPointF(15, 18.5));
}

void Keypad(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 70), 1.2));
  p.setBrush(QColor(235, 235, 240));
  p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
  p.setBrush(kBlue);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) p.drawRoundedRect(QRectF(7 + c * 6, 5 + r * 5.5, 4, 3.5), 1, 1);
}

void Functions(QPainter& p) {
  p.setPen(QPen(kNavy, 1.2));
  p.setBrush(QColor(225, 235, 250));
  p.drawRoundedRect(QRectF(2, 3, 20, 18), 3, 3);
  QFont f("Serif");
  f.setItalic(true);
  f.setBold(true);
  f.setPixelSize(14);
  p.setFont(f);
  p.drawText(QRectF(2, 3, 20, 18), Qt::AlignCenter, "fx");
}

void House(QPainter& p) {
  p.setPen(QPen(QColor(130, 40, 30), 1.2));
  p.setBrush(QColor(210, 80, 60));
  const QPainterPath roof = Outline({{1, 12}, {12, 2}, {23, 12}});
  p.drawPath(roof);
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.setBrush(QColor(245, 235, 215));
  p.drawRect(QRectF(4, 12, 16, 10));
  p.setBrush(kBlue);
  p.drawRect(QRectF(10, 15, 4, 7));
}

void Communication(QPainter& p) {
  p.setPen(QPen(QColor(30, 120, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(3, 8), QPointF(19, 8));
  p.drawLine(QPointF(15, 4), QPointF(19, 8));
  p.drawLine(QPointF(15, 12), QPointF(19, 8));
  p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(21, 17), QPointF(5, 17));
  p.drawLine(QPointF(9, 13), QPointF(5, 17));
  p.drawLine(QPointF(9, 21), QPointF(5, 17));
}

void Gear(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 115, 125));
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(12, 12);
    p.rotate(i * 45);
    p.drawRect(QRectF(-2, -11, 4, 5));
    p.restore();
  }
  p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 12), 3, 3);
}

void Tree(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.drawLine(QPointF(6, 7), QPointF(6, 19));
  p.drawLine(QPointF(6, 12), QPointF(11, 12));
  p.drawLine(QPointF(6, 19), QPointF(11, 19));
  p.setBrush(kAmber);
  p.drawRect(QRectF(2, 2, 8, 6));
  p.setBrush(QColor(160, 205, 255));
  p.drawRect(QRectF(11, 9, 10, 6));
  p.drawRect(QRectF(11, 16, 10, 6));
}

void New(QPainter& p) {
  Page(p);
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 2.2 : 5;
    double a = M_PI / 2 + i * M_PI / 5;
    QPointF pt(17 + r * std::cos(a), 17 - r * std::sin(a));
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.drawPath(star);
}

// Toolbar picture `number` at `size` pixels; a null image for a number without one.
QImage DrawToolbarPicture(int number, int size) {
  void (*draw)(QPainter&) = nullptr;
  switch (number) {
    case toolpic::New: draw = New; break;
    case toolpic::Open: draw = Folder; break;
    case toolpic::Save: draw = Disk; break;
    case toolpic::Print: draw = Printer; break;
    case toolpic::Rooms: draw = Bulb; break;
    case toolpic::Outputs: draw = Keypad; break;
    case toolpic::Interfaces: draw = Functions; break;
    case toolpic::Functions: draw = House; break;
    case toolpic::Communication: draw = Communication; break;
    case toolpic::Options: draw = Gear; break;
    case toolpic::View: draw = Tree; break;
    default: return {};
  }
  QImage pm(size, size, QImage::Format_ARGB32_Premultiplied);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / 24.0, size / 24.0);
  draw(p);
  p.end();
  return pm;
}


struct Drawn {
  std::string name;
  QImage image;
};

// One picture as an array of its pixels, row by row, aligned for QImage.
void WritePixels(std::ofstream& out, int index, const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out << "alignas(4) const char p" << index << "[] =";
  static const char hex[] = "0123456789abcdef";
  const int rowBytes = argb.width() * 4;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(argb.constScanLine(y));
    for (int x = 0; x < rowBytes; x += 64) {
      out << "\n    \"";
      for (int b = x; b < rowBytes && b < x + 64; ++b) out << "\\x" << hex[row[b] >> 4] << hex[row[b] & 15];
      out << '"';
    }
  }
  out << ";\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <output.cpp>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  std::vector<Drawn> drawn = {{"cover", DrawCover()}, {"logo", DrawLogo()}};
  for (int n = 1; n <= kToolbarPictures; ++n)
    for (int size : kToolbarPictureSizes)
      if (QImage image = DrawToolbarPicture(n, size); !image.isNull())
        drawn.push_back({StoredPictureName(n, size), std::move(image)});

  const std::string path = argv[1], temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << "// Generated by make_pictures (resources/MakePictures.cpp); do not edit.\n"
           "#include \"ui/StoredPictures.h\"\n\nnamespace ui {\nnamespace {\n\n";
    for (size_t i = 0; i < drawn.size(); ++i) WritePixels(out, int(i), drawn[i].image);
    out << "\n}  // namespace\n\nextern const StoredPicture kStoredPictures[] = {\n";
    for (size_t i = 0; i < drawn.size(); ++i)
      out << "    {\"" << drawn[i].name << "\", " << drawn[i].image.width() << ", " << drawn[i].image.height() << ", p"
          << i << "},\n";
    out << "    {nullptr, 0, 0, nullptr}};\n\n}  // namespace ui\n";
    if (!out) {
      std::fprintf(stderr, "make_pictures: %s could not be written\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}

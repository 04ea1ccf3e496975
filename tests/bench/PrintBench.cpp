// The printed documentation into a PDF file as the program prints it (its printer, OK in its
// print dialog, the progress box's events served during the run), beside the same words at the
// same places drawn as plain text pages with QPdfWriter and QPainter in the same run: every
// section of the large project (a hundred touch screens, so a hundred module pictures), its
// interface data pages alone, and a project of every text at its full length. Prints
// milliseconds per page and the PDF's size of each; judges nothing. The two print in turn, and
// each pair gives a ratio, of the wall time and of the processor's: a PDF file the print makes is
// flushed to the disk before it takes the place of the file it replaces, which the plain pages
// are not, and the wait for the disk shows in the wall time alone. Run it from a release build
// on a display (./build.sh bench runs it under Xvfb): print_bench [rounds]
#include <QApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchProject.h"
#include "bench/Measure.h"
#include "bench/PrintChoices.h"
#include "model/Env.h"
#include "model/TextTables.h"
#include "platform/Memory.h"
#include "platform/ForwardingPrinter.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/TextQt.h"
#include "print/FrmPrint.h"
#include "print/FullLength.h"
#include "print/ModulePictures.h"
#include "print/PrintRun.h"

namespace {

// What the plain text pages draw: each text at its place on the device, in its font.
struct PlainText {
  int page;
  QPointF at;  // device pixels, the text's top left
  QFont font;
  QString text;
};

// Passes everything on to the device and notes each text as the plain pages draw it.
class TextRecorder : public platform::ForwardingPrinter {
 public:
  TextRecorder(platform::Printer& device, platform::CodePage page, double pxPerMm)
      : ForwardingPrinter(device), codePage_(page), pxPerMm_(pxPerMm) {}
  std::vector<PlainText> texts;

  void SetFontName(const std::string& name) override {
    font_.setFamily(QString::fromStdString(name));
    ForwardingPrinter::SetFontName(name);
  }
  void SetFontSize(double points) override {
    if (points > 0) font_.setPointSizeF(points);
    ForwardingPrinter::SetFontSize(points);
  }
  void SetBold(bool on) override {
    font_.setBold(on);
    ForwardingPrinter::SetBold(on);
  }
  void SetItalic(bool on) override {
    font_.setItalic(on);
    ForwardingPrinter::SetItalic(on);
  }
  void SetUnderline(bool on) override {
    font_.setUnderline(on);
    ForwardingPrinter::SetUnderline(on);
  }
  void SetUtf8(bool on) override {
    utf8_ = on;
    ForwardingPrinter::SetUtf8(on);
  }
  void Print(const std::string& text, bool endLine) override {
    const QString s = utf8_ ? QString::fromUtf8(text) : platform::ToQt(codePage_, text);
    if (!s.trimmed().isEmpty())
      texts.push_back({Page(), {(X() - OriginLeft()) * pxPerMm_, (Y() - OriginTop()) * pxPerMm_}, font_, s});
    ForwardingPrinter::Print(text, endLine);
  }

 private:
  platform::CodePage codePage_;
  double pxPerMm_;
  QFont font_;
  bool utf8_ = false;
};

struct Printed {
  int pages;
  double ms;
  uintmax_t bytes;
  double cpuMs;  // the processor's time: what the wall time holds beside waits (for the disk, say)
};

void SetUp(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(file);
}

// One print into `file` as the program makes it: OK in the print dialog over the program's
// printer. With `recorded`, the same run with its texts noted, outside the print dialog.
Printed Print(model::Env& env, const print::PrintChoices& choices, const QString& file,
              std::vector<PlainText>* recorded = nullptr) {
  const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
  SetUp(*printer, file);
  int pages = 0;
  const bench::Cost cost = bench::Measure([&] {
    auto qt = std::make_shared<platform::QtPrinter>(*printer, env.codePage, print::DrawModulePicture);
    if (recorded) {
      TextRecorder recorder(*qt, env.codePage, printer->resolution() / 25.4);
      print::PrintDocumentation(env, recorder, choices, print::ModulePicture, [] { return false; });
      *recorded = std::move(recorder.texts);
    } else {
      print::FrmPrint dialog(
          env,
          [&] {
            return print::PrintTarget{qt, file.toStdString(), {}};
          },
          print::ModulePicture);
      bench::Tick(dialog, choices);
      dialog.CmdOK_Click();
    }
    pages = qt->Page();
  });
  return {pages, cost.wallMs, std::filesystem::file_size(file.toStdString()), cost.cpuMs};
}

// The same texts drawn as plain pages of the same size and resolution.
Printed PrintPlain(const std::vector<PlainText>& texts, int pages, const QString& file) {
  const bench::Cost cost = bench::Measure([&] {
    const std::unique_ptr<QPrinter> printer = platform::NewPrinter();  // only for its page layout and resolution
    SetUp(*printer, file);
    QPdfWriter writer(file);
    writer.setResolution(printer->resolution());
    writer.setPageLayout(printer->pageLayout());
    QPainter p(&writer);
    int page = 1;
    QFont font;
    double ascent = 0;
    for (const PlainText& t : texts) {
      for (; page < t.page; ++page) writer.newPage();
      if (t.font != font || page == 1) {
        font = t.font;
        p.setFont(font);
        ascent = QFontMetricsF(font, &writer).ascent();
      }
      p.drawText(QPointF(t.at.x(), t.at.y() + ascent), t.text);
    }
    for (; page < pages; ++page) writer.newPage();
  });
  return {pages, cost.wallMs, std::filesystem::file_size(file.toStdString()), cost.cpuMs};
}

void Compare(const char* what, model::Env& env, const print::PrintChoices& choices, int runs) {
  const QTemporaryDir dir;
  const QString file = dir.filePath("print.pdf"), plainFile = dir.filePath("plain.pdf");
  std::vector<PlainText> texts;
  const Printed first = Print(env, choices, file, &texts);
  std::vector<double> perPage, plainPerPage, cpu, plainCpu;
  Printed printed{}, drawn{};
  for (int i = 0; i < runs; ++i) {
    printed = Print(env, choices, file);
    drawn = PrintPlain(texts, first.pages, plainFile);
    perPage.push_back(printed.ms / printed.pages);
    plainPerPage.push_back(drawn.ms / drawn.pages);
    cpu.push_back(printed.cpuMs);
    plainCpu.push_back(drawn.cpuMs);
  }
  std::printf("%s: %d pages, %zu texts (%d runs)\n", what, printed.pages, texts.size(), runs);
  bench::PrintSpread("the print, per page", perPage);
  bench::PrintSpread("baseline: its texts as plain pages, per page", plainPerPage);
  bench::PrintPairedRatio("the print / baseline", perPage, plainPerPage);
  bench::PrintPairedRatio("the processor's time: the print / baseline", cpu, plainCpu);
  std::printf("  PDF: the print %.2f MB, its texts as plain pages %.2f MB\n", double(printed.bytes) / 1e6,
              double(drawn.bytes) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  QApplication qapp(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  model::Env large;
  bench::MakeLargeProject(large, 100);
  Compare("print: the large project, every section", large, bench::EverySection(), runs);
  print::PrintChoices interfaceData;
  interfaceData.input = {false, false, true};
  Compare("print: the large project, the interface data pages", large, interfaceData, runs);

  model::Env full;
  model::FillTextTables(full);
  printtest::FillFullLength(full, 6);
  Compare("print: every text at its full length, every section", full, bench::EverySection(), runs);
  return 0;
}

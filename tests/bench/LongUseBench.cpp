// The heap over long use: cycles of what a user does in a day, each as the program does it in
// its main window: the large project opened from its file, every editor (an item of each kind)
// and the list window in each of its lists opened, painted and closed, the whole documentation
// printed into a PDF file, the tree of outputs drawn, and the project closed (a new one made).
// After each cycle the heap in use (malloc's own account of the blocks allocated) is noted:
// prints it after the first cycle and the last, the growth a cycle over the second half (where
// what is filled at first use stands), and what stays of it once the drawings of the controls
// that Qt's pixmap cache keeps (none where platform::StartStyle::kDrawingsKeptKb is 0) are let go
// after each cycle.
// Then the parts alone, so that a growth shows where it comes from. Judges nothing. Run it from
// a release build (./build.sh bench runs it offscreen):
//   long_use_bench [cycles]
#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/FrmTramelo.h"
#include "app/StoredProjectFiles.h"
#include "app/Windows.h"
#include "app/Editors.h"
#include "bench/BenchProject.h"
#include "bench/PrintChoices.h"
#include "editors/FormInteractie.h"
#include "model/Codes.h"
#include "platform/Memory.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/StartStyle.h"
#include "print/FrmPrint.h"
#include "print/ModulePictures.h"
#include "support/FakePlatform.h"
#include "support/ScriptedUi.h"
#include "ui/AppContext.h"
#include "ui/ListModes.h"

namespace {

double HeapKb() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  const struct mallinfo2 mi = mallinfo2();
  return double(mi.uordblks + mi.hblkhd) / 1024;
}

// Runs `cycle` the given times; prints the heap after the first and the last, the growth a cycle
// over the second half, and the widgets alive after the first cycle and the last. With `letGo`,
// the drawings of controls the style keeps are let go after each cycle, before the heap is noted.
void Cycles(const char* what, int cycles, const std::function<void()>& cycle, bool letGo = false) {
  std::vector<double> heap;
  qsizetype widgets = 0;
  for (int i = 0; i < cycles; ++i) {
    cycle();
    if (letGo) QPixmapCache::clear();
    heap.push_back(HeapKb());
    if (i == 0) widgets = QApplication::allWidgets().size();
  }
  const size_t half = heap.size() / 2;
  const double perCycle = heap.size() > 1 ? (heap.back() - heap[half]) / double(heap.size() - 1 - half) : 0;
  std::printf("%s (%d cycles%s)\n", what, cycles, letGo ? ", the controls' drawings let go after each" : "");
  std::printf(
      "  heap in use: %.0f KB after the first cycle, %.0f KB after the last; %+.2f KB a cycle over the second half\n",
      heap.front(), heap.back(), perCycle);
  std::printf("  widgets: %lld after the first cycle, %lld after the last\n", (long long)widgets,
              (long long)QApplication::allWidgets().size());
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  QApplication qapp(argc, argv);
  platform::StartStyle::Install();
  const int cycles = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
  const QTemporaryDir dir;
  const std::string project = dir.filePath("large.vuv").toStdString();
  if (!bench::WriteLargeProject(project, 100)) {
    std::fprintf(stderr, "the project could not be written\n");
    return 1;
  }
  const QString pdf = dir.filePath("print.pdf");

  testsupport::ScriptedUi ui;
  ui.AnswerAllWithDefault();
  testsupport::FakeFileDialogs dialogs;
  testsupport::FakeHelpViewer help;
  testsupport::FakeWorkingDir wd{dir.path().toStdString()};
  app::StoredProjectFiles files;
  ui::AppContext ctx;
  ctx.env.ui = &ui;
  ctx.dialogs = &dialogs;
  ctx.help = &help;
  ctx.wd = &wd;
  ctx.files = &files;
  ctx.settingsPath = dir.filePath("Tramelo.ini").toStdString();
  editors::FormInteractie dispatcher(ctx);
  editors::RegisterEditors(dispatcher);
  ctx.itemEditors = &dispatcher;
  app::FrmTramelo main(ctx);
  main.Load();
  dispatcher.SetMainWindow(&main);
  main.show();
  // Every window shown modally is painted, then closed as with Cancel.
  platform::SetModalHandler([](QDialog& d) {
    QCoreApplication::processEvents();
    d.repaint();
    return int(QDialog::Rejected);
  });

  auto open = [&] { main.Commands().OpenAtStart(project); };
  auto windows = [&] {
    for (int mode : {ui::listmode::Outputs, ui::listmode::Interfaces, ui::listmode::Functions, ui::listmode::Rooms})
      main.EditList(mode, 0);
    for (const app::WindowEntry& w : app::Windows())
      if (w.editor)
        for (int16_t kind : w.kinds) dispatcher.EditFunctionDialog(kind, 0);
  };
  auto printAll = [&] {
    const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    auto qt = std::make_shared<platform::QtPrinter>(*printer, ctx.env.codePage, print::DrawModulePicture);
    print::FrmPrint dialog(
        ctx.env,
        [&] {
          return print::PrintTarget{qt, pdf.toStdString(), {}};
        },
        print::ModulePicture);
    bench::Tick(dialog, bench::EverySection());
    dialog.CmdOK_Click();
  };
  auto tree = [&] { main.DrawOutputs(); };
  auto close = [&] { main.Commands().NewSystem(model::sysmodel::Nuvelo); };

  auto day = [&] {
    open();
    windows();
    printAll();
    tree();
    close();
  };
  std::printf("the drawings of controls the style keeps: up to %d KB\n", QPixmapCache::cacheLimit());
  Cycles("open, every window, print, tree, close", cycles, day);
  Cycles("open, every window, print, tree, close", cycles, day, true);
  const int parts = std::max(2, cycles / 4);
  open();
  Cycles("open alone (then closed)", parts, [&] {
    open();
    close();
  });
  open();
  Cycles("every window alone", parts, windows);
  Cycles("the print alone", parts, printAll);
  Cycles("the tree alone", parts, tree);
  platform::SetModalHandler(nullptr);
  return 0;
}

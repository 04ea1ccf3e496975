// The tree of outputs of the large project (its item count is printed), in paired rounds: the
// main window's first drawing (a window that has shown no tree yet, the View click) and its
// rebuild (as after a list window's OK), each beside a QTreeView over a QStandardItemModel of the
// same nodes with one shared icon, shown and painted in a window of the same size in the same
// round; the ratio of each pair, so that a machine whose speed drifts moves both sides alike. The
// first drawing once more with its progress box shown from the start, as a drawing that lasts
// shows it (and as every drawing did before the box waited for one).
// Each is timed to the tree painted. Then a project whose moods nest in 17 layers, whose complete
// tree would not fit in memory: its drawing up to the node limit. Prints the medians of the
// ratios with their spread, the times and the memory growth; judges nothing. Run it from a
// release build on a display (./build.sh bench runs it under Xvfb with a window manager):
//   usage_tree_bench [rounds]
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/FrmTramelo.h"
#include "app/UsageTree.h"
#include "app/UsageTreeModel.h"
#include "bench/BenchProject.h"
#include "bench/Measure.h"
#include "platform/qt/TextQt.h"
#include "support/ScriptedUi.h"
#include "ui/AppContext.h"

namespace {

struct Memory {
  double rssMb;   // resident set
  double heapMb;  // allocated from the heap
};

Memory Now() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  const struct mallinfo2 mi = mallinfo2();
  return {double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6, double(mi.uordblks + mi.hblkhd) / 1e6};
}

// Handles events until `window` is on the screen (mapped and exposed by the window manager).
void WaitExposed(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  QTimer wake;
  wake.start(10);
  while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
}

// Notes a paint of one widget.
class PaintSeen : public QObject {
 public:
  explicit PaintSeen(QWidget* w) : w_(w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Paint) seen = true;
    return false;
  }
  bool seen = false;

 private:
  QWidget* w_;
};

struct Figure {
  double ms;
  Memory growth;
};

// The time of `f` and of the paint that follows it, of the view `shows`: events are handled
// until its viewport has been painted.
template <class F>
Figure ToPainted(QTreeView* shows, F&& f) {
  QApplication::processEvents();
  const Memory before = Now();
  QElapsedTimer t;
  t.start();
  f();
  PaintSeen painted(shows->viewport());
  shows->viewport()->update();
  QTimer wake;
  wake.start(5);
  while (!painted.seen && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  const Memory after = Now();
  return {ms, {after.rssMb - before.rssMb, after.heapMb - before.heapMb}};
}

QIcon OneIcon() {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setBrush(Qt::blue);
  p.drawEllipse(4, 4, 16, 16);
  p.end();
  return QIcon(pm);
}

// The baseline: a window of the main window's size whose QTreeView, hidden until it is filled,
// shows the same nodes from a QStandardItemModel, all with one icon, its roots expanded.
class Baseline {
 public:
  Baseline(const app::UsageTree& nodes, QSize size, platform::CodePage cp) : nodes_(nodes), cp_(cp) {
    window_.resize(size);
    view_ = new QTreeView(&window_);
    view_->setHeaderHidden(true);
    view_->resize(size);
    view_->hide();
    window_.show();
    WaitExposed(window_);
  }
  QTreeView* View() const { return view_; }

  // Fills a new model and shows it.
  void Draw() {
    auto model = std::make_unique<QStandardItemModel>();
    std::vector<QStandardItem*> items;
    items.reserve(nodes_.nodes.size());
    for (const app::UsageNode& n : nodes_.nodes) {
      auto* item = new QStandardItem(platform::ToQt(cp_, n.text));
      item->setEditable(false);
      if (n.parent >= 0) item->setIcon(icon_);
      (n.parent < 0 ? model->invisibleRootItem() : items[size_t(n.parent)])->appendRow(item);
      items.push_back(item);
    }
    view_->setModel(model.get());
    model_ = std::move(model);
    for (size_t i = 0; i < items.size(); ++i)
      if (nodes_.nodes[i].expanded) view_->expand(items[i]->index());
    view_->show();
  }
  void Hide() { view_->hide(); }

 private:
  const app::UsageTree& nodes_;
  platform::CodePage cp_;
  QWidget window_;
  QTreeView* view_;
  std::unique_ptr<QStandardItemModel> model_;
  QIcon icon_ = OneIcon();
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  ui::AppContext ctx;
  testsupport::ScriptedUi ui;  // the large project's drawing asks nothing; a box it did not expect fails
  ctx.env.ui = &ui;
  app::FrmTramelo main(ctx);
  main.Load();
  bench::MakeLargeProject(ctx.env);  // after the load step, which selects a model of its own
  main.show();
  WaitExposed(main);
  const app::UsageTree nodes = app::BuildOutputsTree(ctx.env);
  QTreeView* outl = main.findChild<QTreeView*>("Outl");
  Baseline baseline(nodes, outl->size(), ctx.env.codePage);

  // The first drawing of a main window that has shown no tree yet: a new window for each round,
  // beside a new baseline model in the baseline's view.
  // Also with the progress box shown from the drawing's start, as a drawing that lasts shows it.
  std::vector<double> first, firstBaseline, withBox, withBoxBaseline, rebuild, rebuildBaseline, search;
  Figure firstGrowth{}, baselineGrowth{};
  auto firstDrawing = [&](std::chrono::milliseconds boxAfter) {
    app::FrmTramelo fresh(ctx);
    fresh.Load();
    fresh.SetProgressBoxAfter(boxAfter);
    bench::MakeLargeProject(ctx.env);
    fresh.show();
    WaitExposed(fresh);
    QTreeView* tree = fresh.findChild<QTreeView*>("Outl");
    return ToPainted(tree, [&] { fresh.DrawOutputs(); });
  };
  auto baselineDrawing = [&] {
    baseline.Hide();
    return ToPainted(baseline.View(), [&] { baseline.Draw(); });
  };
  for (int i = 0; i < rounds; ++i) {
    const Figure f = firstDrawing(app::FrmTramelo::kProgressBoxAfter);
    if (i == 0) firstGrowth = f;
    first.push_back(f.ms);
    const Figure b = baselineDrawing();
    if (i == 0) baselineGrowth = b;
    firstBaseline.push_back(b.ms);
    withBox.push_back(firstDrawing(std::chrono::milliseconds(0)).ms);
    withBoxBaseline.push_back(baselineDrawing().ms);
  }
  main.DrawOutputs();
  Figure lastRebuild{};
  for (int i = 0; i < rounds; ++i) {
    lastRebuild = ToPainted(outl, [&] { main.DrawOutputs(); });
    rebuild.push_back(lastRebuild.ms);
    rebuildBaseline.push_back(ToPainted(baseline.View(), [&] { baseline.Draw(); }).ms);
  }
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer t;
    t.start();
    const app::UsageTree built = app::BuildOutputsTree(ctx.env);
    search.push_back(double(t.nsecsElapsed()) / 1e6);
  }

  std::printf("usage tree: %zu items (%d rounds, each to the tree painted)\n", nodes.nodes.size(), rounds);
  bench::PrintPairedRatio("first drawing / a QTreeView of the same nodes", first, firstBaseline);
  bench::PrintPairedRatio("rebuild / a QTreeView of the same nodes", rebuild, rebuildBaseline);
  bench::PrintPairedRatio("first drawing with its box at once / the QTreeView", withBox, withBoxBaseline);
  std::printf("  %-52s %9s / %9s / %9s\n", "min / median / max", "", "", "");
  bench::PrintSpread("first drawing (main window)", first);
  bench::PrintSpread("rebuild (main window)", rebuild);
  bench::PrintSpread("first drawing with its box at once", withBox);
  bench::PrintSpread("baseline: a new QStandardItemModel in a QTreeView", firstBaseline);
  bench::PrintSpread("the search alone (no window)", search);
  auto growth = [](const char* what, const Memory& m) {
    std::printf("  %-52s %9.2f MB resident, %9.2f MB heap\n", what, m.rssMb, m.heapMb);
  };
  growth("growth, first drawing", firstGrowth.growth);
  growth("growth, baseline's first drawing", baselineGrowth.growth);
  growth("growth, rebuild", lastRebuild.growth);

  // From a tree of a few nodes, so that the first drawing's growth is the whole tree's. Each
  // drawing ends with the message that the tree stops at its limit.
  bench::MakeLayeredProject(ctx.env, 0);
  main.DrawOutputs();
  bench::MakeLayeredProject(ctx.env, 17);
  std::vector<double> layered;
  Figure firstLayered{};
  for (int i = 0; i < rounds; ++i) {
    ui.Expect("");
    Figure f = ToPainted(outl, [&] { main.DrawOutputs(); });
    if (i == 0) firstLayered = f;
    layered.push_back(f.ms);
  }
  const auto* shown = dynamic_cast<const app::UsageTreeModel*>(outl->model());
  std::printf("moods nested in 17 layers: %zu items shown (node limit %d)\n", shown ? shown->Tree().nodes.size() : 0,
              app::kMaxUsageNodes);
  bench::PrintSpread("drawing to the limit", layered);
  growth("growth, drawing to the limit", firstLayered.growth);
  return 0;
}

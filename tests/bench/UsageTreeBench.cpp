// The tree of outputs of a project with about 10,000 items: the main window's first drawing
// and its rebuild (as after a list window's OK), a view over the node list, beside building as
// many QTreeWidgetItems with one shared icon in the same run. Then a project whose moods nest in
// 17 layers, whose complete tree would not fit in memory: its drawing up to the node limit.
// Prints the item counts, the times and the memory growth; judges nothing. Run it from a
// release build: usage_tree_bench [runs]
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ui/AppContext.h"
#include "app/FrmTramelo.h"
#include "app/UsageTree.h"
#include "app/UsageTreeModel.h"
#include "bench/BenchProject.h"
#include "platform/qt/TextQt.h"
#include "support/ScriptedUi.h"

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

struct Figure {
  double ms;
  Memory growth;
};

template <class F>
Figure Measure(F&& f) {
  QApplication::processEvents();
  const Memory before = Now();
  QElapsedTimer t;
  t.start();
  f();
  QApplication::processEvents();  // the tree is painted
  const double ms = double(t.nsecsElapsed()) / 1e6;
  const Memory after = Now();
  return {ms, {after.rssMb - before.rssMb, after.heapMb - before.heapMb}};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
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

// The same items as the main window's tree, in a tree of its own, all with one icon.
void BuildBaseline(QTreeWidget& tree, const app::UsageTree& nodes, const QIcon& icon, platform::CodePage cp) {
  tree.clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(nodes.nodes.size());
  for (const app::UsageNode& n : nodes.nodes) {
    auto* item = n.parent < 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(items[size_t(n.parent)]);
    item->setText(0, platform::ToQt(cp, n.text));
    if (n.parent >= 0) item->setIcon(0, icon);
    items.push_back(item);
  }
  for (size_t i = 0; i < items.size(); ++i) items[i]->setExpanded(nodes.nodes[i].expanded);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  ui::AppContext ctx;
  testsupport::ScriptedUi ui;  // the large project's drawing asks nothing; a box it did not expect fails
  ctx.env.ui = &ui;
  // The first drawing of a main window that has shown no tree yet: a new window for each run.
  std::vector<double> first;
  Figure firstGrowth{};
  for (int i = 0; i < runs; ++i) {
    app::FrmTramelo fresh(ctx);
    fresh.Load();
    bench::MakeLargeProject(ctx.env);  // after the load step, which selects a model of its own
    fresh.show();
    QApplication::processEvents();
    const Figure f = Measure([&] { fresh.DrawOutputs(); });
    if (i == 0) firstGrowth = f;
    first.push_back(f.ms);
  }
  app::FrmTramelo main(ctx);
  main.Load();
  bench::MakeLargeProject(ctx.env);
  main.show();
  QApplication::processEvents();
  const app::UsageTree nodes = app::BuildOutputsTree(ctx.env);
  const size_t count = nodes.nodes.size();

  main.DrawOutputs();
  std::vector<double> rebuild, baseline, search;
  Figure lastRebuild{}, firstBaseline{};
  for (int i = 0; i < runs; ++i) {
    lastRebuild = Measure([&] { main.DrawOutputs(); });
    rebuild.push_back(lastRebuild.ms);
  }
  QTreeWidget tree;
  tree.resize(main.findChild<QTreeView*>("Outl")->size());
  tree.show();
  const QIcon icon = OneIcon();
  for (int i = 0; i < runs; ++i) {
    Figure f = Measure([&] { BuildBaseline(tree, nodes, icon, ctx.env.codePage); });
    if (i == 0) firstBaseline = f;
    baseline.push_back(f.ms);
  }
  for (int i = 0; i < runs; ++i) search.push_back(Measure([&] { app::BuildOutputsTree(ctx.env); }).ms);

  std::printf("usage tree: %zu items (%d runs)\n", count, runs);
  std::printf("  %-36s %10s %14s %14s\n", "", "ms", "RSS growth MB", "heap growth MB");
  auto row = [](const char* what, double ms, const Memory& m) {
    std::printf("  %-36s %10.1f %14.2f %14.2f\n", what, ms, m.rssMb, m.heapMb);
  };
  row("first drawing, median (main window)", Median(first), firstGrowth.growth);
  row("rebuild, median (main window)", Median(rebuild), lastRebuild.growth);
  row("baseline: QTreeWidgetItems, one icon", Median(baseline), firstBaseline.growth);
  row("the search alone, median (no window)", Median(search), {0, 0});
  std::printf("  first drawing / baseline: %.2f; rebuild / baseline: %.2f\n", Median(first) / Median(baseline),
              Median(rebuild) / Median(baseline));

  // From a tree of a few nodes, so that the first drawing's growth is the whole tree's. Each
  // drawing ends with the message that the tree stops at its limit.
  bench::MakeLayeredProject(ctx.env, 0);
  main.DrawOutputs();
  bench::MakeLayeredProject(ctx.env, 17);
  std::vector<double> layered;
  Figure firstLayered{};
  for (int i = 0; i < runs; ++i) {
    ui.Expect("");
    Figure f = Measure([&] { main.DrawOutputs(); });
    if (i == 0) firstLayered = f;
    layered.push_back(f.ms);
  }
  const auto* shown = dynamic_cast<const app::UsageTreeModel*>(main.findChild<QTreeView*>("Outl")->model());
  std::printf("moods nested in 17 layers: %zu items shown (node limit %d)\n", shown ? shown->Tree().nodes.size() : 0,
              app::kMaxUsageNodes);
  row("drawing to the limit, median", Median(layered), firstLayered.growth);
  return 0;
}

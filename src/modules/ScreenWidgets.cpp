/*
 * Makes a list report a row on every click and every list-moving key, not only when the current
 * row changes, by hooking one event filter onto the list and its viewport. The filter lets each
 * such event be handled through Pass first and then calls back with the current top-level row.
 */
#include "modules/ScreenWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/PassOnFilter.h"

namespace modules {
namespace {

bool MovesInList(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

class ItemClickFilter : public platform::PassOnFilter {
 public:
  ItemClickFilter(QTreeWidget& list, std::function<void(int)> click)
      : PassOnFilter(&list), list_(list), click_(std::move(click)) {
    list.installEventFilter(this);
    list.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    // Only these two: others come while the list is being destroyed.
    if (Passing() || (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::KeyPress)) return false;
    if (o == list_.viewport() && e->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
      Pass(o, e);
      if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && list_.itemAt(at)) Clicked();
      // Returning true stops Qt from delivering the event a second time after Pass has handled it.
      return true;
    }
    if (o == &list_ && e->type() == QEvent::KeyPress) {
      const QTreeWidgetItem* before = list_.currentItem();
      Pass(o, e);
      if (MovesInList(static_cast<QKeyEvent*>(e)->key()) || list_.currentItem() != before) Clicked();
      return true;
    }
    return false;
  }

 private:
  void Clicked() {
    QTreeWidgetItem* item = list_.currentItem();
    if (!item) return;
    // The current row is selected before the callback runs, so the callback sees it selected.
    if (!item->isSelected()) item->setSelected(true);
    click_(list_.indexOfTopLevelItem(item));
  }

  QTreeWidget& list_;
  std::function<void(int)> click_;
};

}  // namespace

void OnItemClick(QTreeWidget& list, std::function<void(int row)> click) { new ItemClickFilter(list, std::move(click)); }

}  // namespace modules

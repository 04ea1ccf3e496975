/*
 * Collects a window's texts in three stages: the window title, then each visible descendant widget
 * by its kind, then the actions of the menu bars. Item models and submenus are walked into as the
 * widgets and menus are met. Each entry pairs the owning object's name with a non-empty text, in
 * the order found.
 */
#pragma once
// Every text a shown window puts before the user, as "name: text": labels, buttons, frame
// titles, every tab, every entry of combo boxes, lists, trees and header sections, tooltips,
// the window's title and its menus.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

inline std::vector<std::pair<QString, QString>> ShownTexts(QWidget& window) {
  std::vector<std::pair<QString, QString>> out;
  const auto add = [&](const QObject* o, const QString& text) {
    if (!text.isEmpty()) out.emplace_back(o->objectName(), text);
  };
  add(&window, window.windowTitle());
  // Held in a std::function so the lambda can call itself for each row's children. Only column 0
  // recurses, so a child row is listed once, not once per column.
  const std::function<void(const QAbstractItemModel&, const QModelIndex&, const QObject*)> entries =
      [&](const QAbstractItemModel& m, const QModelIndex& parent, const QObject* view) {
        for (int row = 0; row < m.rowCount(parent); ++row)
          for (int col = 0; col < m.columnCount(parent); ++col) {
            const QModelIndex i = m.index(row, col, parent);
            add(view, i.data(Qt::DisplayRole).toString());
            add(view, i.data(Qt::ToolTipRole).toString());
            if (col == 0) entries(m, i, view);
          }
      };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // A widget that is hidden, or sits under a hidden ancestor, adds nothing at all, its tooltip
    // included.
    if (!w->isVisibleTo(&window)) continue;
    add(w, w->toolTip());
    // The order of these branches matters. An icon-only QToolButton is caught before the
    // QAbstractButton branch, so it gives only its tooltip. Tab texts are filed under the tab
    // bar's parent's name. An item view whose parent is a combo box is skipped, because the combo
    // branch has already listed its entries.
    if (auto* l = qobject_cast<QLabel*>(w)) add(l, l->text());
    else if (auto* tb = qobject_cast<QToolButton*>(w); tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b, b->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) add(g, g->title());
    else if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) add(t->parentWidget(), t->tabText(i));
    else if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
    else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
      for (int s = 0; s < h->count(); ++s) add(h, h->model()->headerData(s, h->orientation()).toString());
    else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QComboBox*>(v->parent()))
      entries(*v->model(), v->rootIndex(), v);
  }
  const std::function<void(const QList<QAction*>&)> actions = [&](const QList<QAction*>& list) {
    for (QAction* a : list) {
      add(a, a->text());
      if (a->menu()) actions(a->menu()->actions());
    }
  };
  // Menus are reached only through menu bars, with no check of visibility, and each submenu
  // through its action's menu().
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) actions(bar->actions());
  return out;
}

}  // namespace testsupport

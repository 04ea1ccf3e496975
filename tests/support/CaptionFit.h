#pragma once
// The captions of a shown window that its controls' geometry cuts off: labels, buttons, check
// and option boxes, frame titles, tabs, the selected entry of combo boxes, the cells and entries
// of grids and lists, and menu bars or toolbars that hide items behind their extension arrow.
// Only what shows counts: of a tab widget, the current page. A control is measured where it
// shows, clipped by the frames around it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// "name: text (needs n, has m)" for each caption that does not fit.
inline std::vector<std::string> CutCaptions(QWidget& window) {
  std::vector<std::string> cut;
  const auto report = [&](const QWidget* w, const QString& text, int needs, int has) {
    if (needs > has)
      cut.push_back(w->objectName().toStdString() + ": \"" + text.toStdString() + "\" (needs " + std::to_string(needs) +
                    ", has " + std::to_string(has) + ")");
  };
  // The text as drawn: "&&" is one ampersand, a single "&" marks the access key.
  const auto shown = [](QString t) {
    t.replace("&&", QChar(1));
    t.remove('&');
    return t.replace(QChar(1), '&');
  };
  // The width of `r` (in w's coordinates) that its parents up to the window leave visible.
  const auto visibleWidth = [&](const QWidget* w, QRect r) {
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget()) {
      r = r.translated(p->pos()) & p->parentWidget()->rect();
      if (r.isEmpty()) return 0;
    }
    return r.width();
  };
  const auto shownWidth = [&](const QWidget* w) { return visibleWidth(w, w->rect()); };
  // Blanks at the end of a left-aligned label draw nothing.
  const auto drawn = [&](const QLabel* l) {
    QString t = shown(l->text());
    if (!(l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
      while (t.endsWith(' ')) t.chop(1);
    return t;
  };

  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
      const QRect box = l->contentsRect();
      const int flags = l->wordWrap() ? int(Qt::TextWordWrap) : 0;
      const QRect need = fm.boundingRect(QRect(0, 0, l->wordWrap() ? box.width() : 100000, 100000), flags, drawn(l));
      report(l, l->text(), need.width(), std::min(box.width(), visibleWidth(l, box)));
      report(l, l->text(), need.height(), box.height());
    } else if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->text().isEmpty()) {
      report(c, c->text(), c->sizeHint().width(), shownWidth(c));
    } else if (auto* r = qobject_cast<QRadioButton*>(w); r && !r->text().isEmpty()) {
      report(r, r->text(), r->sizeHint().width(), shownWidth(r));
    } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
      const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, shown(b->text()));
      report(b, b->text(), need.width() + 6, shownWidth(b));  // the frame and a few pixels each side
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
      report(g, g->title(), g->minimumSizeHint().width(), shownWidth(g));
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      report(t, "tabs", t->tabBar()->sizeHint().width(), shownWidth(t));
    } else if (auto* tb = qobject_cast<QTabBar*>(w); tb && !qobject_cast<QTabWidget*>(tb->parentWidget())) {
      report(tb, "tabs", tb->sizeHint().width(), shownWidth(tb));
    } else if (auto* cb = qobject_cast<QComboBox*>(w); cb && !cb->currentText().isEmpty()) {
      // The closed box shows its selected entry in the edit field, one pixel in from each side.
      QStyleOptionComboBox opt;
      opt.initFrom(cb);
      opt.editable = cb->isEditable();
      opt.frame = cb->hasFrame();
      opt.subControls = QStyle::SC_All;
      opt.currentText = cb->currentText();
      const QRect field = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
      int needs = fm.horizontalAdvance(cb->currentText()) + 2;
      if (!cb->itemIcon(cb->currentIndex()).isNull()) needs += cb->iconSize().width() + 4;
      report(cb, cb->currentText(), needs, std::min(field.width(), visibleWidth(cb, field)));
    } else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model()) {
      for (int s = 0; s < h->count(); ++s) {
        const QString text = h->model()->headerData(s, h->orientation()).toString();
        if (!h->isSectionHidden(s) && !text.isEmpty()) report(h, text, h->sectionSizeHint(s), h->sectionSize(s));
      }
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      // Each entry, as its delegate would size it, against the cell it has in the view.
      QStyleOptionViewItem opt;
      opt.initFrom(v);
      const int icon = v->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v);
      opt.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(icon, icon);
      const QAbstractItemModel& m = *v->model();
      const int viewport = v->viewport()->width();
      for (int row = 0; row < m.rowCount(v->rootIndex()); ++row) {
        for (int col = 0; col < m.columnCount(v->rootIndex()); ++col) {
          const QModelIndex i = m.index(row, col, v->rootIndex());
          const QString text = i.data(Qt::DisplayRole).toString();
          const QRect cell = v->visualRect(i);
          if (text.isEmpty() || cell.width() <= 0 || cell.height() <= 0) continue;
          const int needs = v->itemDelegateForIndex(i)->sizeHint(opt, i).width();
          report(v, text, needs, std::min(cell.width(), viewport - cell.left()));
        }
      }
    } else if (auto* ext = qobject_cast<QToolButton*>(w);
               ext && (ext->objectName() == "qt_menubar_ext_button" || ext->objectName() == "qt_toolbar_ext_button")) {
      // The bar is too narrow for its items: some show only behind this arrow.
      const QWidget* bar = ext->parentWidget();
      report(bar, "items", bar->sizeHint().width(), bar->width());
      if (bar->sizeHint().width() <= bar->width()) report(bar, "items behind the arrow", 1, 0);
    }
  }
  return cut;
}

// "menu: text ..." for each menu title or item of the window's menu bar that has no access key
// ("&" before a letter) or shares its key with another of its menu.
inline std::vector<std::string> AccessKeyProblems(QWidget& window) {
  std::vector<std::string> problems;
  std::function<void(const QString&, const QList<QAction*>&)> group = [&](const QString& menu,
                                                                          const QList<QAction*>& actions) {
    std::map<QString, QString> keys;  // key -> caption
    for (QAction* a : actions) {
      if (a->isSeparator() || a->text().isEmpty()) continue;
      const QString key = QKeySequence::mnemonic(a->text()).toString();
      const std::string where = menu.toStdString() + ": \"" + a->text().toStdString() + "\"";
      if (key.isEmpty()) problems.push_back(where + " has no access key");
      else if (!keys.emplace(key, a->text()).second)
        problems.push_back(where + " shares " + key.toStdString() + " with \"" + keys[key].toStdString() + "\"");
      if (a->menu()) group(a->menu()->objectName(), a->menu()->actions());
    }
  };
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) group("menu bar", bar->actions());
  return problems;
}

// The name of each shown label, frame with a title bar, button, check or option box, tab and
// menu item of the window that shows no text and no picture: a caption the window's translation
// left out. `uncaptioned` names, whole or without an array's "_<index>", the controls that show
// no caption by design.
inline std::vector<std::string> BlankCaptions(QWidget& window, const std::set<QString>& uncaptioned) {
  std::vector<std::string> blank;
  const auto bare = [](const QObject* o) { return o->objectName().remove(QRegularExpression("_\\d+$")); };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->objectName().isEmpty() || uncaptioned.count(w->objectName()) ||
        uncaptioned.count(bare(w)))
      continue;
    bool empty = false;
    if (auto* l = qobject_cast<QLabel*>(w)) empty = l->text().trimmed().isEmpty() && l->pixmap().isNull();
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(w))
      empty = b->text().trimmed().isEmpty() && b->icon().isNull();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) empty = g->title().trimmed().isEmpty() && !g->isFlat();
    else if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i) && t->tabText(i).trimmed().isEmpty())
          blank.push_back(w->objectName().toStdString() + " tab " + std::to_string(i));
    if (empty) blank.push_back(w->objectName().toStdString());
  }
  const std::function<void(const QList<QAction*>&)> actions = [&](const QList<QAction*>& list) {
    for (QAction* a : list) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->text().trimmed().isEmpty() && a->icon().isNull()) blank.push_back(a->objectName().toStdString());
      if (a->menu()) actions(a->menu()->actions());
    }
  };
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) actions(bar->actions());
  return blank;
}

// Whether a text holds a "?" put in for a letter that a code page lacked: a "?" followed by a
// letter or by another "?". The "????" that value fields show for an unknown value, standing
// alone, is the program's own.
inline bool HasLostLetters(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '?' || !(text[i + 1].isLetter() || text[i + 1] == '?')) continue;
    int start = i, end = i;
    while (start > 0 && text[start - 1] == '?') --start;
    while (end < text.size() && text[end] == '?') ++end;
    const bool alone = (start == 0 || !text[start - 1].isLetter()) && (end == text.size() || !text[end].isLetter());
    if (!(end - start == 4 && alone)) return true;
    i = int(end);
  }
  return false;
}

// "name: text" for each text of the window (captions, tab titles, every entry of its lists,
// menus and tooltips) with a "?" in place of a letter (HasLostLetters).
inline std::vector<std::string> LostLetters(QWidget& window) {
  std::vector<std::string> lost;
  const auto check = [&](const QObject* o, const QString& text) {
    if (HasLostLetters(text)) lost.push_back(o->objectName().toStdString() + ": \"" + text.toStdString() + "\"");
  };
  std::function<void(const QObject*, const QList<QAction*>&)> actions = [&](const QObject* o,
                                                                            const QList<QAction*>& list) {
    for (const QAction* a : list) {
      check(o, a->text());
      check(o, a->toolTip());
      if (a->menu()) actions(a->menu(), a->menu()->actions());
    }
  };
  check(&window, window.windowTitle());
  actions(&window, window.actions());
  for (QWidget* w : window.findChildren<QWidget*>()) {
    check(w, w->toolTip());
    actions(w, w->actions());
    if (auto* l = qobject_cast<QLabel*>(w)) check(l, l->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) check(b, b->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) check(g, g->title());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) check(e, e->text());
    else if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) check(t, t->tabText(i));
    else if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) check(c, c->itemText(i));
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel& m = *v->model();
      std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
        for (int row = 0; row < m.rowCount(parent); ++row)
          for (int col = 0; col < m.columnCount(parent); ++col) {
            const QModelIndex i = m.index(row, col, parent);
            check(v, i.data(Qt::DisplayRole).toString());
            if (col == 0) rows(i);
          }
      };
      rows(v->rootIndex());
      for (int s = 0; s < m.columnCount(v->rootIndex()); ++s) check(v, m.headerData(s, Qt::Horizontal).toString());
    }
  }
  return lost;
}

}  // namespace testsupport

#pragma once
// The texts of a window that belong to another language block than the one it runs in: each
// caption, title, menu item, tooltip, tab and list entry that is a message text of the other
// block and no text of its own. Access keys, blanks at the ends, a closing ":" and "..." are
// left out of the comparison, so "&Cancel" and "Cancel:" both count as "Cancel".
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "model/Messages.h"

namespace testsupport {

inline QString Bare(QString t) {
  QString out;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    out += t[i];
  }
  out = out.trimmed();
  for (const char* end : {"...", ":", "\xE2\x80\xA6"}) {
    const QString e = QString::fromUtf8(end);
    if (out.endsWith(e)) out = out.chopped(e.size()).trimmed();
  }
  return out;
}

// The message texts of block `other` that block `own` words otherwise, less every text of `own`.
inline std::set<QString> ForeignMessageTexts(model::Program program, int32_t own, int32_t other) {
  const model::MessageCatalog& c = model::MessageCatalog::Builtin(program);
  std::set<QString> ownTexts, foreign;
  for (int32_t n : c.Numbers()) {
    const QString mine = Bare(QString::fromStdString(c.Text(own, msg::FromNumber(n))));
    ownTexts.insert(mine);
    if (std::optional<std::string> t = c.Find(other, msg::FromNumber(n))) {
      const QString theirs = Bare(QString::fromStdString(*t));
      if (theirs != mine && theirs.size() > 1) foreign.insert(theirs);
    }
  }
  for (const QString& t : ownTexts) foreign.erase(t);
  return foreign;
}

// "control: text" for each text of `window` that is one of `foreign`. Only what can show counts:
// controls hidden in the window and tabs switched off are left out (the walks show each tab).
inline std::vector<std::string> TextsOf(QWidget& window, const std::set<QString>& foreign) {
  std::vector<std::string> found;
  auto check = [&](const QObject* o, const QString& text) {
    if (!text.isEmpty() && foreign.count(Bare(text)))
      found.push_back(o->objectName().toStdString() + ": \"" + text.toStdString() + "\"");
  };
  check(&window, window.windowTitle());
  for (QObject* o : window.findChildren<QObject*>()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isVisibleTo(&window)) continue;
    if (auto* a = qobject_cast<QAction*>(o); a && !a->isVisible()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(o)) check(b, b->text());
    if (auto* l = qobject_cast<QLabel*>(o)) check(l, l->text());
    if (auto* g = qobject_cast<QGroupBox*>(o)) check(g, g->title());
    if (auto* m = qobject_cast<QMenu*>(o)) check(m, m->title());
    if (auto* a = qobject_cast<QAction*>(o)) {
      check(a, a->text());
      check(a, a->toolTip());
    }
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) check(w, w->windowTitle());
    if (auto* w = qobject_cast<QWidget*>(o)) check(w, w->toolTip());
    if (auto* t = qobject_cast<QTabWidget*>(o))
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) check(t, t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(o))
      for (int i = 0; i < c->count(); ++i) check(c, c->itemText(i));
    if (auto* tree = qobject_cast<QTreeWidget*>(o))
      for (int i = 0; i < tree->columnCount(); ++i) check(tree, tree->headerItem()->text(i));
  }
  return found;
}

}  // namespace testsupport

#pragma once
// The captions of a shown window that its controls' geometry cuts off: labels, buttons, check
// and option boxes, frame titles and the tabs of tab widgets. Only what shows counts: of a tab
// widget, the current page.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

// "name: text (needs n, has m)" for each caption that does not fit.
inline std::vector<std::string> CutCaptions(QWidget& window) {
  std::vector<std::string> cut;
  const auto report = [&](const QWidget* w, const QString& text, int needs, int has) {
    if (needs > has)
      cut.push_back(w->objectName().toStdString() + ": \"" + text.toStdString() + "\" (needs " +
                    std::to_string(needs) + ", has " + std::to_string(has) + ")");
  };
  // The text as drawn: "&&" is one ampersand, a single "&" marks the access key.
  const auto shown = [](QString t) {
    t.replace("&&", QChar(1));
    t.remove('&');
    return t.replace(QChar(1), '&');
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
      const QRect box = l->contentsRect();
      const int flags = l->wordWrap() ? int(Qt::TextWordWrap) : 0;
      const QRect need = fm.boundingRect(QRect(0, 0, l->wordWrap() ? box.width() : 100000, 100000), flags,
                                         shown(l->text()));
      report(l, l->text(), need.width(), box.width());
      report(l, l->text(), need.height(), box.height());
    } else if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->text().isEmpty()) {
      report(c, c->text(), c->sizeHint().width(), c->width());
    } else if (auto* r = qobject_cast<QRadioButton*>(w); r && !r->text().isEmpty()) {
      report(r, r->text(), r->sizeHint().width(), r->width());
    } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
      const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, shown(b->text()));
      report(b, b->text(), need.width() + 6, b->width());  // the frame and a few pixels each side
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
      report(g, g->title(), g->minimumSizeHint().width(), g->width());
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      report(t, "tabs", t->tabBar()->sizeHint().width(), t->width());
    }
  }
  return cut;
}

}  // namespace testsupport

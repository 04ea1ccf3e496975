/*
 * Applies the captions of a window to its objects found by object name, each kind of object taking
 * the text in its own property.
 */
#include "app/SetLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "app/WindowCaptions.h"
#include "platform/qt/TextQt.h"

namespace app {
namespace {

// The casts are tried in order, and QMenu, QGroupBox, QAbstractButton, QLabel and QTabWidget are
// all widgets, so only a widget of none of these kinds falls through to the window title.
void SetText(QObject* o, const QString& text) {
  if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(text);
  else if (auto* a = qobject_cast<QAction*>(o)) a->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
  else if (auto* t = qobject_cast<QTabWidget*>(o)) t->setTabText(0, text);  // a one-tab strip
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setWindowTitle(QString(text).replace("&&", "&"));
}

void SetToolTip(QObject* o, const QString& text) {
  if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(text);
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
}

}  // namespace

// Drops each ampersand that has a character after it and keeps that character: "&Open" gives
// "Open", "&&x" gives "&x"; a trailing ampersand stays.
QString WithoutAccessKeys(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void SetLanguage(const model::Env& env, QWidget& window, std::optional<int> captionKind,
                 const std::function<QIcon(int)>& images) {
  for (const Caption& c : WindowCaptions(env, window.objectName().toStdString(), captionKind)) {
    QString text = platform::ToQt(env.codePage, c.text);
    if (c.control == kWindowTitle) {
      // A title bar has no access keys: the doubled ampersand of a caption text shows as one.
      window.setWindowTitle(QString(text).replace("&&", "&"));
      continue;
    }
    QString name = QString::fromStdString(c.control);
    // An indexed control is looked up as "name_index": control "name" with index 2 is found as
    // "name_2".
    if (c.index >= 0) name += "_" + QString::number(c.index);
    QObject* o = window.findChild<QObject*>(name);
    // With no object of the indexed name, a text caption goes to that tab of a QTabWidget named by
    // the bare control name, if it has that tab; any other part of such a caption is dropped.
    if (!o && c.index >= 0 && c.part == CaptionPart::Text) {
      // A tab strip's element is its tab.
      if (auto* tabs = window.findChild<QTabWidget*>(QString::fromStdString(c.control)); tabs && c.index < tabs->count())
        tabs->setTabText(c.index, text);
      continue;
    }
    if (!o) continue;
    switch (c.part) {
      case CaptionPart::Text: SetText(o, text); break;
      case CaptionPart::ToolTip: SetToolTip(o, WithoutAccessKeys(text)); break;
      case CaptionPart::Image:
        // An image caption only sets the icon of an action, and only when a picture source was
        // given.
        if (auto* a = qobject_cast<QAction*>(o); a && images) a->setIcon(images(c.image));
        break;
    }
  }
}

}  // namespace app

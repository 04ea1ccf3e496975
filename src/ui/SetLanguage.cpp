#include "ui/SetLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>

#include "model/Messages.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/TextQt.h"
#include "ui/Captions.h"

namespace ui {
namespace {

// A menu item's text as the window made it, before the first caption replaced it.
constexpr const char* kDesignedText = "designedText";

void KeepDesignedText(QAction& a) {
  if (!a.property(kDesignedText).isValid()) a.setProperty(kDesignedText, a.text());
}

void SetText(QObject* o, const QString& text) {
  if (auto* m = qobject_cast<QMenu*>(o)) {
    KeepDesignedText(*m->menuAction());
    m->setTitle(text);
  } else if (auto* a = qobject_cast<QAction*>(o)) {
    KeepDesignedText(*a);
    a->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
  else if (auto* t = qobject_cast<QTabWidget*>(o)) t->setTabText(0, text);  // a one-tab strip
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setWindowTitle(QString(text).replace("&&", "&"));
}

// Every control a window's captions name is one the window builds: one it does not build ends
// the program with both names, so that a walk over the windows finds it.
[[noreturn]] void Uncaptioned(const QWidget& window, const QString& control) {
  qFatal("The window %s has no control %s to take its caption", qPrintable(window.objectName()), qPrintable(control));
}

void SetToolTip(QObject* o, const QString& text) {
  if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(text);
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
}

}  // namespace

QString WithoutAccessKeys(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

namespace {

// The position of the caption's own access key, or -1.
int AccessKeyAt(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return i + 1;
    ++i;
  }
  return -1;
}

QString KeyOf(QChar c) { return QString(c).toCaseFolded(); }

// The caption with the access key of the window's own text when it is that text with no key of
// its own ("Exit" where the window made "E&xit"); any other caption as it is.
QString WithDesignedKey(const QString& caption, const QString& designed) {
  if (AccessKeyAt(caption) >= 0 || AccessKeyAt(designed) < 0) return caption;
  return WithoutAccessKeys(designed) == WithoutAccessKeys(caption) ? designed : caption;
}

void AccessKeysOf(const QList<QAction*>& actions) {
  QList<QAction*> items;
  QStringList captions;
  for (QAction* a : actions) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    items << a;
    captions << WithDesignedKey(a->text(), a->property(kDesignedText).toString());
  }
  const QStringList keyed = WithAccessKeys(captions);
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i]->text() != keyed[i]) items[i]->setText(keyed[i]);
    if (QMenu* sub = items[i]->menu()) AccessKeysOf(sub->actions());
  }
}

}  // namespace

QStringList WithAccessKeys(const QStringList& captions) {
  // The captions' own keys first, each to the first caption that marks it.
  QSet<QString> taken;
  QList<bool> keeps;
  for (const QString& c : captions) {
    const int at = AccessKeyAt(c);
    keeps << (at >= 0 && !taken.contains(KeyOf(c[at])));
    if (keeps.back()) taken.insert(KeyOf(c[at]));
  }
  QStringList out;
  for (qsizetype n = 0; n < captions.size(); ++n) {
    QString c = captions[n];
    // A key an earlier caption has: this one takes a free letter as one without a key does.
    if (const int at = AccessKeyAt(c); at >= 0 && !keeps[n]) c.remove(at - 1, 1);
    QString keyed = c;
    if (!keeps[n]) {
      for (int i = 0; i < c.size(); ++i) {
        if (c[i] == '&') {  // "&&": a literal ampersand, no letter
          ++i;
          continue;
        }
        if (!c[i].isLetter() || taken.contains(KeyOf(c[i]))) continue;
        taken.insert(KeyOf(c[i]));
        keyed.insert(i, '&');
        break;
      }
    }
    out << keyed;
  }
  return out;
}

void SetMenuAccessKeys(QWidget& window) {
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) AccessKeysOf(bar->actions());
}

QStringList QtTranslationNames(int64_t languageBase) {
  switch (languageBase) {
    case model::lang::Dutch: return {"nl"};
    case model::lang::French: return {"fr"};
    case model::lang::German: return {"de"};
    case model::lang::Spanish: return {"es"};
    case model::lang::Italian: return {"it"};
    case model::lang::Portuguese: return {"pt_PT", "pt", "pt_BR"};  // Qt ships the Brazilian one only
    case model::lang::Hungarian: return {"hu"};
    case model::lang::Russian: return {"ru"};
    case model::lang::Latvian: return {"lv"};
    default: return {};
  }
}

void CaptionsApplied::Apply(const model::Env& env, QWidget& window, const std::vector<Caption>& captions,
                            const std::function<QIcon(int)>& images) {
  platform::UseQtTranslation(QtTranslationNames(env.prj.Options.LanguageBase));
  for (const Caption& c : captions) {
    QString text = platform::ToQt(env.codePage, c.text);
    if (c.control == kWindowTitle) {
      // A title bar has no access keys: the doubled ampersand of a caption text shows as one.
      window.setWindowTitle(QString(text).replace("&&", "&"));
      continue;
    }
    QString name = QString::fromStdString(c.control);
    if (c.index >= 0) name += "_" + QString::number(c.index);
    QObject* o = window.findChild<QObject*>(name);
    if (!o && c.index >= 0 && c.part == CaptionPart::Text) {
      // A tab strip's element is its tab.
      auto* tabs = window.findChild<QTabWidget*>(QString::fromStdString(c.control));
      if (!tabs || c.index >= tabs->count()) Uncaptioned(window, name);
      tabs->setTabText(c.index, text);
      continue;
    }
    if (!o) Uncaptioned(window, name);
    switch (c.part) {
      case CaptionPart::Text: SetText(o, text); break;
      case CaptionPart::ToolTip: SetToolTip(o, WithoutAccessKeys(text)); break;
      case CaptionPart::Image:
        if (auto* a = qobject_cast<QAction*>(o); a && images) a->setIcon(images(c.image));
        break;
    }
  }
  SetMenuAccessKeys(window);
}

}  // namespace ui

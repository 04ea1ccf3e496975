/*
 * Defers building the menu bar's and toolbars' extension arrows until an icon is first painted or
 * measured; every other standard icon passes straight to the base style. A LaterIconEngine holds a
 * function that makes the real icon, runs it on first use, then drops it and keeps the result.
 * Install sets the pixmap cache limit and, when the current style has a name, puts a StartStyle
 * around a fresh copy of that style.
 */
#include "platform/qt/StartStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <functional>

namespace platform {
namespace {

// An icon made by `make` at its first use.
class LaterIconEngine : public QIconEngine {
 public:
  explicit LaterIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("LaterIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new LaterIconEngine(make_);
    copy->icon_ = icon_;
    return copy;
  }

 private:
  // The first call runs make_ and clears it, so each engine makes its icon once.
  const QIcon& Icon() {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

}  // namespace

QIcon StartStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // The arrow points by the direction of now, as the base style's would.
  QStyleOption now;
  // The option is copied by value because the icon may be made after the caller's option is gone.
  if (option) now = *option;
  else now.direction = widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
  // Held as a QPointer so that an icon painted after the base style is deleted comes out null.
  QPointer<QStyle> base = baseStyle();
  return QIcon(
      new LaterIconEngine([base, icon, now] { return base ? base->standardIcon(icon, &now, nullptr) : QIcon(); }));
}

void StartStyle::Install() {
  QPixmapCache::setCacheLimit(kDrawingsKeptKb);
  const QString name = QApplication::style()->name();
  if (name.isEmpty()) return;
  // QStyleFactory::create returns null for a name it cannot make, and the style then stays
  // unwrapped.
  if (QStyle* base = QStyleFactory::create(name)) QApplication::setStyle(new StartStyle(base));
}

}  // namespace platform

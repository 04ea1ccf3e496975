#include "clock/SpotTabs.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace clk {
namespace {

// Every tab as wide as the widest, so that a move of whole tabs shows whole tabs.
class EvenTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  int widest = 0;

  QSize tabSizeHint(int index) const override {
    QSize s = QTabBar::tabSizeHint(index);
    s.setWidth(std::max(s.width(), widest));
    return s;
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// A tab's number needs less room beside it than a tab's words: more tabs stand in sight.
class NumberTabStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 3 : value;
  }
};

}  // namespace

SpotTabs::SpotTabs(QWidget* parent)
    : QWidget(parent),
      clip_(new QWidget(this)),
      bar_(new EvenTabBar(clip_)),
      back_(new QToolButton(this)),
      on_(new QToolButton(this)) {
  // The strip moves the tabs itself, by whole tabs: the tab bar never scrolls in part.
  bar_->setUsesScrollButtons(false);
  bar_->setExpanding(false);
  bar_->setDrawBase(false);
  // The application's style (the base of its own wrapping where it wraps one), by its name.
  QStyle* app = QApplication::style();
  if (auto* wrapping = qobject_cast<QProxyStyle*>(app)) app = wrapping->baseStyle();
  auto* style = new NumberTabStyle(QStyleFactory::create(app->name()));
  style->setParent(bar_);
  bar_->setStyle(style);
  for (QToolButton* b : {back_, on_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
  }
  connect(back_, &QToolButton::clicked, this, [this] {
    --first_;
    Place(false);
  });
  connect(on_, &QToolButton::clicked, this, [this] {
    ++first_;
    Place(false);
  });
  connect(bar_, &QTabBar::currentChanged, this, [this] { FollowChosen(); });
}

QSize SpotTabs::sizeHint() const {
  // A tab's height does not hang on its number.
  QTabBar probe;
  probe.setFont(bar_->font());
  probe.setStyle(bar_->style());
  probe.addTab("1");
  return {QWidget::sizeHint().width(), probe.sizeHint().height()};
}

void SpotTabs::SetTabs(int n) {
  while (bar_->count() > 0) bar_->removeTab(0);
  for (int k = 1; k <= n; ++k) bar_->addTab(QString::number(k));
  first_ = 0;
  Measure();
}

void SpotTabs::Measure() {
  auto& bar = static_cast<EvenTabBar&>(*bar_);
  bar.widest = 0;
  int widest = 0;
  for (int i = 0; i < bar.count(); ++i) widest = std::max(widest, bar.tabSizeHint(i).width());
  bar.widest = widest;
  tabWidth_ = widest;
  if (bar.count() > 0) bar.setTabText(0, bar.tabText(0));  // lays the tabs out again at that width
  FollowChosen();
}

void SpotTabs::FollowChosen() { Place(true); }

void SpotTabs::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FollowChosen();
}

void SpotTabs::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::LayoutDirectionChange)
    Measure();
}

void SpotTabs::Place(bool follow) {
  const int n = bar_->count(), h = height();
  const int w = n > 0 ? tabWidth_ : 0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const bool fits = n * w <= width();
  int clipWidth = width(), arrows = 0;
  if (!fits) {
    const int arrow = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
    arrows = 2 * arrow;
    clipWidth = std::max(w, (width() - arrows) / w * w);
    // Back points to the first tab, on to the last; in a right-to-left strip they stand at its left.
    back_->setArrowType(rtl ? Qt::RightArrow : Qt::LeftArrow);
    on_->setArrowType(rtl ? Qt::LeftArrow : Qt::RightArrow);
    const int x = rtl ? 0 : width() - arrows;
    (rtl ? on_ : back_)->setGeometry(x, 0, arrow, h);
    (rtl ? back_ : on_)->setGeometry(x + arrow, 0, arrow, h);
  }
  const int inSight = w > 0 ? clipWidth / w : 0;
  if (const int chosen = bar_->currentIndex(); follow && chosen >= 0 && inSight > 0)
    first_ = std::clamp(first_, chosen - inSight + 1, chosen);
  first_ = fits ? 0 : std::clamp(first_, 0, n - inSight);
  back_->setVisible(!fits);
  on_->setVisible(!fits);
  back_->setEnabled(first_ > 0);
  on_->setEnabled(first_ < n - inSight);
  clip_->setGeometry(rtl ? width() - clipWidth : 0, 0, clipWidth, h);
  const int barWidth = std::max(n * w, clipWidth);
  bar_->setGeometry(rtl ? clipWidth - barWidth + first_ * w : -first_ * w, 0, barWidth, h);
}

}  // namespace clk

#include "platform/qt/ScreenFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/qt/QtControls.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/UserChoice.h"

namespace platform {
namespace {

constexpr const char* kFitted = "screenFitted";
constexpr const char* kScrollsToFocus = "scrollsToFocus";
constexpr const char* kInSight = "keptInSight";
constexpr const char* kOpened = "focusShownSinceOpened";

// The area of a fitted window that scrolls `w`.
QScrollArea* AreaOf(const QWidget& w) {
  for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(p->parentWidget());
    if (area && area->viewport() == p && area->property(kScrollsToFocus).toBool()) return area;
  }
  return nullptr;
}

// A control that takes the focus from the keys or from the program (a field a refused OK goes
// back to, the one a window opens on) is scrolled into sight; one the mouse chose is where the
// mouse is, and moving it under the mouse would move it from under a click. A window the user
// comes back to keeps the place the user left it at.
void ScrollToFocus(QWidget& w, Qt::FocusReason reason) {
  if (reason == Qt::MouseFocusReason) return;
  QScrollArea* area = AreaOf(w);
  if (!area) return;
  QWidget* window = w.window();
  if (reason == Qt::ActiveWindowFocusReason && window->property(kOpened).toBool()) return;
  window->setProperty(kOpened, true);
  area->ensureWidgetVisible(&w);
}

// Watches the application's events: a control in such an area that takes the focus comes into
// sight.
class FocusInSight : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn && o->isWidgetType())
      ScrollToFocus(*static_cast<QWidget*>(o), static_cast<QFocusEvent*>(e)->reason());
    // A window closed opens anew; one minimized, or left on another desktop, is come back to.
    if (e->type() == QEvent::Hide && !e->spontaneous() && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      o->setProperty(kOpened, QVariant());
    return false;
  }
};

const QScreen* ScreenOf(const QWidget& window) {
  // A dialog opens over its owner, and with it on the owner's screen.
  const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : &window;
  const QScreen* screen = over->screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The smallest the window can be without cutting a control.
QSize LeastSize(const QWidget& window) {
  if (window.layout()) return window.minimumSizeHint().expandedTo(window.minimumSize());
  return window.minimumSize();
}

// The size the window shows at: the one it was given, else the one its layout asks for.
QSize ShownSize(const QWidget& window) {
  const QSize asked = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
  return asked.expandedTo(LeastSize(window)).boundedTo(window.maximumSize());
}

bool Fits(const QSize& size, const QRect& room) {
  return size.width() <= room.width() && size.height() <= room.height();
}

bool ExplicitlyHidden(const QWidget& w) { return w.isHidden() && w.testAttribute(Qt::WA_WState_ExplicitShowHide); }

bool HoldsWidget(const QLayout& layout, const QWidget* w) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget() == w) return true;
    if (item->layout() && HoldsWidget(*item->layout(), w)) return true;
  }
  return false;
}

// The window's OK and Cancel that the user sees: a button kept outside the window's area (the
// start dialog's Cancel, which only Esc reaches) stays where it is.
std::vector<QPushButton*> ClosingButtons(QWidget& window) {
  std::vector<QPushButton*> out;
  const QRect area(QPoint(), window.size());
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    const QString name = b->objectName();
    if (b->window() != &window || !(name.endsWith("OK") || name.endsWith("Cancel") || b->property(kInSight).toBool()))
      continue;
    if (!b->isVisibleTo(&window)) continue;
    if (!window.layout() && !area.contains(QRect(b->mapTo(&window, QPoint()), b->size()))) continue;
    out.push_back(b);
  }
  if (!window.layout())
    std::stable_sort(out.begin(), out.end(), [&](QPushButton* a, QPushButton* b) {
      const QPoint pa = a->mapTo(&window, QPoint()), pb = b->mapTo(&window, QPoint());
      return pa.y() + a->height() <= pb.y() || (pa.y() < pb.y() + b->height() && pa.x() < pb.x());
    });
  return out;
}

// The area takes no focus: it would come first in the window, where nothing shows it and the keys
// typed go nowhere. The focus goes to the window's first control, and the area scrolls to each
// control the keys move it to.
QScrollArea* NewArea() {
  auto* area = new QScrollArea;
  area->setObjectName(kScreenArea);
  area->setFocusPolicy(Qt::NoFocus);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  static QObject* const watch = [] {
    auto* f = new FocusInSight(qApp);
    qApp->installEventFilter(f);
    return f;
  }();
  (void)watch;
  area->setProperty(kScrollsToFocus, true);
  return area;
}

// The lists and grids in the area bring the row the keys move to into sight, as the area brings
// the controls Tab moves to.
void FollowCurrentRows(QScrollArea& area) {
  for (QAbstractItemView* view : area.widget()->findChildren<QAbstractItemView*>()) {
    // Not the headers of a grid, which share its selection, nor the lists of the combo boxes,
    // which open windows of their own.
    if (qobject_cast<QHeaderView*>(view) || view->window() != area.widget()->window() || !view->selectionModel())
      continue;
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view](const QModelIndex& current) {
                       if (current.isValid() && view->isVisible())
                         ShowInSight(*view->viewport(), view->visualRect(current));
                     });
  }
}

// The controls of a dialog go into a scrolling area, Tab going through them as before; its OK
// and Cancel into a row below. Returns the size the window asks for to show them all.
QSize WrapDialog(QWidget& window, QSize natural) {
  const std::vector<QWidget*> order = TabOrder(window);
  const bool placed = !window.layout();
  const std::vector<QPushButton*> kept = ClosingButtons(window);
  // A control moved to another parent loses the focus: the one the window opens on keeps it.
  const QPointer<QWidget> focused = window.focusWidget();
  auto* content = new QWidget;
  content->setObjectName(kScreenContent);
  if (QLayout* layout = window.layout()) content->setLayout(layout);  // takes its widgets along
  else content->setMinimumSize(natural);
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QRect at = child->geometry();
    const bool hidden = ExplicitlyHidden(*child);
    child->setParent(content);
    child->setGeometry(at);
    if (hidden) child->hide();
    else if (window.isVisible()) child->show();
  }
  QScrollArea* area = NewArea();
  area->setWidget(content);
  FollowCurrentRows(*area);
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* outer = new QVBoxLayout(&window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(area, 1);
  if (!kept.empty()) {
    auto* row = new QHBoxLayout;
    const QStyle* style = window.style();
    const int margin = style->pixelMetric(QStyle::PM_LayoutLeftMargin);
    row->setContentsMargins(margin, margin / 2, margin, margin);
    row->addStretch(1);
    for (QPushButton* b : kept) {
      if (placed || !HoldsWidget(*content->layout(), b)) b->setMinimumSize(b->size());
      row->addWidget(b);
      if (window.isVisible()) b->show();
    }
    outer->addLayout(row);
    // The row left the window's layout, not its placed controls: the row comes on top.
    if (placed) natural.rheight() += row->sizeHint().height();
  }
  window.setMinimumSize(outer->totalMinimumSize());
  KeepTabOrder(order);
  if (focused) focused->setFocus(Qt::OtherFocusReason);
  return natural;
}

// A main window scrolls its client area; its menus, bars and status bar stay.
void WrapMainWindow(QMainWindow& window) {
  QWidget* client = window.takeCentralWidget();
  QScrollArea* area = NewArea();
  area->setWidget(client);
  FollowCurrentRows(*area);
  window.setCentralWidget(area);
}

}  // namespace

QMargins WindowFrame(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  if (window.isVisible() && window.windowHandle()) {
    const QMargins frame = window.windowHandle()->frameMargins();
    if (!frame.isNull()) return frame;
  }
  constexpr int kBorder = 5;
  return {kBorder, TitleBarHeight(), kBorder, kBorder};
}

QRect WindowRoom(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {};
  return screen->availableGeometry().marginsRemoved(WindowFrame(window));
}

void FitWindowToScreen(QWidget& window) {
  const QRect room = WindowRoom(window);
  if (room.isEmpty()) return;
  if (window.property(kFitted).toBool()) {
    if (!Fits(window.size(), room)) window.resize(window.size().boundedTo(room.size()));
    return;
  }
  QSize size = ShownSize(window);
  if (Fits(LeastSize(window), room)) {
    if (!Fits(size, room)) window.resize(size.boundedTo(room.size()));
    return;
  }
  window.setProperty(kFitted, true);
  if (auto* main = qobject_cast<QMainWindow*>(&window)) {
    WrapMainWindow(*main);
  } else {
    size = WrapDialog(window, size);
    // Scroll bars take room beside and below the controls they scroll.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool across = size.width() > room.width();
    if (size.height() > room.height()) size.rwidth() += bar;
    if (across) size.rheight() += bar;
  }
  window.resize(size.boundedTo(room.size()));
}

void ShowInSight(QWidget& w, const QRect& part) {
  for (QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(p);
    QWidget* content = area ? area->widget() : nullptr;
    if (!content || !content->isAncestorOf(&w)) continue;
    const QRect at(w.mapTo(content, part.topLeft()), part.size());
    area->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 4, at.height() / 2 + 4);
  }
}

void KeepInSight(QPushButton& button) { button.setProperty(kInSight, true); }

namespace {

class FitWhenGrown : public QObject {
 public:
  explicit FitWhenGrown(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &window_ && e->type() == QEvent::Resize && window_.isVisible() &&
        !WindowRoom(window_).contains(window_.geometry()))
      // Once the growth is laid out, not inside it.
      QTimer::singleShot(0, this, [this] { Fit(); });
    return false;
  }

 private:
  void Fit() {
    if (!Fits(window_.size(), WindowRoom(window_))) FitWindowToScreen(window_);
    const QRect room = WindowRoom(window_);
    const QRect at = window_.geometry();
    const QPoint inside(std::clamp(at.left(), room.left(), std::max(room.left(), room.right() - at.width() + 1)),
                        std::clamp(at.top(), room.top(), std::max(room.top(), room.bottom() - at.height() + 1)));
    if (inside != at.topLeft()) window_.move(inside - (window_.geometry().topLeft() - window_.pos()));
  }
  QWidget& window_;
};

}  // namespace

void FitAgainWhenGrown(QWidget& window) { new FitWhenGrown(window); }

void SetPlacedSize(QWidget& window, const QSize& size) {
  auto* area = window.property(kFitted).toBool()
                   ? window.findChild<QScrollArea*>(kScreenArea, Qt::FindDirectChildrenOnly)
                   : nullptr;
  if (QWidget* content = area ? area->widget() : nullptr) content->setMinimumSize(size);
  else window.setFixedSize(size);
}

void ShowWindow(QWidget& window) {
  FollowUsersChoices();
  FitWindowToScreen(window);
  TabToChosenOptions(window);
  if (!window.testAttribute(Qt::WA_Moved) && !window.parentWidget()) {
    const QMargins frame = WindowFrame(window);
    QRect at(QPoint(), window.testAttribute(Qt::WA_Resized) ? window.size() : ShownSize(window));
    at.moveCenter(WindowRoom(window).center());
    window.move(at.topLeft() - QPoint(frame.left(), frame.top()));
  }
  window.show();
}

}  // namespace platform

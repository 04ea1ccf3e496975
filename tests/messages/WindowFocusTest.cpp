// Every window of both programs (the walk of WindowWalk.h) opens with the keyboard focus on one of
// its controls, never on the area that scrolls it, and Tab goes round its controls as a reader
// goes: down a column and along a row, never back up or back left, a choice of
// options entered at the option chosen, OK and Cancel last; no control holds the Tab key, each
// control Tab stops at is in sight and shows that it has the focus. The test program runs on a
// laptop's screen and on a large one at a scale of 200 % (see CMakeLists.txt), where windows
// scroll or keep their size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "WindowWalk.h"
#include "app/TrameloMain.h"
#include "support/UserInput.h"

namespace {

std::string NameOf(const QWidget* f) {
  if (!f) return "(nothing)";
  const QString name = f->objectName();
  return (name.isEmpty() ? QString("a ") + f->metaObject()->className() : name).toStdString();
}

QRect InWindow(const QWidget& c) { return QRect(c.mapTo(c.window(), QPoint()), c.size()); }

bool Closing(const QWidget* c) {
  const QString name = c->objectName();
  return qobject_cast<const QPushButton*>(c) && (name.endsWith("OK") || name.endsWith("Cancel"));
}

// An option of a choice in which another option is chosen.
bool UnchosenOption(const QWidget* c) {
  auto* option = qobject_cast<const QRadioButton*>(c);
  if (!option || option->isChecked() || !option->autoExclusive() || !option->parentWidget()) return false;
  for (const QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (other->autoExclusive() && other->isChecked() && other->isEnabled()) return true;
  return false;
}

// Two keys of one picture, numbered in a row of controls ("Toets_3"): they go by their numbers.
bool KeysOfOnePicture(const QWidget* a, const QWidget* b) {
  static const QRegularExpression element("^(.*)_\\d+$");
  const QRegularExpressionMatch ma = element.match(a->objectName()), mb = element.match(b->objectName());
  return qobject_cast<const QPushButton*>(a) && qobject_cast<const QPushButton*>(b) && ma.hasMatch() && mb.hasMatch() &&
         ma.captured(1) == mb.captured(1);
}

// The widget that holds `w` among the children of `ancestor`.
const QWidget* ChildHolding(const QWidget* ancestor, const QWidget* w) {
  while (w->parentWidget() != ancestor) w = w->parentWidget();
  return w;
}

// Where a step from `a` to `b` goes against the reading order: back up a column or back left
// along a row, between the two controls or the two frames that hold them.
std::string Backwards(const QWidget* a, const QWidget* b) {
  if (KeysOfOnePicture(a, b)) return {};
  const QWidget* common = a->parentWidget();
  while (!common->isAncestorOf(b)) common = common->parentWidget();
  const QRect ra = InWindow(*ChildHolding(common, a)), rb = InWindow(*ChildHolding(common, b));
  const bool column = ra.left() <= rb.right() && rb.left() <= ra.right();
  const bool row = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) >=
                   std::min(ra.height(), rb.height()) / 2;
  if (column && rb.bottom() < ra.top()) return "up";
  if (row && !column && rb.right() < ra.left()) return "left";
  return {};
}

QImage Picture(QWidget& c) { return c.grab().toImage(); }

class FocusWalk : public windowwalk::ShownWalk {
 private:
  void Check(QWidget& w, const std::string& state) override {
    const std::string where = w.objectName().toStdString() + state;
    const bool opening = !w.focusWidget();
    QWidget* first = windowwalk::ActiveFocus(w);
    if (!first) {
      // Only a window that Tab has nothing to stop at opens so.
      testsupport::PressKey(w, Qt::Key_Tab);
      EXPECT_FALSE(QApplication::focusWidget()) << where << ": opens without the focus";
      return;
    }
    if (opening) {
      EXPECT_EQ(first->window(), &w) << where;
      EXPECT_FALSE(first == &w || qobject_cast<QScrollArea*>(first)) << where << ": opens on " << NameOf(first);
      EXPECT_FALSE(UnchosenOption(first)) << where << ": opens on " << NameOf(first) << ", an option not chosen";
    }
    QWidget* top = w.nextInFocusChain();  // where Tab goes round to
    while (top != &w && !(top->focusPolicy() & Qt::TabFocus && top->isVisible() && top->isEnabled()))
      top = top->nextInFocusChain();
    std::vector<QWidget*> stops{first};
    std::vector<QImage> focused{Picture(*first)};
    int held = 0;
    for (int press = 0; press < 400; ++press) {
      QWidget* at = stops.back();
      testsupport::PressKey(*at, Qt::Key_Tab);
      QWidget* next = QApplication::focusWidget();
      ASSERT_TRUE(next && next->window() == &w) << where << ": Tab from " << NameOf(at) << " left the window";
      if (next == at) {
        // A date and time box steps through its parts first; a window's only control keeps the focus.
        if (++held < 4) continue;
        ASSERT_EQ(stops.size(), 1u) << where << ": " << NameOf(at) << " holds the Tab key";
        break;
      }
      held = 0;
      if (next == first) break;
      const std::string path = where + ": " + NameOf(at) + " -> " + NameOf(next);
      ASSERT_EQ(std::count(stops.begin(), stops.end(), next), 0)
          << path << ": Tab goes round without " << NameOf(first);
      EXPECT_TRUE(next->isVisible() && next->isEnabled()) << path;
      EXPECT_FALSE(next->visibleRegion().isEmpty()) << path << ": out of sight";
      // OK and Cancel come last wherever they stand; Tab goes round to the top from the last control.
      const std::string back = Closing(next) || next == top ? std::string() : Backwards(at, next);
      EXPECT_TRUE(back.empty()) << path << ": goes " << back;
      EXPECT_FALSE(UnchosenOption(next)) << path << ": an option not chosen";
      if (Closing(at)) {
        EXPECT_TRUE(qobject_cast<QPushButton*>(next)) << path << ": after OK and Cancel";
      }
      stops.push_back(next);
      focused.push_back(Picture(*next));
    }
    ASSERT_EQ(QApplication::focusWidget(), first) << where << ": Tab never came back to " << NameOf(first);
    focused.front() = Picture(*first);  // now that the keys brought it, as they bring every other
    // Once round again: each control looks other with the focus than without it.
    for (size_t i = 0; i < stops.size() && stops.size() > 1; ++i) {
      const size_t n = (i + 1) % stops.size();
      const QImage without = Picture(*stops[n]);
      // The default button has the look of the focused one all the while (the style's).
      auto* button = qobject_cast<QPushButton*>(stops[n]);
      const bool lookedFocused = button && button->isDefault();
      for (int press = 0; press < 4 && QApplication::focusWidget() == stops[i]; ++press)
        testsupport::PressKey(*stops[i], Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), stops[n]) << where;
      if (lookedFocused) continue;
      EXPECT_TRUE(focused[n] != without) << where << ": " << NameOf(stops[n]) << " shows no mark of the focus";
    }
    // Shift+Tab goes the same way back.
    for (size_t i = stops.size(); i-- > 0;) {
      QWidget* from = QApplication::focusWidget();
      for (int press = 0; press < 4 && QApplication::focusWidget() == from; ++press)
        testsupport::PressKey(*from, Qt::Key_Backtab, {}, Qt::ShiftModifier);
      ASSERT_EQ(QApplication::focusWidget(), stops[i]) << where << ": Shift+Tab from " << NameOf(from);
    }
    CheckNamedOrder(where, stops);
  }

  // The windows whose order the keys once lost: the controls named come in this order.
  void CheckNamedOrder(const std::string& where, const std::vector<QWidget*>& stops) {
    // clang-format off
    static const std::map<std::string, std::vector<std::string>> kOrders = {
        {"FrmList_2_6", {"cboGroup", "lstListSelect", "cmdListNew", "cmdListOK"}},
        {"FrmClkEdit_work", {"OptTabel_1", "TimePic", "CboFnc_0", "CboLoad_0", "CmdOK", "CmdCancel"}},
        {"FrmClkEdit_repeat", {"OptTabel_0", "TimePic", "TxtRepeat", "CboRepeat", "CboFnc_0", "CboLvl_0", "CmdOK"}},
        {"FrmLocMood_8", {"CmbRoom", "CmdRoomNew", "CmbIcon", "TxtName", "CboFnc_0", "CboFnc_9", "CmdOK"}},
        {"FrmGenMood_0", {"CmbRoom", "CmdRoomNew", "CmbIcon", "TxtName", "lstOutput_0", "CmdOK"}},
        {"FrmTwoFunction_4", {"TxtName", "CboFnc_2", "CboFnc_0", "CboFnc_1", "CmdOK"}},
        {"FrmTwoFunction_3", {"TxtName", "CboFnc_0", "CboFnc_1", "CboSetting_0", "CmdOK"}},
        {"FrmTouchDef_2", {"TxtAddress", "CboTypes", "Toets_0", "Toets_7", "CmdOK", "CmdCancel"}},
        {"FrmOutput_5", {"CmbType", "toets_0", "toets_7", "TxtPower", "TxtNameOut_0", "CmbIcon_7", "CmdOK"}},
    };
    // clang-format on
    const auto named = kOrders.find(where);
    if (named == kOrders.end()) return;
    std::vector<std::string> seen;
    for (const QWidget* s : stops)
      if (std::count(named->second.begin(), named->second.end(), NameOf(s))) seen.push_back(NameOf(s));
    EXPECT_EQ(seen, named->second) << where;
  }
};

TEST_P(FocusWalk, EveryWindowOpensOnAControlAndTabGoesRoundItInReadingOrder) { windowwalk::OpenEveryWindow(*this); }

INSTANTIATE_TEST_SUITE_P(Languages, FocusWalk, ::testing::Values(windowwalk::kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

// Every window as it opens, before any Tab: the control it opens on shows that it has the keys
// from the first key pressed, one that changes nothing (Shift), as it shows it once Tab came to it.
class FirstKeyWalk : public windowwalk::ShownWalk {
 private:
  void Check(QWidget& w, const std::string& state) override {
    const std::string where = w.objectName().toStdString() + state;
    QWidget* first = windowwalk::ActiveFocus(w);
    // Once a key came, the window shows the mark as long as it lives.
    if (!first || first->window() != &w || w.testAttribute(Qt::WA_KeyboardFocusChange)) return;
    auto* button = qobject_cast<QPushButton*>(first);
    if (button && button->isDefault()) return;  // it looks focused all the while (the style's)
    first->clearFocus();
    const QImage without = Picture(*first);
    first->setFocus(Qt::OtherFocusReason);
    testsupport::PressKey(*first, Qt::Key_Shift, {}, Qt::ShiftModifier);
    EXPECT_TRUE(Picture(*first) != without) << where << ": " << NameOf(first) << " shows no mark of the focus";
  }
};

TEST_P(FirstKeyWalk, EveryWindowShowsWhereItsKeysAreFromTheFirstKey) { windowwalk::OpenEveryWindow(*this); }

INSTANTIATE_TEST_SUITE_P(Languages, FirstKeyWalk, ::testing::Values(windowwalk::kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

// The windows as the user opens them from the main window, with the keys alone.
class KeysAlone : public windowwalk::Walk {
 public:
  void Look(QWidget&, const std::string&) override {}
};

// Edit > Inputs, an input module picked with the keys (Tab, Down to its row, Return): the list
// window and the module's editor open on their first controls, on a screen where they scroll as
// on one where they do not, and the digits typed go into the editor's first field. The inputs of
// the central unit ("I 01") keep their address and name: their editor opens on its first key.
TEST_P(KeysAlone, TheEditorOfAnInputModulePickedInTheListOpensOnItsFirstField) {
  dir.Write("Tramelo.ini", "[Global]\nLanguage=" + std::to_string(GetParam().base) + "\n");
  Then([](QDialog&) {});  // the start dialog
  main = app::StartTramelo(ctx, {}, "/p");
  ASSERT_TRUE(main);
  windowwalk::SmallProject(env(), GetParam().base);
  ctx.itemEditors = &dispatcher;
  const struct {
    int downs;
    std::string row, first, typed;
  } cases[] = {{1, "I 00", "TxtAddress", "77"}, {2, "I 01", "Toets_0", ""}, {3, "I 02", "TxtAddress", "77"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::string row, first, typed;
    Then([&](QDialog& list) {
      QWidget* group = windowwalk::ActiveFocus(list);
      ASSERT_EQ(NameOf(group), "cboGroup");
      const QString shown = group->property("currentText").toString();
      Then([&](QDialog& editor) {
        QWidget* at = windowwalk::ActiveFocus(editor);
        ASSERT_TRUE(at && at->window() == &editor) << NameOf(at);
        first = NameOf(at);
        const QString was = at->property("text").toString();
        testsupport::TypeKeys(*at, "77");
        typed = at->property("text").toString().mid(was.size()).toStdString();
      });
      testsupport::KeyToFocus(Qt::Key_Tab);
      for (int down = 0; down < c.downs; ++down) testsupport::KeyToFocus(Qt::Key_Down);
      auto* grid = qobject_cast<QTableWidget*>(QApplication::focusWidget());
      ASSERT_TRUE(grid) << NameOf(QApplication::focusWidget());
      row = grid->item(grid->currentRow(), 0)->text().left(4).toStdString();
      testsupport::KeyToFocus(Qt::Key_Return);
      EXPECT_EQ(group->property("currentText").toString(), shown);
    });
    main->Tlb_ButtonClick("I");
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(typed, c.typed);
  }
  ctx.itemEditors = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Languages, KeysAlone, ::testing::Values(windowwalk::kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

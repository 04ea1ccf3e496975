// The boxes of stored texts refuse a character the storage page lacks, typed or pasted, and a box
// with a rule of its own what the rule refuses; handlers that the controls of a window run on it
// end with the window.
#include "platform/qt/QtControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/TextQt.h"
#include "support/MemoryControls.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"

using namespace platform;

namespace {

// One key press per character (a pair of surrogates is one).
void Type(QWidget& box, const QString& keys) {
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const qsizetype len = keys[i].isHighSurrogate() && i + 1 < keys.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, keys.mid(i, len));
    QApplication::sendEvent(&box, &press);
    i += len - 1;
  }
}

// A text dragged over `w` and dropped at `at`, as the window system hands the drag over.
void DropText(QWidget& w, QPointF at, const QString& text) {
  QMimeData dragged;
  dragged.setText(text);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
  QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
}

// A box that takes a drop as the window system hands it over.
struct DropBox : QLineEdit {
  void Drop(QDropEvent& e) { dropEvent(&e); }
};

const QString kKitchen = QString::fromUtf8("Кухня");
const QString kKitchenZh = QString::fromUtf8("厨房");

}  // namespace

// The list the core's tests fill does what the combo box adapter does, call for call: the same
// selection, entries, data and selection events after each call of one table, run on both.
TEST(MemoryList, DoesWhatTheComboAdapterDoes) {
  testsupport::App();
  QComboBox box;
  ComboList combo(box, CodePage::Cp1252);
  int comboEvents = 0;
  QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++comboEvents; });
  testsupport::MemoryList memory;
  const struct {
    const char* call;
    std::function<void(ListControl&)> run;
  } calls[] = {
      {"AddItem(Hall)", [](ListControl& l) { l.AddItem("Hall"); }},
      {"SetItemData(0, 513)", [](ListControl& l) { l.SetItemData(0, 513); }},
      {"AddItem(Porch)", [](ListControl& l) { l.AddItem("Porch"); }},
      {"AddItem(Attic)", [](ListControl& l) { l.AddItem("Attic"); }},
      {"SetListIndex(1)", [](ListControl& l) { l.SetListIndex(1); }},
      {"SetListIndex(1) again", [](ListControl& l) { l.SetListIndex(1); }},
      {"SetListIndex(5)", [](ListControl& l) { l.SetListIndex(5); }},
      {"SetListIndex(-2)", [](ListControl& l) { l.SetListIndex(-2); }},
      {"SetListIndex(2)", [](ListControl& l) { l.SetListIndex(2); }},
      {"SetListIndex(3)", [](ListControl& l) { l.SetListIndex(3); }},
      {"SetItemData(9, 7)", [](ListControl& l) { l.SetItemData(9, 7); }},
      {"SetItemData(-1, 7)", [](ListControl& l) { l.SetItemData(-1, 7); }},
      {"SetItemData(2, -1)", [](ListControl& l) { l.SetItemData(2, -1); }},
      {"AddItem(Cellar)", [](ListControl& l) { l.AddItem("Cellar"); }},
      {"SetListIndex(-1)", [](ListControl& l) { l.SetListIndex(-1); }},
      {"SetListIndex(0)", [](ListControl& l) { l.SetListIndex(0); }},
      {"Clear()", [](ListControl& l) { l.Clear(); }},
      {"SetListIndex(0) of none", [](ListControl& l) { l.SetListIndex(0); }},
      {"AddItem(Garden)", [](ListControl& l) { l.AddItem("Garden"); }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    c.run(combo);
    c.run(memory);
    EXPECT_EQ(memory.ListIndex(), combo.ListIndex());
    EXPECT_EQ(memory.ListCount(), combo.ListCount());
    EXPECT_EQ(memory.NewIndex(), combo.NewIndex());
    for (int i = -1; i <= combo.ListCount() + 7; ++i) EXPECT_EQ(memory.ItemData(i), combo.ItemData(i)) << i;
    EXPECT_EQ(memory.selectionEvents, comboEvents);
  }
}

TEST(StoredTextBox, TypingACharacterThePageLacksBeepsAndInsertsNothing) {
  testsupport::App();
  const struct {
    CodePage page;
    QString typed, shown;
    int beeps;
  } cases[] = {
      {CodePage::Cp1252, kKitchen, "Hall", 5},
      {CodePage::Cp1252, kKitchenZh, "Hall", 2},
      {CodePage::Cp1252, QString::fromUtf8("é€"), QString::fromUtf8("Hallé€"), 0},
      {CodePage::Cp1251, kKitchen, "Hall" + kKitchen, 0},
      {CodePage::Cp1251, QString::fromUtf8("é"), "Hall", 1},
      {CodePage::Cp1250, QString::fromUtf8("ő😀"), QString::fromUtf8("Hallő"),
       1},  // a pair of surrogates is one character
  };
  for (const auto& c : cases) {
    testsupport::ScriptedUi ui;
    QLineEdit box;
    LimitStoredText(box, c.page, 50, &ui);
    box.setText("Hall");
    box.end(false);
    Type(box, c.typed);
    EXPECT_EQ(box.text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(ui.beeps, c.beeps) << c.typed.toStdString();
    EXPECT_EQ(FromQt(c.page, box.text()), EncodeFromUtf8(c.page, c.shown.toStdString()));
  }
}

TEST(StoredTextBox, APasteKeepsWhatThePageHoldsWithOneBeepAndTheTypingLimit) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  QLineEdit box;
  LimitStoredText(box, CodePage::Cp1252, 10, &ui);
  box.setText("Hall");
  box.setCursorPosition(2);
  box.insert(QString::fromUtf8("-厨") + kKitchen + "-");  // a paste in the middle
  EXPECT_EQ(box.text(), "Ha--ll");
  EXPECT_EQ(box.cursorPosition(), 4);
  EXPECT_EQ(ui.beeps, 1);
  box.insert(kKitchen + "123456789");  // refused characters first, then the limit
  EXPECT_EQ(box.text(), "Ha--1234ll");
  EXPECT_EQ(ui.beeps, 2);
  // A stored text holds only characters its page decodes to: shown, it stays whole, and typing
  // behind it goes on.
  std::string every;
  for (int b = 1; b < 256; ++b) every += char(b);
  QLineEdit stored;
  LimitStoredText(stored, CodePage::Cp1252, 300, &ui);
  stored.setText(ToQt(CodePage::Cp1252, every));
  stored.end(false);
  Type(stored, "x");
  EXPECT_EQ(FromQt(CodePage::Cp1252, stored.text()), every + "x");
  EXPECT_EQ(ui.beeps, 2);
}

// The address box of several lines refuses as the one-line boxes do, by every road: typed, pasted,
// dropped, composed.
TEST(StoredTextBox, AnAddressBoxRefusesWhatThePageLacks) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  StoredTextBox box(CodePage::Cp1252, &ui);
  box.setPlainText("Main street 1");
  box.moveCursor(QTextCursor::End);
  testsupport::PressKey(box, Qt::Key_Return, "\r");
  Type(box, kKitchen + " 12");
  EXPECT_EQ(box.toPlainText(), "Main street 1\n 12");
  EXPECT_EQ(ui.beeps, 5);
  testsupport::PasteKeys(box, kKitchenZh + "-3");
  EXPECT_EQ(box.toPlainText(), "Main street 1\n 12-3");
  EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());
  EXPECT_EQ(ui.beeps, 6);
  DropText(*box.viewport(), QPointF(1, 1), kKitchen + "4");  // at the start of the first line
  EXPECT_EQ(box.toPlainText(), "4Main street 1\n 12-3");
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("5é厨"));
  QApplication::sendEvent(&box, &composed);
  EXPECT_EQ(box.toPlainText(), QString::fromUtf8("45éMain street 1\n 12-3"));
  EXPECT_EQ(ui.beeps, 8);
  StoredTextBox cyrillic(CodePage::Cp1251, &ui);
  Type(cyrillic, kKitchen);
  EXPECT_EQ(cyrillic.toPlainText(), kKitchen);
  EXPECT_EQ(ui.beeps, 8);
}

// The roads that bring a letter into the address box other than a plain key, a paste of text and a
// composed text: a key held with Alt or with AltGr as Ctrl and Alt, a format character typed with
// Ctrl and Shift, a paste whose first form is Markdown, a composed text that corrects the letter
// before it. What the page lacks comes in by none, and what stood stays.
TEST(StoredTextBox, AnAddressBoxRefusesWhatThePageLacksByEveryRoad) {
  testsupport::App();
  const QString l = QString::fromUtf8("\u0142"), rlm = QString::fromUtf8("\u200F");
  struct Road {
    const char* name;
    std::function<void(QWidget&)> bring;
    int beeps;
  } const roads[] = {
      {"Alt", [&](QWidget& b) { testsupport::PressKey(b, Qt::Key_L, l, Qt::AltModifier); }, 1},
      {"Ctrl+Alt", [&](QWidget& b) { testsupport::PressKey(b, Qt::Key_L, l, Qt::ControlModifier | Qt::AltModifier); },
       1},
      {"Ctrl+Shift", [&](QWidget& b) { testsupport::PressKey(b, 0, rlm, Qt::ControlModifier | Qt::ShiftModifier); }, 1},
      {"Markdown",
       [&](QWidget& b) {
         auto* offered = new QMimeData;
         offered->setData("text/markdown", l.toUtf8());
         offered->setHtml(l);
         QGuiApplication::clipboard()->setMimeData(offered);
         testsupport::PressKey(b, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
       },
       0},
      {"a correction",
       [&](QWidget& b) {
         QInputMethodEvent composed;
         composed.setCommitString(l, -1, 1);
         QApplication::sendEvent(&b, &composed);
       },
       1},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    testsupport::ScriptedUi ui;
    StoredTextBox box(CodePage::Cp1252, &ui);
    box.setPlainText("Main street 1");
    box.moveCursor(QTextCursor::End);
    road.bring(box);
    EXPECT_EQ(box.toPlainText(), "Main street 1");
    EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());
    EXPECT_EQ(ui.beeps, road.beeps);
  }
}

namespace {

// A box of a stored text, of one line or of several, as the user reaches it.
struct TypedBox {
  std::function<QWidget&()> widget;
  std::function<QString()> text, selected;
  QWidget* dropTarget;
};

TypedBox LineBox(QLineEdit& e) {
  return {[&e]() -> QWidget& { return e; }, [&e] { return e.text(); }, [&e] { return e.selectedText(); }, &e};
}
TypedBox LinesBox(QPlainTextEdit& e) {
  return {[&e]() -> QWidget& { return e; }, [&e] { return e.toPlainText(); },
          [&e] { return e.textCursor().selectedText(); }, e.viewport()};
}

}  // namespace

// A letter the page lacks, typed, pasted, dropped or composed where the user selected a text,
// leaves the box as it was: its text, its selection (a drop puts the cursor where it fell) and
// what Ctrl+Z takes back. Where the page holds part of what came, that part comes in as the road
// brings it: over the selection, or where the drop fell. For a box of one line and one of several.
TEST(StoredTextBox, ARefusedTypingLeavesTheTextItsSelectionAndItsUndo) {
  testsupport::App();
  struct Road {
    const char* name;
    std::function<void(TypedBox&, const QString&)> bring;
    bool overSelection;
  };
  const Road roads[] = {
      {"typed", [](TypedBox& b, const QString& t) { Type(b.widget(), t); }, true},
      {"pasted", [](TypedBox& b, const QString& t) { testsupport::PasteKeys(b.widget(), t); }, true},
      {"dropped at the start", [](TypedBox& b, const QString& t) { DropText(*b.dropTarget, QPointF(2, 4), t); }, false},
      {"composed",
       [](TypedBox& b, const QString& t) {
         QInputMethodEvent composed;
         composed.setCommitString(t);
         QApplication::sendEvent(&b.widget(), &composed);
       },
       true},
  };
  // "Ł" has no place on the Western page, nor "厨".
  const QString refusedLetters[] = {QString::fromUtf8("\u0141"), QString::fromUtf8("\u53A8")};
  for (const Road& road : roads) {
    for (bool lines : {false, true}) {
      for (const QString& refused : refusedLetters) {
        const std::string what = std::string(road.name) + (lines ? " into the address box " : " into the name box ") +
                                 refused.toStdString();
        testsupport::ScriptedUi ui;
        QLineEdit line;
        LimitStoredText(line, CodePage::Cp1252, 25, &ui);
        StoredTextBox address(CodePage::Cp1252, &ui);
        TypedBox box = lines ? LinesBox(address) : LineBox(line);
        QWidget& w = box.widget();
        w.setProperty(lines ? "plainText" : "text", "Room");
        testsupport::PressKey(w, Qt::Key_End);
        Type(w, " 1");
        testsupport::PressKey(w, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        ASSERT_EQ(box.selected(), "Room 1") << what;

        road.bring(box, refused);
        EXPECT_EQ(box.text(), "Room 1") << what;
        if (road.overSelection) {
          EXPECT_EQ(box.selected(), "Room 1") << what;
        }
        EXPECT_EQ(ui.beeps, 1) << what;
        testsupport::PressKey(w, Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
        EXPECT_EQ(box.text(), "Room") << what << ": the typing before it is what Ctrl+Z takes back";

        testsupport::PressKey(w, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        road.bring(box, refused + "x");
        EXPECT_EQ(box.text(), road.overSelection ? "x" : "xRoom") << what;
        EXPECT_EQ(ui.beeps, 2) << what;
      }
    }
  }
}

// A box with a rule of its own takes only what the rule keeps, by every road a text comes in,
// with one beep for each change that lost a character; what stood in the box stays.
TEST(FilteredBox, TypedPastedDroppedOrComposedTheRuleDecides) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  DropBox box;
  // Digits, and "a" to "c" as capitals.
  const CharacterRule rule = [](char32_t c) -> std::optional<char32_t> {
    if (c >= '0' && c <= '9') return c;
    if (c >= 'a' && c <= 'c') return c - 'a' + 'A';
    return std::nullopt;
  };
  FilterTyping(box, 8, rule, &ui);
  Type(box, "1x");
  EXPECT_EQ(box.text(), "1");
  EXPECT_EQ(ui.beeps, 1);
  Type(box, "a");
  EXPECT_EQ(box.text(), "1A");
  EXPECT_EQ(ui.beeps, 1);
  QGuiApplication::clipboard()->setText("2-b 3");
  box.paste();
  EXPECT_EQ(box.text(), "1A2B3");
  EXPECT_EQ(box.cursorPosition(), 5);
  EXPECT_EQ(ui.beeps, 2);
  QMimeData dragged;
  dragged.setText("c?");
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  box.Drop(drop);  // at the box's left end
  EXPECT_EQ(box.text(), "C1A2B3");
  EXPECT_EQ(ui.beeps, 3);
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("é4567"));  // refused first, then the limit
  QApplication::sendEvent(&box, &composed);
  EXPECT_EQ(box.text(), "C451A2B3");
  EXPECT_EQ(ui.beeps, 4);
  // A text put in by code is shown as it is, and what stood in the box stays: only what comes in
  // meets the rule ("A" and "x" would not pass it).
  box.setText("xyz");
  box.end(false);
  Type(box, "1");
  EXPECT_EQ(box.text(), "xyz1");
  EXPECT_EQ(ui.beeps, 4);
  // Without a Ui the rule holds, silently.
  QLineEdit quiet;
  FilterTyping(quiet, 8, rule, nullptr);
  quiet.insert("9z");
  EXPECT_EQ(quiet.text(), "9");
}

namespace {

// A window with the handlers windows have: a lost-focus handler, a box's editingFinished and
// event filters on a box and on the application. Each counts its runs in `runs`, which outlives
// the window.
class CountingWindow : public QDialog {
 public:
  explicit CountingWindow(int& runs) : runs_(runs) {
    box = new QLineEdit(this);
    other = new QLineEdit(this);
    other->move(0, 40);
    int* counter = &runs;
    platform::OnLostFocus(*box, [counter] { ++*counter; });
    connect(box, &QLineEdit::editingFinished, this, [counter] { ++*counter; });
    box->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  ~CountingWindow() override { platform::EndWindowHandlers(*this); }

  QLineEdit* box;
  QLineEdit* other;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box && e->type() == QEvent::FocusOut) ++runs_;
    return false;
  }

 private:
  int& runs_;
};

TEST(WindowHandlers, ADestroyedWindowWithTheFocusInABoxRunsNoHandlerOfIt) {
  testsupport::App();
  int runs = 0;
  auto* w = new CountingWindow(runs);
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  w->box->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->box);
  // While the window lives, leaving the box runs its handlers.
  w->box->setText("1");
  w->other->setFocus();
  EXPECT_GE(runs, 3);
  w->box->setFocus();
  w->box->setText("2");
  runs = 0;
  delete w;
  EXPECT_EQ(runs, 0);
}

// A box's lost-focus handler runs when the focus goes to another control of its window (Tab, a
// click) or OK runs it, once; not when the window only loses the keys: another window raised
// meanwhile, the box's menu, or the window closing (Escape, its title bar). It had run then too,
// taking a typing the user had not ended (a day "2" of a "25" typed with a window coming up in
// between; a repeat count emptied to paste another, put back as the menu opened) and saying why
// not after Escape had closed the window.
TEST(LostFocus, RunsWhenTheFocusGoesToAnotherControlOrOkNotWhenTheWindowLosesTheKeys) {
  testsupport::App();
  QDialog window;
  auto* box = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  other->move(0, 40);
  int runs = 0;
  platform::OnLostFocus(*box, [&runs] { ++runs; });
  window.show();
  QApplication::setActiveWindow(&window);
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), box);

  QWidget raised;
  raised.show();
  QApplication::setActiveWindow(&raised);
  QApplication::setActiveWindow(&window);
  ASSERT_EQ(QApplication::focusWidget(), box);
  EXPECT_EQ(runs, 0) << "another window raised";
  QMenu menu(box);
  menu.addAction("Paste");
  menu.popup(box->mapToGlobal(QPoint(0, 0)));
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  menu.close();
  ASSERT_EQ(QApplication::focusWidget(), box);
  EXPECT_EQ(runs, 0) << "the box's menu";

  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(runs, 1) << "Tab";
  box->setFocus(Qt::MouseFocusReason);
  platform::RunPendingLostFocus(window);
  EXPECT_EQ(runs, 2) << "OK";

  window.close();
  EXPECT_EQ(runs, 2) << "the window closed";
  platform::EndWindowHandlers(window);
}

// A window whose controls signal only clicks, toggles, changed selections and changed items, as
// the transfer, print, touch-screen, start and language windows do. It calls no
// EndWindowHandlers: none of those comes while Qt takes the window down, whichever control has
// the focus. `late` counts the handlers run once its destructor has begun.
class ClickingWindow : public QDialog {
 public:
  ClickingWindow(bool& dying, int& late) : dying_(dying) {
    auto* button = new QPushButton("OK", this);
    auto* check = new QCheckBox("Modem", this);
    auto* combo = new QComboBox(this);
    combo->addItems({"COM 1", "COM 2"});
    combo->setCurrentIndex(1);
    auto* list = new QTreeWidget(this);
    auto* item = new QTreeWidgetItem(list, {"Hall"});
    item->setCheckState(0, Qt::Checked);
    list->setCurrentItem(item);
    const auto count = [&dying, &late] { late += dying ? 1 : 0; };
    connect(button, &QPushButton::clicked, this, count);
    connect(check, &QCheckBox::toggled, this, count);
    connect(combo, &QComboBox::currentIndexChanged, this, count);
    connect(list, &QTreeWidget::itemChanged, this, count);
    connect(list, &QTreeWidget::currentItemChanged, this, count);
    connect(list, &QTreeWidget::itemSelectionChanged, this, count);
    controls = {button, check, combo, list};
    int y = 0;
    for (QWidget* c : controls) c->move(0, y += 40);
  }
  ~ClickingWindow() override { dying_ = true; }

  std::vector<QWidget*> controls;

 private:
  bool& dying_;
};

TEST(WindowHandlers, ClicksTogglesAndSelectionsDoNotComeWhileAWindowIsTakenDown) {
  testsupport::App();
  for (size_t focused = 0; focused < 4; ++focused) {
    SCOPED_TRACE(focused);
    bool dying = false;
    int late = 0;
    auto* w = new ClickingWindow(dying, late);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->controls[focused]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->controls[focused]);
    delete w;
    EXPECT_TRUE(dying);
    EXPECT_EQ(late, 0);
  }
}

}  // namespace

#include "app/FrmTramelo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <optional>

#include "app/FrmOptions.h"
#include "app/MainScreen.h"
#include "app/UsageTreeModel.h"
#include "messages/MessageIds.h"
#include "ui/ModelNames.h"
#include "ui/Pictures.h"
#include "ui/SetLanguage.h"
#include "ui/Twips.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "model/StdBoxes.h"
#include "platform/qt/Modal.h"
#include "platform/qt/TextQt.h"
#include "centraltables/TableBlock.h"
#include "link/FrmCom.h"
#include "link/Vantorix.h"
#include "lists/FrmList.h"
#include "link/LoginConstants.h"
#include "platform/qt/SettingsPort.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrinter.h"
#include "print/FrmPrint.h"
#include "print/FrmPrinting.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/QtControls.h"

namespace app {
namespace {

struct ToolbarButton {
  int number;
  const char* key;  // nullptr: a separator
};
namespace tp = ui::toolpic;
// A button's number is the number of its picture; 5, 10 and 12 are separators.
constexpr ToolbarButton kToolbar[] = {
    {tp::New, "New"},           {tp::Open, "Open"}, {tp::Save, "Save"},    {tp::Print, "Print"}, {5, nullptr},
    {tp::Rooms, "R"},           {tp::Outputs, "O"}, {tp::Interfaces, "I"}, {tp::Functions, "F"}, {10, nullptr},
    {tp::Communication, "Com"}, {12, nullptr},      {tp::Options, "Opt"},  {tp::View, "View"},
};


}  // namespace

FrmTramelo::FrmTramelo(ui::AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx), commands_(ctx, *this) {
  platform::Named(this, mainwindow::kWindow);
  setWindowTitle(QString::fromStdString(MainCaption({})));
  // The program's icon: every window and box shows it, also one that opens over no window.
  QApplication::setWindowIcon(ui::ToolbarPicture(ui::toolpic::Functions));
  resize(ui::Px(9600), ui::Px(6900));

  auto* client = platform::Named(new QWidget(this), mainwindow::client);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QColor(236, 240, 246));
  client->setPalette(pal);
  setCentralWidget(client);
  client->installEventFilter(this);

  cover_ = platform::Named(new QLabel(client), mainwindow::imaTrameloJt);
  cover_->setPixmap(ui::CoverPicture());
  cover_->setScaledContents(true);
  cover_->resize(ui::Px(kCoverWidth), ui::Px(kCoverHeight));

  // A view over the node list: tens of thousands of nodes cost the window no item each.
  tree_ = new UsageTreeModel(ctx_.env, this);
  outl_ = platform::Named(new QTreeView(client), mainwindow::Outl);
  outl_->setHeaderHidden(true);
  outl_->setModel(tree_);
  outl_->hide();
  connect(outl_, &QTreeView::doubleClicked, this, [this] { Outl_DblClick(); });

  BuildMenus();
  BuildToolbar();
  BuildStatusBar();

  auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
  connect(altS, &QShortcut::activated, this, [this] { model::MsgBox(ctx_.env, model::GetMsg(ctx_.env, msg::Yes)); });

  ctx_.onChanged = [this](bool changed) { buttons_[ui::toolpic::Save]->setEnabled(changed); };
  platform::SetModalClosedHook([this] { Activate(); });
  qApp->installEventFilter(this);
}

FrmTramelo::~FrmTramelo() {
  platform::EndWindowHandlers(*this);
  platform::SetModalClosedHook(nullptr);
  ctx_.onChanged = nullptr;
}

QAction* FrmTramelo::MenuItem(QMenu* menu, mainwindow::C::Menu item, const char* text, std::function<void()> handler) {
  auto* a = platform::Named(new QAction(text, this), item);
  menu->addAction(a);
  if (handler) connect(a, &QAction::triggered, this, std::move(handler));
  return a;
}

void FrmTramelo::BuildMenus() {
  using namespace mainwindow;
  QMenuBar* bar = menuBar();
  auto menu = [&](C::Menu name, const char* title, QMenu* parentMenu = nullptr) {
    auto* m = platform::Named(new QMenu(title, parentMenu ? static_cast<QWidget*>(parentMenu) : bar), name);
    parentMenu ? parentMenu->addMenu(m) : bar->addMenu(m);
    return m;
  };
  QMenu* file = menu(MnuFile, "&File");
  QMenu* fileNew = menu(MnuFileNew, "&New", file);
  for (int model : ui::kModelElements) {
    QAction* a = MenuItem(fileNew, MnuFileNewNew[model], "", [this, model] { commands_.FileNew(model); });
    newModel_[model] = a;
  }
  MenuItem(file, MnuFileOpen, "&Open...", [this] { commands_.FileOpen(); })->setShortcut(QKeySequence::Open);
  MenuItem(file, MnuFileSave, "&Save", [this] { commands_.FileSave(); })->setShortcut(QKeySequence::Save);
  MenuItem(file, MnuFileSaveAs, "Save &as...", [this] { commands_.FileSaveAs(); });
  file->addSeparator();
  MenuItem(file, MnuFilePrint, "&Print...", [this] { FilePrint(); })->setShortcut(QKeySequence::Print);
  MenuItem(file, MnuFilePrinterSetup, "P&rinter Setup...", [this] { commands_.PrinterSetup(); });
  file->addSeparator();
  MenuItem(file, MnuFileExit, "E&xit", [this] { close(); });

  QMenu* edit = menu(MnuEdit, "&Edit");
  MenuItem(edit, MnuEditRooms, "&Rooms", [this] { Tlb_ButtonClick("R"); });
  MenuItem(edit, MnuEditOutput, "&Outputs", [this] { Tlb_ButtonClick("O"); });
  MenuItem(edit, MnuEditTouchpanel, "&Inputs and others", [this] { Tlb_ButtonClick("I"); });
  MenuItem(edit, MnuEditFnc, "&Functions", [this] { Tlb_ButtonClick("F"); });

  QMenu* com = menu(MnuCommunication, "&Communication");
  MenuItem(com, MnuCommunicationTransmit, "&Transmit...", [this] { CommunicationTransmit(); });

  QMenu* extra = menu(MnuOptions, "E&xtra");
  MenuItem(extra, MnuOptionsOptions, "&Options...", [this] { MnuOptionsOptions_Click(); });
  view_ = MenuItem(extra, View, "&Hierarchic list", [this] { View_Click(); });
  view_->setCheckable(true);

  QMenu* help = menu(MnuHelp, "&Help");
  MenuItem(help, MnuHelpIndex, "&Index", [this] { commands_.HelpIndex(); });
  help->addSeparator();
  MenuItem(help, MnuHelpAbout, "&Info...", [this] { commands_.About(); });
}

void FrmTramelo::BuildToolbar() {
  tlb_ = platform::Named(new QToolBar(this), mainwindow::Tlb);
  platform::KeepToolBar(*this, *tlb_);
  tlb_->setIconSize(QSize(24, 24));
  tlb_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, tlb_);
  for (const ToolbarButton& b : kToolbar) {
    QAction* a;
    if (!b.key) {
      a = tlb_->addSeparator();
    } else {
      // The key is the button's data, not its text: a text would show as the tooltip of the
      // button that has none (New), in English whatever the language.
      a = tlb_->addAction(QString());
      QString key = b.key;
      a->setData(key);
      connect(a, &QAction::triggered, this, [this, key] { Tlb_ButtonClick(key); });
    }
    a->setObjectName(QString::fromStdString(platform::ControlName{mainwindow::Tlb.Name().name, b.number}.ObjectName()));
    a->setParent(this);
    buttons_[b.number] = a;
  }
  buttons_[tp::View]->setCheckable(true);
  // New is a submenu of models: its key makes a new project of the current model, as this button does.
  buttons_[tp::New]->setShortcut(QKeySequence::New);
}

void FrmTramelo::BuildStatusBar() {
  QStatusBar* sbr = platform::Named(statusBar(), mainwindow::sbr);
  sbr->setSizeGripEnabled(true);
  const char* initial[] = {"", "", "CAPS", "NUM"};
  for (int i = 0; i < 4; ++i) {
    auto* panel = platform::Named(new QLabel(initial[i], sbr), mainwindow::sbrPanel[i + 1]);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    if (i == 0) {
      sbr->addWidget(panel, 1);
    } else {
      panel->setMinimumWidth(i == 1 ? ui::Px(1800) : ui::Px(700));
      panel->setAlignment(Qt::AlignCenter);
      sbr->addPermanentWidget(panel);
    }
    panels_[i] = panel;
  }
  ShowLockKeys();
}

void FrmTramelo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) return OpenContextHelp(ctx_);
  QMainWindow::keyPressEvent(e);
}

void FrmTramelo::Load() {
  platform::Ui* ui = ctx_.env.ui;
  if (ui) ui->SetBusy(true);
  Retranslate();
  VoorbladLayout();
  ctx_.SetChanged(false);
  model::SetSystemModel(ctx_.env, 3);
  ctx_.contextHelpFile = FindHelpFile(ctx_.helpDirs, kContextHelpName).value_or(std::string());
  if (ui) ui->SetBusy(false);
  DrawScreenInfo();
  if (std::optional<std::string> warning = BuildStageWarning(model::kProgramVersion)) model::MsgBox(ctx_.env, *warning);
}

void FrmTramelo::Activate() { Retranslate(); }

void FrmTramelo::Retranslate() {
  ui::SetLanguage(ctx_.env, *this, mainwindow::Captions(ctx_.env, std::nullopt), ui::ToolbarPicture);
  model::FillTextTables(ctx_.env);
}

void FrmTramelo::VoorbladLayout() {
  QWidget* client = cover_->parentWidget();  // the central widget, or inside a scrolling area on a small screen
  int toolbar = tlb_->isHidden() ? 0 : tlb_->height();
  int status = statusBar()->isHidden() ? 0 : statusBar()->height();
  // The client area holds the bars, as the layout counts it; the picture sits in the part below the toolbar.
  CoverLayout layout = app::VoorbladLayout(ui::Twips(client->width()), ui::Twips(client->height() + toolbar + status),
                                           ui::Twips(toolbar), ui::Twips(status));
  cover_->hide();
  QSize size(layout.width ? ui::Px(*layout.width) : cover_->width(),
             layout.height ? ui::Px(*layout.height) : cover_->height());
  cover_->setGeometry(ui::Px(layout.left), ui::Px(layout.top) - toolbar, size.width(), size.height());
  cover_->show();
  outl_->setGeometry(ui::Px(layout.tree.left), ui::Px(layout.tree.top) - toolbar, ui::Px(layout.tree.width),
                     layout.treeHeightSet ? ui::Px(layout.tree.height) : outl_->height());
  newModel_[4]->setVisible(false);
}

void FrmTramelo::DrawScreenInfo() {
  const model::Env& env = ctx_.env;
  const std::string& file = env.prj.ProjectFile;
  setWindowTitle(QString::fromStdString(MainCaption("")) + QFile::decodeName(file.c_str()) +
                 platform::ToQt(env.codePage, ui::ReadOnlyInTitle(env, ctx_.held, file)));
  panels_[1]->setText(platform::ToQt(env.codePage, VersionText(env, model::kProgramVersion)));
  std::string systemName = ui::SystemNameOf(env, env.prj.SystemType);
  panels_[0]->setText(platform::ToQt(env.codePage, systemName));
  buttons_[ui::toolpic::New]->setToolTip(
      ui::WithoutAccessKeys(platform::ToQt(env.codePage, model::GetMsg(env, msg::FileNew) + " " + systemName)));
}

bool FrmTramelo::TreeShown() const { return outl_->isVisible(); }

void FrmTramelo::DrawOutputs() {
  platform::Ui* ui = ctx_.env.ui;
  if (ui) ui->SetBusy(true);
  outl_->hide();
  tree_->SetTree({});
  // Until the box is there, the window takes no input: the project and the window stay as they
  // are while events are processed.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  std::optional<print::FrmPrinting> box;
  std::string label = model::GetMsg(ctx_.env, msg::PleaseWait);
  QElapsedTimer drawing, shown;
  drawing.start();
  const auto showBox = [&] {
    // The box takes the input while the tree is built.
    box.emplace(ctx_.env, this);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle("VANTORIX");
    box->SetText(platform::ToQt(ctx_.env.codePage, platform::DisplayText(label)));
    box->show();
    shown.start();
  };
  // The box shows the item searched at most every 40 ms: painting it for each of hundreds of
  // items took longer than the search, and faster changes cannot be read anyway.
  UsageTreeProgress progress{[&](const std::string& text) {
                               label = text;
                               if (!box || shown.elapsed() < 40) return;
                               shown.start();
                               box->SetText(platform::ToQt(ctx_.env.codePage, platform::DisplayText(text)));
                             },
                             [&] {
                               if (!box && drawing.elapsed() >= progressBoxAfter_.count()) showBox();
                               if (!box) {
                                 QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                 return false;
                               }
                               QApplication::processEvents();
                               return box->Cancelled();
                             }};
  UsageTree built = BuildOutputsTree(ctx_.env, progress);
  const std::string problem = std::move(built.problem);
  tree_->SetTree(std::move(built));
  const std::vector<UsageNode>& nodes = tree_->Tree().nodes;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].expanded) outl_->expand(tree_->IndexOf(int(i)));
  outl_->show();
  outl_->raise();
  view_->setChecked(true);
  buttons_[ui::toolpic::View]->setChecked(true);
  box.reset();
  if (ui) ui->SetBusy(false);
  // Said over the tree as far as it goes, once the progress box is gone.
  if (!problem.empty()) model::MsgBox(ctx_.env, problem);
}

void FrmTramelo::Outl_DblClick() {
  const std::optional<std::pair<int, int>> target = UsageNodeTarget(tree_->Tree(),
                                                                    tree_->NodeOf(outl_->currentIndex()));
  if (!target) return;
  if (ctx_.editFunctionDialog) ctx_.editFunctionDialog(target->first, target->second);
  else if (ctx_.env.ui) ctx_.env.ui->Beep();
}

void FrmTramelo::View_Click() {
  if (TreeShown()) {
    outl_->hide();
  } else {
    DrawOutputs();
    // The window's only control takes the keys: they move in the tree at once.
    outl_->setFocus(Qt::OtherFocusReason);
  }
  view_->setChecked(TreeShown());
  buttons_[ui::toolpic::View]->setChecked(TreeShown());
}

void FrmTramelo::Tlb_ButtonClick(const QString& key) {
  if (key == "New") commands_.FileNew(ctx_.env.prj.SystemType);
  else if (key == "Open") commands_.FileOpen();
  else if (key == "Save") commands_.FileSave();
  else if (key == "Print") FilePrint();
  // The group each list opens on: the rooms, all output interfaces, all input interfaces, the
  // local moods.
  else if (key == "R") EditList(lists::mode::Rooms, model::fnc::Room);
  else if (key == "O") EditList(lists::mode::Outputs, int(model::ListCategory::OutputInterfaces));
  else if (key == "I") EditList(lists::mode::Interfaces, int(model::ListCategory::InputInterfaces));
  else if (key == "F") EditList(lists::mode::Functions, model::fnc::LocalMood);
  else if (key == "Com") CommunicationTransmit();
  else if (key == "Opt") MnuOptionsOptions_Click();
  else if (key == "View") View_Click();
}

// Prints on the printer that Printer Setup chose; without the Qt dialogs (tests), on the default.
void FrmTramelo::FilePrint() {
  if (auto* qt = dynamic_cast<platform::QtFileDialogs*>(ctx_.dialogs)) {
    print::ShowFrmPrint(ctx_.env, *qt, this);
  } else {
    const std::unique_ptr<QPrinter> printer = platform::NewPrinter();
    print::ShowFrmPrint(ctx_.env, *printer, *ctx_.dialogs, this);
  }
}

void FrmTramelo::CommunicationTransmit() {
  // A received project replaces the one in memory: the save question comes first, and what
  // came in is unsaved until it is saved.
  comm::ShowTransferOnSettingsPort(
      ctx_.env, ctx_.settingsPath, ctx_.wd ? ctx_.wd->Get() : ".", "ALL", this, std::nullopt,
      [this] { return commands_.MayReplaceProject(); }, [this] { ctx_.SetChanged(true); });
  // The port and speed chosen there.
  commands_.SettingsMayHaveChanged();
  // A receive may have replaced the project, its model and its language.
  model::FillTextTables(ctx_.env);
  DrawScreenInfo();
  if (TreeShown()) DrawOutputs();
}

// The list window holds the live link on a port of its own while it is open.
void FrmTramelo::EditList(int listMode, int group) {
  if (ctx_.env.ui) ctx_.env.ui->SetBusy(true);
  platform::SettingsPort link(ctx_.settingsPath);
  comm::Vantorix live(link.loop, link.port);
  lists::FrmList list(ctx_, ctx_.itemEditors, &live, this);
  list.SetMode(listMode);
  list.CreateList(group);
  if (ctx_.env.ui) ctx_.env.ui->SetBusy(false);
  const bool accepted = platform::ShowModal(list) == QDialog::Accepted;
  commands_.SettingsMayHaveChanged();  // the sort order the list was given
  if (accepted && TreeShown()) DrawOutputs();
}

void FrmTramelo::MnuOptionsOptions_Click() {
  OptionsHooks hooks{[this] { DrawScreenInfo(); }, [this] { VoorbladLayout(); }};
  const platform::CodePage page = ctx_.env.codePage;
  const int32_t language = ctx_.env.prj.Options.LanguageBase;
  {
    FrmOptions options(ctx_, std::move(hooks), this);
    platform::ShowModal(options);
  }
  commands_.OptionsClosed();
  // The tree holds its texts in the language and page they were in.
  if ((ctx_.env.codePage != page || ctx_.env.prj.Options.LanguageBase != language) && TreeShown()) DrawOutputs();
}

void FrmTramelo::closeEvent(QCloseEvent* e) {
  if (commands_.QueryClose()) e->accept();
  else e->ignore();
}

void FrmTramelo::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!e->spontaneous()) Activate();
}

bool FrmTramelo::eventFilter(QObject* o, QEvent* e) {
  if (cover_ && o == cover_->parentWidget() && e->type() == QEvent::Resize) VoorbladLayout();
  if (e->type() == QEvent::KeyPress) {
    TrackLockKeys(e);
    // Enter opens the node the keys chose, as a double click opens the one clicked.
    const auto* k = static_cast<QKeyEvent*>(e);
    if (o == outl_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        !(k->modifiers() & ~Qt::KeypadModifier) && outl_->currentIndex().isValid()) {
      Outl_DblClick();
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

// The lock states are learnt from the keys typed: a letter's case against Shift tells Caps
// Lock, a keypad key's digit or movement tells Num Lock.
void FrmTramelo::TrackLockKeys(QEvent* e) {
  auto* k = static_cast<QKeyEvent*>(e);
  int caps = capsLock_, num = numLock_;
  QString text = k->text();
  if (k->key() == Qt::Key_CapsLock && caps >= 0) caps = !caps;
  else if (k->key() == Qt::Key_NumLock && num >= 0) num = !num;
  else if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && text.size() == 1 && text[0].isLetter() &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    caps = text[0].isUpper() != bool(k->modifiers() & Qt::ShiftModifier);
  if (k->modifiers() & Qt::KeypadModifier) {
    if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) num = 1;
    else if (k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Left ||
             k->key() == Qt::Key_Right || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
             k->key() == Qt::Key_Insert || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)
      num = 0;
  }
  if (caps != capsLock_ || num != numLock_) {
    capsLock_ = caps;
    numLock_ = num;
    ShowLockKeys();
  }
}

void FrmTramelo::ShowLockKeys() {
  panels_[2]->setEnabled(capsLock_ == 1);
  panels_[3]->setEnabled(numLock_ == 1);
}

}  // namespace app

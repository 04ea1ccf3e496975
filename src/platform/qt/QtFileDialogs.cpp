#include "platform/qt/QtFileDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <optional>
#include <utility>

#include "platform/WorkingDir.h"
#include "platform/qt/OpenFileDialog.h"
#include "platform/qt/PrintQueue.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/ScreenFit.h"

namespace platform {
namespace {

// "TRAMELO files (*.vuv) " with "*.vuv" becomes "TRAMELO files (*.vuv *.VUV)": Qt takes the
// patterns from the last parentheses, and files written on Windows often carry upper-case names.
QString NameFilter(CodePage cp, const FileFilter& f) {
  QString text = ToQt(cp, f.description).trimmed();
  text.remove(QRegularExpression(R"(\s*\([^()]*\)$)"));
  QString pattern = QString::fromUtf8(f.pattern);
  QString patterns = pattern;
  if (pattern.toUpper() != pattern) patterns += " " + pattern.toUpper();
  return text + " (" + patterns + ")";
}

// The proposed name's folder, where a dialog opens (none: the working directory), and its name.
std::pair<std::string, std::string> Proposed(const FileDialogSpec& spec) {
  std::string folder = FolderOf(spec.fileName);
  std::string name = folder.empty() ? spec.fileName : spec.fileName.substr(spec.fileName.rfind('/') + 1);
  return {folder, name};
}

// The options of every job (QtPrinter.h), the paper and the orientation that the user chose in
// the printer set-up, by the controls that set them: Qt's set-up writes them all, chosen or not.
// Its properties are a window of their own, made anew for each printer chosen and put back as
// they were by their Cancel; their controls are followed as they show, the window is fitted to
// its screen as the set-up is, and, for the printer in force (`inForce`), it shows the paper and
// the pages per sheet in force, where Qt shows its defaults.
class ChosenOptions : public QObject {
 public:
  ChosenOptions(QDialog& setUp, const QPrinter* inForce) : setUp_(setUp), inForce_(inForce) {
    Follow(setUp);
    if (auto* printers = setUp.findChild<QComboBox*>("printers"))
      connect(printers, &QComboBox::currentIndexChanged, this, [this] {
        for (const Control& c : kControls)
          if (c.ofProperties) chosen_.removeAll(c.option);
      });
    qApp->installEventFilter(this);
  }
  const QStringList& Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    if (window && window != &setUp_ && OfTheSetUp(*window)) {
      shownWith_ = chosen_;
      if (!window->property(kFollowed).toBool()) {
        connect(window, &QDialog::rejected, this, [this] { chosen_ = shownWith_; });
        if (auto* buttons = window->findChild<QDialogButtonBox*>())
          for (QAbstractButton* b : buttons->buttons())
            if (auto* push = qobject_cast<QPushButton*>(b)) KeepInSight(*push);
        FitAgainWhenGrown(*window);
        if (ShowsThePrinterInForce()) ShowWhatIsInForce(*window);
      }
      FitWindowToScreen(*window);
      Follow(*window);
    }
    return false;
  }

 private:
  struct Control {
    const char* name;
    const char* option;
    bool ofProperties;
  };
  static constexpr Control kControls[] = {
      {"noDuplex", "sides", false},
      {"duplexLong", "sides", false},
      {"duplexShort", "sides", false},
      {"pageSetCombo", "page-set", false},
      {"pagesPerSheetCombo", "number-up", true},
      {"pagesPerSheetLayoutCombo", "number-up-layout", true},
      {"startBannerPageCombo", "job-sheets", true},
      {"endBannerPageCombo", "job-sheets", true},
      {"jobPrioritySpinBox", "job-priority", true},
      {"jobBillingLineEdit", "job-billing", true},
      {"jobHoldComboBox", "job-hold-until", true},
      {"jobHoldTimeEdit", "job-hold-until", true},
      {"pageSizeCombo", kChosenPaper, true},
      {"portrait", kChosenOrientation, true},
      {"landscape", kChosenOrientation, true},
      {"reverseLandscape", kChosenOrientation, true},
      {"reversePortrait", kChosenOrientation, true},
  };
  static constexpr const char* kFollowed = "tramelo-followed";

  bool OfTheSetUp(const QWidget& window) const {
    for (const QWidget* w = window.parentWidget(); w; w = w->parentWidget())
      if (w == &setUp_) return true;
    return false;
  }
  // Whether the set-up's printer is the one in force as it opened.
  bool ShowsThePrinterInForce() const {
    auto* printers = setUp_.findChild<QComboBox*>("printers");
    if (!inForce_ || !printers) return false;
    return inForce_->outputFormat() == QPrinter::PdfFormat
               ? printers->currentText() == QPrintDialog::tr("Print to File (PDF)")
               : printers->currentText() == inForce_->printerName();
  }
  // The paper and the pages per sheet in force, in the properties' boxes.
  void ShowWhatIsInForce(QWidget& properties) const {
    if (auto* paper = properties.findChild<QComboBox*>("pageSizeCombo"))
      for (int i = 0; i < paper->count(); ++i)
        if (paper->itemData(i).value<QPageSize>().isEquivalentTo(inForce_->pageLayout().pageSize())) {
          paper->setCurrentIndex(i);
          break;
        }
    const QString perSheet = KeptOption(*inForce_, "number-up");
    if (auto* box = properties.findChild<QComboBox*>("pagesPerSheetCombo"); box && !perSheet.isEmpty())
      for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(perSheet + " ")) box->setCurrentIndex(i);
  }
  // Each control of the window once: what the user does with it, and only that (a box picked,
  // even the entry it showed; a button clicked; a number or text changed), chooses its option.
  void Follow(QWidget& window) {
    window.setProperty(kFollowed, true);
    for (const Control& c : kControls) {
      QWidget* control = window.findChild<QWidget*>(c.name);
      if (!control || control->property(kFollowed).toBool()) continue;
      control->setProperty(kFollowed, true);
      const QString option = c.option;
      auto choose = [this, option] {
        if (!chosen_.contains(option)) chosen_ << option;
      };
      if (auto* box = qobject_cast<QComboBox*>(control)) connect(box, &QComboBox::activated, this, choose);
      else if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, choose);
      else if (auto* number = qobject_cast<QSpinBox*>(control)) connect(number, &QSpinBox::valueChanged, this, choose);
      else if (auto* text = qobject_cast<QLineEdit*>(control)) connect(text, &QLineEdit::textEdited, this, choose);
      else if (auto* time = qobject_cast<QDateTimeEdit*>(control))
        connect(time, &QDateTimeEdit::dateTimeChanged, this, choose);
    }
  }

  QDialog& setUp_;
  const QPrinter* inForce_;
  QStringList chosen_;
  QStringList shownWith_;  // those chosen as the properties showed
};

}  // namespace

QtFileDialogs::QtFileDialogs(std::function<CodePage()> codePage, int answerSeconds)
    : codePage_(std::move(codePage)), answerSeconds_(answerSeconds) {}

QtFileDialogs::~QtFileDialogs() = default;

QPrinter* QtFileDialogs::Printer(std::string* silentServer) {
  if (!printer_) {
    const ServerAnswer answer = AskPrintServer(answerSeconds_);
    if (!answer.answered) {
      if (silentServer) *silentServer = answer.server;
      return nullptr;
    }
    printer_ = NewPrinter();
  }
  return printer_.get();
}

// The open dialog lists the folder as the system names its files (OpenFileDialog.h).
std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogSpec& spec) {
  CodePage cp = codePage_();
  std::vector<OpenFileDialog::Filter> filters;
  for (const FileFilter& f : spec.filters) filters.push_back({NameFilter(cp, f), {f.pattern}});
  const auto [folder, name] = Proposed(spec);
  OpenFileDialog dlg(QApplication::activeWindow(), std::move(filters), folder, name, spec.defaultExtension);
  FitWindowToScreen(dlg);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.Chosen();
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogSpec& spec) {
  CodePage cp = codePage_();
  QFileDialog dlg(QApplication::activeWindow());
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  if (!spec.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const FileFilter& f : spec.filters) filters << NameFilter(cp, f);
  dlg.setNameFilters(filters);
  dlg.setDefaultSuffix(QString::fromUtf8(spec.defaultExtension));
  const auto [folder, name] = Proposed(spec);
  dlg.setDirectory(folder.empty() ? QDir::currentPath() : QFile::decodeName(folder.c_str()));
  if (!name.empty()) dlg.selectFile(QFile::decodeName(name.c_str()));
  FitWindowToScreen(dlg);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dlg.selectedFiles().first()).toStdString();
}

PrinterSetupResult QtFileDialogs::PrinterSetup(const PrinterSetupSpec& spec) {
  // Whether the print server answers in time; one that does not, the result names.
  PrinterSetupResult result;
  auto serverAnswers = [&] {
    const ServerAnswer asked = AskPrintServer(answerSeconds_);
    if (!asked.answered) {
      result.silentServer = asked.server;
      result.answerSeconds = answerSeconds_;
    }
    return asked.answered;
  };
  // The set-up lists the server's printers as it opens, as the first printer asks for the
  // default. Where the server does not answer, it lists none and offers a PDF file.
  const bool listed = serverAnswers();
  std::optional<NoPrintServer> noServer;
  if (!listed) noServer.emplace();
  // It works on a printer of its own, made as the one in force: its Cancel leaves that as it
  // was, its OK puts it in that one's place.
  std::unique_ptr<QPrinter> setUp = printer_ ? CopyOfPrinter(*printer_, listed) : NewPrinter();
  QPrintDialog dlg(setUp.get(), QApplication::activeWindow());
  // As Qt's dialog opens it chooses the queue of the printer, or the default one, and so sets
  // the printer to the queue's format: the PDF file in force is chosen again, and shown as the
  // set-up's choice.
  if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat) {
    setUp->setOutputFormat(QPrinter::PdfFormat);
    setUp->setOutputFileName(printer_->outputFileName());
  }
  // What Qt's print dialog offers (the paper, its orientation and the pages per sheet under
  // Properties, the page range, copies and collating), and a PDF file.
  dlg.setOption(QAbstractPrintDialog::PrintToFile);
  // Qt's field of pages by their numbers takes none (Qt 6.4 refuses every entry): the range is
  // chosen from and to.
  for (const char* pages : {"pagesRadioButton", "pagesLineEdit"})
    if (QWidget* w = dlg.findChild<QWidget*>(pages)) w->hide();
  // Qt's print dialog, titled and labelled as the set-up it is here: it prints nothing.
  const CodePage cp = codePage_();
  dlg.setWindowTitle(ToQt(cp, spec.title));
  if (!listed)
    if (auto* layout = qobject_cast<QBoxLayout*>(dlg.layout())) {
      auto* said = new QLabel(
          QString::fromStdString(result.silentServer) + "\n" + ToQt(cp, spec.noAnswer).arg(answerSeconds_), &dlg);
      said->setObjectName(kNoAnswerLabel);
      said->setWordWrap(true);
      layout->insertWidget(1, said);
    }
  if (auto* buttons = dlg.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(ToQt(cp, spec.ok));
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->setText(ToQt(cp, spec.cancel));
    // In sight below the options wherever the screen has no room for them all.
    for (QAbstractButton* b : buttons->buttons())
      if (auto* push = qobject_cast<QPushButton*>(b)) KeepInSight(*push);
  }
  FitWindowToScreen(dlg);
  // "Options >>" grows it: then it fits its screen again.
  FitAgainWhenGrown(dlg);
  // Its OK takes the chosen printer from the server, and another printer chosen or the printer's
  // properties read its settings from it, each without a limit: only from a server that answers
  // first. One that does not closes the set-up, which says so. A PDF file needs no server, nor
  // does a set-up that lists no server's printers. (Qt's own handlers, by their names: where
  // they are not found, Qt's are left as they are.)
  auto* printers = dlg.findChild<QComboBox*>("printers");
  auto answers = [&](int printer) {
    if (!listed || (printers && printers->itemText(printer) == QPrintDialog::tr("Print to File (PDF)"))) return true;
    if (serverAnswers()) return true;
    result.closed = true;
    dlg.reject();
    return false;
  };
  if (auto* buttons = dlg.findChild<QDialogButtonBox*>()) {
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dlg, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
      if (answers(printers ? printers->currentIndex() : -1)) dlg.accept();
    });
  }
  if (QWidget* printWidget = dlg.findChild<QWidget*>("QPrintWidget")) {
    if (printers &&
        QObject::disconnect(printers, SIGNAL(currentIndexChanged(int)), printWidget, SLOT(_q_printerChanged(int))))
      QObject::connect(printers, &QComboBox::currentIndexChanged, printWidget, [&, printWidget](int printer) {
        if (answers(printer)) QMetaObject::invokeMethod(printWidget, "_q_printerChanged", Q_ARG(int, printer));
      });
    auto* properties = dlg.findChild<QPushButton*>("properties");
    if (properties && QObject::disconnect(properties, SIGNAL(clicked()), printWidget, SLOT(_q_btnPropertiesClicked())))
      QObject::connect(properties, &QPushButton::clicked, printWidget, [&, printWidget] {
        if (answers(printers ? printers->currentIndex() : -1))
          QMetaObject::invokeMethod(printWidget, "_q_btnPropertiesClicked");
      });
  }
  const ChosenOptions chosen(dlg, printer_.get());
  if (dlg.exec() == QDialog::Accepted) {
    LeaveUnchosenToTheQueue(*setUp, chosen.Chosen(), printer_.get());
    printer_ = std::move(setUp);
  }
  return result;
}

}  // namespace platform

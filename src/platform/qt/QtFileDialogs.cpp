#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <utility>

#include "platform/WorkingDir.h"
#include "platform/qt/OpenFileDialog.h"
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

}  // namespace

QtFileDialogs::QtFileDialogs(std::function<CodePage()> codePage) : codePage_(std::move(codePage)) {}

QtFileDialogs::~QtFileDialogs() = default;

QPrinter& QtFileDialogs::Printer() {
  if (!printer_) printer_ = NewPrinter();
  return *printer_;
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
  QPrintDialog dlg(&Printer(), QApplication::activeWindow());
  // What Qt's print dialog offers (the paper, its orientation and the pages per sheet under
  // Properties, the page range, copies and collating), and a PDF file.
  dlg.setOption(QAbstractPrintDialog::PrintToFile);
  // Qt's print dialog, titled and labelled as the set-up it is here: it prints nothing.
  const CodePage cp = codePage_();
  dlg.setWindowTitle(ToQt(cp, spec.title));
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
  if (dlg.exec() == QDialog::Accepted) LeaveUnchosenToTheQueue(Printer());
  return {};
}

}  // namespace platform

#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/WorkingDir.h"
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

}  // namespace

QtFileDialogs::QtFileDialogs(std::function<CodePage()> codePage) : codePage_(std::move(codePage)) {}

QtFileDialogs::~QtFileDialogs() = default;

QPrinter& QtFileDialogs::Printer() {
  if (!printer_) printer_ = NewPrinter();
  return *printer_;
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogSpec& spec, bool save) {
  CodePage cp = codePage_();
  QFileDialog dlg(QApplication::activeWindow());
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !spec.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const FileFilter& f : spec.filters) filters << NameFilter(cp, f);
  dlg.setNameFilters(filters);
  dlg.setDefaultSuffix(QString::fromUtf8(spec.defaultExtension));
  // No start folder of its own: the working directory, or the folder of the proposed name.
  std::string folder = FolderOf(spec.fileName);
  dlg.setDirectory(folder.empty() ? QDir::currentPath() : QFile::decodeName(folder.c_str()));
  std::string name = folder.empty() ? spec.fileName : spec.fileName.substr(spec.fileName.rfind('/') + 1);
  if (!name.empty()) dlg.selectFile(QFile::decodeName(name.c_str()));
  FitWindowToScreen(dlg);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dlg.selectedFiles().first()).toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogSpec& spec) { return Run(spec, false); }
std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogSpec& spec) { return Run(spec, true); }

PrinterSetupResult QtFileDialogs::PrinterSetup(const PrinterSetupSpec& spec) {
  QPrintDialog dlg(&Printer(), QApplication::activeWindow());
  dlg.setOptions(QAbstractPrintDialog::PrintToFile);
  // Qt's print dialog, titled and labelled as the set-up it is here: it prints nothing.
  const CodePage cp = codePage_();
  dlg.setWindowTitle(ToQt(cp, spec.title));
  if (auto* buttons = dlg.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(ToQt(cp, spec.ok));
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->setText(ToQt(cp, spec.cancel));
  }
  FitWindowToScreen(dlg);
  dlg.exec();
  return {};
}

}  // namespace platform

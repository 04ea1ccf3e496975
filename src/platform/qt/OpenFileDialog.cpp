/*
 * Builds a grid holding a folder box, an Up button, the entry list, a name box and a type filter,
 * and keeps folder_ as the folder shown. Enter checks and resolves a folder, and Fill then reads
 * it with opendir, listing folders first and then the matching files. Each item carries its name's
 * raw bytes and whether it is a folder. Activating a folder enters it. Activating a file, or
 * pressing Open, runs accept, which resolves the name through NamedPath, enters a folder, tries
 * the default extension, and sets chosen_ only for an existing file.
 */
#include "platform/qt/OpenFileDialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "platform/FileBasics.h"

namespace platform {
namespace {

// Item data roles. kRawName keeps the entry's bytes so that paths are joined from them, never from
// the decoded text.
constexpr int kRawName = Qt::UserRole;  // the entry's name in the system's bytes
constexpr int kIsFolder = Qt::UserRole + 1;

// The texts of Qt's own file dialog, in the language Qt's translation gives.
QString QtText(const char* text) { return QCoreApplication::translate("QFileDialog", text); }

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// This is true for anything stat finds that is not a directory.
bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The text is converted to the system's file name bytes.
std::string Bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

struct Entry {
  std::string name;
  bool folder;
};

}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* parent, std::vector<Filter> filters, std::string folder,
                               const std::string& name, std::string defaultExtension)
    : QDialog(parent), filters_(std::move(filters)), defaultExtension_(std::move(defaultExtension)) {
  setWindowTitle(QtText("Open"));
  auto* grid = new QGridLayout(this);
  lookIn_ = new QLineEdit(this);
  lookIn_->setObjectName("LookIn");
  auto* up = new QToolButton(this);
  up->setObjectName("Up");
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up->setToolTip(QtText("Parent Directory"));
  files_ = new QListWidget(this);
  files_->setObjectName("Files");
  fileName_ = new QLineEdit(this);
  fileName_->setObjectName("FileName");
  fileType_ = new QComboBox(this);
  fileType_->setObjectName("FileType");
  for (const Filter& f : filters_) fileType_->addItem(f.text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  auto* lookInLabel = new QLabel(QtText("Look in:"), this);
  auto* nameLabel = new QLabel(QtText("File &name:"), this);
  auto* typeLabel = new QLabel(QtText("Files of type:"), this);
  lookInLabel->setBuddy(lookIn_);
  nameLabel->setBuddy(fileName_);
  typeLabel->setBuddy(fileType_);
  grid->addWidget(lookInLabel, 0, 0);
  grid->addWidget(lookIn_, 0, 1);
  grid->addWidget(up, 0, 2);
  grid->addWidget(files_, 1, 0, 1, 3);
  grid->addWidget(nameLabel, 2, 0);
  grid->addWidget(fileName_, 2, 1, 1, 2);
  grid->addWidget(typeLabel, 3, 0);
  grid->addWidget(fileType_, 3, 1, 1, 2);
  grid->addWidget(buttons, 4, 0, 1, 3);
  resize(640, 420);

  connect(buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OpenFileDialog::reject);
  // Up enters the parent of folder_; Enter beeps when that is no folder.
  connect(up, &QToolButton::clicked, this, [this] { Enter(Split(folder_).dir); });
  connect(lookIn_, &QLineEdit::returnPressed, this, [this] { Enter(Bytes(lookIn_->text())); });
  // Changing the type refills the current folder under the new filter.
  connect(fileType_, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  connect(files_, &QListWidget::itemActivated, this, &OpenFileDialog::Activated);
  connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && !item->data(kIsFolder).toBool()) fileName_->setText(item->text());
  });
  // A starting folder that does not exist falls back to ".", which Enter resolves to an absolute
  // path.
  Enter(IsFolder(folder) ? folder : std::string("."));
  fileName_->setText(QFile::decodeName(name.c_str()));
  fileName_->setFocus();
}

void OpenFileDialog::Enter(const std::string& folder) {
  if (!IsFolder(folder)) {
    QApplication::beep();
    return;
  }
  // realpath makes the path absolute and collapses ".." and links; when it fails, the path is kept
  // as given.
  char* real = realpath(folder.c_str(), nullptr);
  folder_ = real ? real : folder;
  free(real);
  lookIn_->setText(QFile::decodeName(folder_.c_str()));
  Fill();
}

void OpenFileDialog::Fill() {
  files_->clear();
  std::vector<Entry> entries;
  if (DIR* d = opendir(folder_.c_str())) {
    const int type = fileType_->currentIndex();
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      // This skips ".", "..", and every name starting with a dot.
      if (name.empty() || name.front() == '.') continue;  // hidden, as the desktop's dialogs keep them
      const bool folder = IsFolder(Join(folder_, name));
      // Folders are always shown. A type index outside filters_ (-1 when no filters were given)
      // shows every file.
      bool shown = folder || type < 0 || size_t(type) >= filters_.size();
      if (!shown)
        for (const std::string& pattern : filters_[size_t(type)].patterns)
          shown = shown || fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
      if (shown) entries.push_back({name, folder});
    }
    closedir(d);
  }
  // Folders sort before files, then entries sort case-insensitively by their decoded names.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.folder != b.folder) return a.folder;
    return QString::compare(QFile::decodeName(a.name.c_str()), QFile::decodeName(b.name.c_str()), Qt::CaseInsensitive) <
           0;
  });
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon),
              fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Entry& e : entries) {
    auto* item = new QListWidgetItem(e.folder ? folderIcon : fileIcon, QFile::decodeName(e.name.c_str()), files_);
    item->setData(kRawName, QByteArray::fromStdString(e.name));
    item->setData(kIsFolder, e.folder);
  }
}

void OpenFileDialog::Activated(QListWidgetItem* item) {
  if (!item) return;
  // The path is joined from the raw bytes, not from the displayed text.
  const std::string path = Join(folder_, item->data(kRawName).toByteArray().toStdString());
  if (item->data(kIsFolder).toBool()) {
    Enter(path);
    return;
  }
  fileName_->setText(item->text());
  accept();
}

std::string OpenFileDialog::NamedPath() const {
  // The file selected, by its own bytes: a name that is no UTF-8 cannot be typed back.
  const QListWidgetItem* item = files_->currentItem();
  // The selected item counts only while the name box still shows its text; once the name is
  // edited, the typed text is used instead.
  if (item && !item->data(kIsFolder).toBool() && item->text() == fileName_->text())
    return Join(folder_, item->data(kRawName).toByteArray().toStdString());
  const std::string typed = Bytes(fileName_->text().trimmed());
  if (typed.empty()) return {};
  // A name starting with '/' is absolute; any other name is joined to folder_.
  return typed.front() == '/' ? typed : Join(folder_, typed);
}

void OpenFileDialog::accept() {
  std::string path = NamedPath();
  if (path.empty()) return;
  // A named folder is entered and the name box cleared, while the dialog stays open.
  if (IsFolder(path)) {
    fileName_->clear();
    Enter(path);
    return;
  }
  // A name typed without its extension: the file of that name with the default one.
  if (!IsFile(path) && !defaultExtension_.empty() && Split(path).base.find('.') == std::string::npos &&
      IsFile(path + "." + defaultExtension_))
    path += "." + defaultExtension_;
  // After the extension retry ("report" becomes "report.vuv" only when that file exists), a name
  // that is still no file beeps and leaves the dialog open.
  if (!IsFile(path)) {
    QApplication::beep();
    return;
  }
  // chosen_ is set only here, just before the dialog closes as accepted.
  chosen_ = path;
  QDialog::accept();
}

}  // namespace platform

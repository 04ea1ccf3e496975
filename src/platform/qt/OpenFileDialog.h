#pragma once
// The dialog in which a file is chosen to open. It lists the folder as the system names its files,
// byte for byte: every file the filter matches is listed, one whose name is no valid UTF-8 too
// (Qt's own dialog leaves those out), and the path chosen is the file's own bytes.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace platform {

class OpenFileDialog : public QDialog {
 public:
  struct Filter {
    QString text;                       // as the list of types shows it
    std::vector<std::string> patterns;  // "*.vuv", matched without regard to case
  };
  // Opens in `folder` (a path of the system's bytes) with the name `name` proposed.
  OpenFileDialog(QWidget* parent, std::vector<Filter> filters, std::string folder, const std::string& name,
                 std::string defaultExtension);
  // The path chosen, once the dialog was accepted.
  const std::optional<std::string>& Chosen() const { return chosen_; }
  // The folder shown.
  const std::string& Folder() const { return folder_; }

  void accept() override;

 private:
  void Fill();
  void Enter(const std::string& folder);
  void Activated(QListWidgetItem* item);
  // The path the name box or the file selected names, in the system's bytes.
  std::string NamedPath() const;

  std::vector<Filter> filters_;
  std::string folder_, defaultExtension_;
  std::optional<std::string> chosen_;
  QLineEdit* lookIn_;
  QListWidget* files_;
  QLineEdit* fileName_;
  QComboBox* fileType_;
};

}  // namespace platform

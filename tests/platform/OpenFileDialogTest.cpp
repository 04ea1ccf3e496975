#include "platform/qt/OpenFileDialog.h"
#include "platform/qt/QtFileDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "support/Shots.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using platform::OpenFileDialog;
using testsupport::App;
using testsupport::Child;

namespace {

QStringList Shown(OpenFileDialog& dlg) {
  QStringList texts;
  auto* list = Child<QListWidget>(dlg, "Files");
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

// Every file of the folder that the filter matches is listed, also one whose name is no valid
// UTF-8 (Latin-1 "café.vuv", as a Windows share or an old USB stick names it), and choosing it
// gives its path byte for byte. Folders come first and open on a double click; the filter takes
// names without regard to case; hidden files stay hidden.
TEST(OpenFileDialog, ListsEveryFileTheFilterMatchesWhateverItsNameIsMadeOf) {
  App();
  const testsupport::TempDir dir;
  const std::string latin1 = "caf\xE9.vuv";
  for (const std::string& name : {latin1, std::string("good.vuv"), std::string("GROSS.VUV"), std::string("notes.txt"),
                                  std::string(".hidden.vuv")})
    dir.Write(name, "Q&V");
  std::filesystem::create_directory(dir / "sub");
  dir.Write("sub/inner.vuv", "Q&V");
  // The program's open dialog, as File > Open shows it.
  platform::QtFileDialogs dialogs([] { return platform::CodePage::Cp1252; });
  platform::FileDialogSpec spec;
  spec.fileName = dir / "";
  spec.filters = {{"TRAMELO files (*.vuv) ", "*.vuv"}, {"All files (*.*) ", "*.*"}};
  spec.defaultExtension = "vuv";
  spec.fileMustExist = true;
  QStringList shown;
  QTimer::singleShot(0, [&] {
    QWidget* shownDialog = QApplication::activeModalWidget();
    ASSERT_TRUE(shownDialog);
    testsupport::SaveShot(*shownDialog, "OpenFileDialog.png");
    auto* list = shownDialog->findChild<QListWidget*>("Files");
    if (list)
      for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
        if (list->item(i)->text().startsWith("caf")) list->setCurrentRow(i);
      }
    // A dialog without the list of the folder's files lists none of them: it is left unchosen.
    if (auto* dlg = qobject_cast<QDialog*>(shownDialog)) list ? dlg->accept() : dlg->reject();
  });
  const std::optional<std::string> chosen = dialogs.OpenFile(spec);
  ASSERT_EQ(shown.size(), 4) << shown.join(", ").toStdString();
  EXPECT_EQ(shown[0], "sub");
  EXPECT_TRUE(shown.contains("good.vuv"));
  EXPECT_TRUE(shown.contains("GROSS.VUV"));
  EXPECT_FALSE(shown.contains("notes.txt"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, dir / latin1);

  OpenFileDialog again(nullptr, {{"TRAMELO files (*.vuv)", {"*.vuv"}}}, dir.path(), "", "vuv");
  emit Child<QListWidget>(again, "Files")->itemActivated(Child<QListWidget>(again, "Files")->item(0));
  EXPECT_EQ(Shown(again), QStringList{"inner.vuv"});
  Child<QToolButton>(again, "Up")->click();
  EXPECT_EQ(Shown(again).size(), 4);
  // A name typed without its extension opens the file that has it; a name of no file opens nothing.
  Child<QLineEdit>(again, "FileName")->setText("good");
  again.accept();
  ASSERT_TRUE(again.Chosen());
  EXPECT_EQ(*again.Chosen(), dir / "good.vuv");
  OpenFileDialog none(nullptr, {{"TRAMELO files (*.vuv)", {"*.vuv"}}}, dir.path(), "missing.vuv", "vuv");
  none.accept();
  EXPECT_FALSE(none.Chosen());
}

#pragma once
// Driving the editor windows by control name, as the user would: the dispatcher with every
// editor on the mood project, each window it opens handed to the next scripted step.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include "MoodFixture.h"
#include "ui/AppContext.h"
#include "app/Editors.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"

namespace editorstest {

class EditorWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::App();
    ctx.env = MoodEnv();
    ctx.env.ui = &ui;
    editors::RegisterEditors(dispatcher);
  }
  void TearDown() override { EXPECT_TRUE(script.AllShown()); }
  void Then(testsupport::ModalScript::Step step) { script.Then(std::move(step)); }

  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  editors::FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
};

// Picks the entry with that item data.
inline void Choose(QWidget& w, const QString& combo, int data) {
  auto* box = testsupport::Child<QComboBox>(w, combo);
  box->setCurrentIndex(box->findData(data));
}
inline void Click(QWidget& w, const QString& button) { testsupport::Child<QPushButton>(w, button)->click(); }

}  // namespace editorstest

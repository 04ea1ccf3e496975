#pragma once
// An application context wired to doubles: scripted message boxes and file dialogs, a help
// viewer and working directory that only record, a project store with /p/Villa.vuv (MIRALEX),
// and a settings file in a folder of its own.
#include "FakeProjectFiles.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "support/FakePlatform.h"
#include "support/ScriptedUi.h"

namespace testsupport {

struct AppDoubles {
  AppDoubles() {
    ctx.env.ui = &ui;
    ctx.dialogs = &dialogs;
    ctx.help = &help;
    ctx.wd = &wd;
    ctx.files = &files;
    ctx.settingsPath = dir / "Tramelo.ini";
    files.files["/p/Villa.vuv"] = {1, 0};
  }

  TempDir dir;
  ScriptedUi ui;
  FakeFileDialogs dialogs;
  FakeHelpViewer help;
  FakeWorkingDir wd{"/start"};
  FakeProjectFiles files;
  ui::AppContext ctx;
};

}  // namespace testsupport

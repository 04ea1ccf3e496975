#pragma once
// The configuration program's state around its project: the environment (project, settings,
// user-facing services), the services of the platform, and what the main window keeps: the
// project file's name, the file dialog's name and the project-changed state.
#include <functional>
#include <string>
#include <vector>

#include "ui/HeldFile.h"
#include "ui/ProjectFiles.h"
#include "model/Env.h"
#include "platform/FileDialogs.h"
#include "platform/HelpViewer.h"
#include "platform/SerialPorts.h"
#include "platform/WorkingDir.h"

namespace editors {
class ItemEditors;
}

namespace ui {

struct AppContext {
  model::Env env;
  std::string settingsPath;
  platform::FileDialogs* dialogs = nullptr;
  platform::HelpViewer* help = nullptr;
  platform::WorkingDir* wd = nullptr;
  ProjectFiles* files = nullptr;
  std::vector<std::string> helpDirs;  // where the help files are looked for, in order
  // The serial ports as the settings file and the devices present give them at the call: the port
  // lists' labels, and the port used while the user chose none. Unset: only the settings file's
  // pins, no device looked for.
  std::function<platform::ComPortMap()> ports;

  // The project file's name is env.prj.ProjectFile: a full path, or a new project's bare default name.
  std::string dialogFileName;          // the project file dialogs propose it, and keep the last one chosen
  bool named = false;                  // the project was opened from or saved to a file the user chose
  HeldFile held;                       // the project file as last read or written, with its lock
  bool settingsNotStoredSaid = false;  // the settings could not be stored, and the user was told
  std::string contextHelpFile;
  // Opens the editor of an item (kind, index) as the editor dispatcher does; unset, the item
  // has no editor to open and the request only beeps.
  std::function<bool(int kind, int index)> editFunctionDialog;
  // Creates and edits items of a kind in their editors (the list window's New and Edit).
  editors::ItemEditors* itemEditors = nullptr;
  // Creates an item of a kind through its editor as the dispatcher does: the new index, or -1
  // when none was created. Unset, nothing can be created and the request only beeps.
  std::function<int(int kind)> newFunctionDialog;

  // The project has unsaved changes: shown as the enabled state of the toolbar's Save button.
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) {
    changed_ = changed;
    if (onChanged) onChanged(changed);
  }
  std::function<void(bool)> onChanged;

 private:
  bool changed_ = false;
};

}  // namespace ui

#pragma once
// The main window's file and help commands as plain functions over the application context:
// New, Open, Save, Save As, the close request, Help Index, About and the printer set-up. The
// window gives them a view to redraw.
#include <optional>
#include <string>
#include <vector>

#include "ui/AppContext.h"

namespace app {

class MainView {
 public:
  virtual ~MainView() = default;
  // Caption, status bar and the New button's tip.
  virtual void DrawScreenInfo() = 0;
  // Translates the main window again and refills the text tables (the project may carry
  // another language).
  virtual void Retranslate() = 0;
  virtual bool TreeShown() const = 0;
  virtual void DrawOutputs() = 0;
};

// The help file of `name` ("QZB0", "Tramelo") in the first of `dirs` that has one, in a form a
// viewer opens: ".html", ".pdf", then ".hlp".
std::optional<std::string> FindHelpFile(const std::vector<std::string>& dirs, const std::string& name);

// The context-help file the windows' F1 opens ("Tramelo" and an extension FindHelpFile takes),
// found when the main window loads (AppContext::contextHelpFile).
inline constexpr const char* kContextHelpName = "Tramelo";
void OpenContextHelp(ui::AppContext& ctx);

class MainCommands {
 public:
  MainCommands(ui::AppContext& ctx, MainView& view) : ctx_(ctx), view_(view) {}

  // File > New of `model`; asks to save a changed project first.
  void FileNew(int model);
  // A new project of `model` without a question (the start dialog).
  void NewSystem(int model);
  void FileOpen();
  // True when the project was written.
  bool FileSave();
  bool FileSaveAs();
  // The close request: writes the settings, asks to save a changed project. True when the
  // window may close.
  bool QueryClose();
  // Opens the file named at start-up; false when it was not read.
  bool OpenAtStart(const std::string& path);
  // After the options dialog, by OK or Cancel: the settings are written and the window and
  // text tables follow the language chosen.
  void OptionsClosed();
  // Before something replaces the project (a receive): the save question of a changed
  // project. False when the replacing must not happen.
  bool MayReplaceProject() { return SavedOrDiscarded(); }
  // After a command that may have changed a setting (a file chosen, the transfer dialog's port
  // and speed, a list's sort): the settings are written now, so that of a setting both programs
  // change the later change is the later write. Says once when they cannot be stored.
  void SettingsMayHaveChanged();
  void HelpIndex();
  void About();
  void PrinterSetup();

 private:
  // Asks to save a changed project; false when the command must end (Cancel, or a save that
  // did not happen).
  bool SavedOrDiscarded();
  // Opens the file the dialog chose, as the user says where another program has it open:
  // whether it was read.
  bool OpenChosen(const std::string& chosen);
  void ResetTo(int model);
  platform::FileDialogSpec DialogSpec(bool open) const;

  ui::AppContext& ctx_;
  MainView& view_;
};

}  // namespace app

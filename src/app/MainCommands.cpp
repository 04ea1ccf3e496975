#include "app/MainCommands.h"

#include <filesystem>
#include <new>

#include "app/MainScreen.h"
#include "messages/MessageIds.h"
#include "ui/ModelNames.h"
#include "ui/Redraw.h"
#include "ui/Settings.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/StoragePage.h"
#include "platform/AtomicFile.h"
#include "print/FrmPrintCaptions.h"

namespace app {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The hourglass over a command.
class Busy {
 public:
  explicit Busy(model::Env& env) : ui_(env.ui) {
    if (ui_) ui_->SetBusy(true);
  }
  ~Busy() {
    if (ui_) ui_->SetBusy(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  platform::Ui* ui_;
};

}  // namespace

std::optional<std::string> FindHelpFile(const std::vector<std::string>& dirs, const std::string& name) {
  for (const std::string& dir : dirs) {
    for (const char* ext : {".html", ".pdf", ".hlp"}) {
      std::string path = dir + "/" + name + ext;
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  return std::nullopt;
}

platform::FileDialogSpec MainCommands::DialogSpec(bool open) const {
  platform::FileDialogSpec spec;
  spec.fileName = ctx_.dialogFileName;
  spec.filters = {{model::GetMsg(ctx_.env, msg::TrameloFiles) + " (*.vuv) ", "*.vuv"},
                  {model::GetMsg(ctx_.env, msg::AllFiles) + " (*.*) ", "*.*"}};
  spec.defaultExtension = "vuv";
  spec.fileMustExist = open;
  spec.confirmOverwrite = !open;
  return spec;
}

bool MainCommands::SavedOrDiscarded() {
  if (!ctx_.Changed()) return true;
  switch (model::AskSaveChanged(ctx_.env, ctx_.env.prj.ProjectFile)) {
    case Answer::Yes: return FileSave();
    case Answer::No: return true;
    default: return false;
  }
}

void MainCommands::ResetTo(int model) {
  ctx_.SetChanged(false);
  ctx_.files->New(ctx_.env, model);
  ctx_.env.prj.ProjectFile = ctx_.dialogFileName = ui::DefaultFileNameOf(ctx_.env);
  ctx_.named = false;
  ctx_.held = {};
  view_.DrawScreenInfo();
}

void MainCommands::SettingsMayHaveChanged() {
  ui::StoreSettings(ctx_.env, ctx_.settingsPath, *ctx_.wd, ctx_.settingsNotStoredSaid);
}

void MainCommands::FileNew(int model) {
  Busy busy(ctx_.env);
  if (!SavedOrDiscarded()) return;
  ResetTo(model);
  if (view_.TreeShown()) view_.DrawOutputs();
}

void MainCommands::NewSystem(int model) { ResetTo(model); }

void MainCommands::FileOpen() {
  Busy busy(ctx_.env);
  std::optional<std::string> chosen;
  bool opened = false;
  // Memory that runs out before the project is read leaves it, its name and its mark as they are
  // and says so; the read takes the file whole or not at all.
  try {
    if (SavedOrDiscarded()) {
      chosen = ctx_.dialogs->OpenFile(DialogSpec(true));
      if (!chosen) {
        // Cancelled before any project was ever named: start a new one of the current model.
        if (ctx_.dialogFileName.empty()) FileNew(ctx_.env.prj.SystemType);
      } else {
        ctx_.wd->Set(platform::FolderOf(*chosen));
        opened = OpenChosen(*chosen);
      }
      // The folder last used, and the language and speed of a project read.
      SettingsMayHaveChanged();
    }
  } catch (const std::bad_alloc&) {
    static const std::string unchosen;
    if (!opened) model::ShowNotEnoughMemoryToOpen(ctx_.env, chosen ? *chosen : unchosen);
  }
  ui::Redraw([&] {
    if (opened) view_.Retranslate();
    if (view_.TreeShown()) view_.DrawOutputs();
    view_.DrawScreenInfo();
  });
}

bool MainCommands::OpenChosen(const std::string& chosen) {
  // A file open in another program is opened only when the user says so.
  std::optional<ui::HeldFile> claim = ui::ClaimToOpen(ctx_.env, chosen, ctx_.held);
  if (!claim) return false;
  // The names are made first: from the read on, nothing that may fail is left to the window.
  std::string previousFile = ctx_.env.prj.ProjectFile, previousDialog = ctx_.dialogFileName;
  std::string file = chosen, dialog = chosen;
  ctx_.env.prj.ProjectFile.swap(file);
  ctx_.dialogFileName.swap(dialog);
  if (ctx_.files->Open(ctx_.env, chosen, claim->print)) {
    ctx_.SetChanged(false);
    // A file whose closing signature is damaged opens without a name: Save asks for one.
    ctx_.named = !ctx_.env.prj.ProjectFile.empty();
    ctx_.held = std::move(*claim);
    return true;
  }
  // The project in memory stays, and so does the name a later Save writes it to.
  ctx_.env.prj.ProjectFile.swap(previousFile);
  ctx_.dialogFileName.swap(previousDialog);
  return false;
}

bool MainCommands::FileSave() {
  Busy busy(ctx_.env);
  // A project never named (new, or its file not read) goes to Save As, so a default name
  // never lands silently over a file of that name.
  if (!ctx_.named || ctx_.env.prj.ProjectFile.empty() || ctx_.dialogFileName == ui::DefaultFileNameOf(ctx_.env))
    return FileSaveAs();
  const std::string& path = ctx_.env.prj.ProjectFile;
  const bool held = ctx_.held.path == path;
  std::string heldName;
  ui::SaveClaim claim;
  std::optional<Answer> readOnly;
  // Memory that runs out before the write leaves the file as it was and says so.
  try {
    heldName = path;
    // A file the user may not write is not written over, though its folder would let it be; nor
    // one opened read-only while another program had it open.
    if (platform::IsReadOnlyFile(path) || (held && ctx_.held.readOnly)) {
      const msg::Id why = held && ctx_.held.readOnly ? msg::ItWasOpenedReadOnly : msg::TheFileIsReadOnly;
      readOnly = model::AskSaveReadOnly(ctx_.env, path, why);
    }
    // A file another program changed or removed since it was read or last written is not written
    // over unasked, nor one that another program has open.
    else if (held)
      claim.way = ui::AskIfChangedOnDisk(ctx_.env, ctx_.held);
    else claim = ui::ClaimToSave(ctx_.env, path, ctx_.held);
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToSave(ctx_.env, path, false);
    return false;
  }
  if (readOnly) return *readOnly == Answer::Yes && FileSaveAs();
  switch (claim.way) {
    case ui::SaveWay::SaveAs: return FileSaveAs();
    case ui::SaveWay::Cancel: return false;
    case ui::SaveWay::Write: break;
  }
  std::optional<uint64_t> print;
  const ui::SaveOutcome outcome = ctx_.files->Save(ctx_.env, path, print);
  const bool saved = outcome == ui::SaveOutcome::Written;
  if (saved) {
    ctx_.SetChanged(false);
    ui::HoldSaved(ctx_.held, std::move(heldName), std::move(claim.lock), print);
  } else if (held && outcome == ui::SaveOutcome::FailedAfterWriting) ui::HoldAfterFailedSave(ctx_.held, print);
  ui::Redraw([&] { view_.DrawScreenInfo(); });
  return saved;
}

bool MainCommands::FileSaveAs() {
  std::optional<std::string> chosen;
  ui::SaveClaim claim;
  // The project's new names are made before the write: once the file is written, nothing is
  // left that may fail. Memory that runs out before leaves the file as it was and says so.
  std::string file, dialog, heldName;
  try {
    // A file another program has open is written over only when the user says so.
    do {
      chosen = ctx_.dialogs->SaveFile(DialogSpec(false));
      if (!chosen) return false;
      ctx_.wd->Set(platform::FolderOf(*chosen));
      claim = ui::ClaimToSave(ctx_.env, *chosen, ctx_.held);
      if (claim.way == ui::SaveWay::Cancel) return false;
    } while (claim.way == ui::SaveWay::SaveAs);
    file = dialog = heldName = *chosen;
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToSave(ctx_.env, chosen ? *chosen : ctx_.env.prj.ProjectFile, false);
    return false;
  }
  std::optional<uint64_t> print;
  const ui::SaveOutcome outcome = ctx_.files->Save(ctx_.env, *chosen, print);
  const bool saved = outcome == ui::SaveOutcome::Written;
  if (saved) {
    ctx_.env.prj.ProjectFile.swap(file);
    ctx_.dialogFileName.swap(dialog);
    ctx_.named = true;
    ctx_.SetChanged(false);
    ui::HoldSaved(ctx_.held, std::move(heldName), std::move(claim.lock), print);
  } else if (ctx_.held.path == *chosen && outcome == ui::SaveOutcome::FailedAfterWriting)
    ui::HoldAfterFailedSave(ctx_.held, print);
  ui::Redraw([&] { view_.DrawScreenInfo(); });
  SettingsMayHaveChanged();
  return saved;
}

bool MainCommands::QueryClose() {
  SettingsMayHaveChanged();
  if (!ctx_.Changed()) return true;
  switch (model::AskSaveChanged(ctx_.env, ctx_.env.prj.ProjectFile)) {
    case Answer::Yes: FileSave(); return !ctx_.Changed();
    case Answer::No: return true;
    default: return false;
  }
}

bool MainCommands::OpenAtStart(const std::string& path) {
  Busy busy(ctx_.env);
  ctx_.env.prj.ProjectFile = ctx_.dialogFileName = path;
  std::optional<ui::HeldFile> claim = ui::ClaimToOpen(ctx_.env, path, ctx_.held);
  if (!claim || !ctx_.files->Open(ctx_.env, path, claim->print)) {
    ctx_.env.prj.ProjectFile.clear();
    ctx_.dialogFileName.clear();
    view_.DrawScreenInfo();
    return false;
  }
  ctx_.held = std::move(*claim);
  ctx_.named = !ctx_.env.prj.ProjectFile.empty();
  ctx_.SetChanged(false);
  view_.Retranslate();
  view_.DrawScreenInfo();
  return true;
}

void MainCommands::OptionsClosed() {
  SettingsMayHaveChanged();
  model::WarnIfPageLacksLanguage(ctx_.env);
  view_.Retranslate();
}

namespace {

// Opens a help file through the viewer; without one, says which files were looked for and where.
// The folders and the viewer's reason are the desktop's UTF-8.
void OpenHelp(ui::AppContext& ctx, const std::optional<std::string>& path, const std::string& name) {
  auto message = [&](msg::Id msg) { return model::InUtf8(ctx.env, model::GetMsg(ctx.env, msg) + model::kBoxBreak); };
  if (!path) {
    std::string where = ctx.helpDirs.empty() ? std::string() : " (" + ctx.helpDirs.front() + ")";
    model::MsgBoxUtf8(ctx.env,
                      message(msg::NoHelpFileIsInstalled) + name + ".html, " + name + ".pdf, " + name + ".hlp" + where,
                      Buttons::OK, Icon::Information, 1, model::kTitleSystems);
    return;
  }
  std::string error;
  if (!ctx.help->Open(*path, &error))
    model::MsgBoxUtf8(ctx.env, message(msg::TheHelpViewerCouldNotBeStarted) + error, Buttons::OK, Icon::Exclamation, 1,
                      model::kTitleSystems);
}

}  // namespace

void MainCommands::HelpIndex() {
  std::string name = "QZB" + std::to_string(ctx_.env.prj.Options.LanguageBase);
  OpenHelp(ctx_, FindHelpFile(ctx_.helpDirs, name), name);
}

void OpenContextHelp(ui::AppContext& ctx) {
  OpenHelp(ctx, ctx.contextHelpFile.empty() ? std::nullopt : std::optional<std::string>(ctx.contextHelpFile),
           kContextHelpName);
}

void MainCommands::About() {
  model::MsgBox(ctx_.env, AboutText(ctx_.env, model::kProgramVersion), Buttons::OK, Icon::Information, 1,
                model::GetMsg(ctx_.env, msg::Info));
}

void MainCommands::PrinterSetup() {
  const platform::PrinterSetupSpec spec{model::GetMsgWithoutDots(ctx_.env, msg::PrinterSetup),
                                        model::GetMsg(ctx_.env, msg::Ok), model::GetMsg(ctx_.env, msg::Cancel),
                                        model::GetMsg(ctx_.env, msg::ThePrintServerDidNotAnswerWithin) + " " +
                                            model::GetMsg(ctx_.env, msg::ItsPrintersCannotBeListedNow)};
  platform::PrinterSetupResult r = ctx_.dialogs->PrinterSetup(spec);
  if (!r.ok) model::MsgBoxUtf8(ctx_.env, r.error, Buttons::OK, Icon::Critical, 1, model::kTitleSystems);
  // The print server whose printers the set-up listed, which stopped answering while it was open.
  if (r.closed)
    model::MsgBoxUtf8(ctx_.env, print::NoAnswerLeavesAPdfFile(ctx_.env, r.silentServer, r.answerSeconds), Buttons::OK,
                      Icon::Critical, 1, model::kTitleSystems);
}

}  // namespace app

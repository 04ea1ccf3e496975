#include "ui/InterruptedSaves.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/Locale.h"

namespace ui {
namespace {

using platform::Answer;
using platform::FileIdentity;
using platform::InterruptedSave;

std::string Line(const model::Env& env, msg::Id id) { return model::InUtf8(env, model::GetMsg(env, id)); }

// The time of a file as the user's settings write a date, with the time of day to the second.
std::string When(const model::Env& env, const FileIdentity& id) {
  const std::time_t t = std::time_t(id.mtimeSec);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return "?";
  static const platform::SystemLocale system;
  const platform::Locale& locale = env.locale ? *env.locale : system;
  char time[16];
  std::snprintf(time, sizeof time, " %02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return locale.ShortDate({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}) + time;
}

std::string BoxText(const model::Env& env, const InterruptedSave& save) {
  using model::kBoxBreak;
  std::string text = Line(env, msg::ASaveOfThisFileDidNotEnd) + kBoxBreak + save.file + kBoxBreak +
                     model::FillIn(
                         Line(env, msg::TheSaveBeganOnAndWhatItHeldIsKeptIn),
                         {When(env, save.kept), save.host.empty() ? "?" : save.host, std::to_string(save.kept.size)}) +
                     kBoxBreak + save.copy + kBoxBreak;
  switch (save.fileNow.state) {
    case FileIdentity::State::Present:
      text += model::FillIn(Line(env, msg::TheFileNowHolds),
                            {std::to_string(save.fileNow.size), When(env, save.fileNow)});
      break;
    case FileIdentity::State::Missing: text += Line(env, msg::TheFileIsNotThereNow); break;
    case FileIdentity::State::Unknown: text += model::FillIn(Line(env, msg::TheFileCannotBeLookedAtNow), save.error);
  }
  return text + kBoxBreak + Line(env, msg::PutItBackKeepTheFileOrDecideLater);
}

// Asks about one save until it is dealt with or left for later; whether its old content was put back.
bool AskAbout(model::Env& env, InterruptedSave save) {
  for (;;) {
    const Answer answer = model::MsgBoxUtf8(env, BoxText(env, save), platform::Buttons::YesNoCancel,
                                            platform::Icon::Exclamation, 3, model::kTitleSystems);
    if (answer != Answer::Yes && answer != Answer::No) return false;
    if (answer == Answer::Yes) {
      const platform::WriteResult put = platform::PutBackKeptCopy(save);
      if (put.ok) return true;
      if (!put.changed) {
        platform::WriteResult why = put;
        why.kept = false;  // said by the box itself
        model::MsgBoxUtf8(env,
                          save.file + model::kBoxBreak + Line(env, msg::ItCouldNotBePutBack) + model::kBoxBreak +
                              model::ReasonOf(env, why),
                          platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
        return false;
      }
    } else if (platform::RemoveKeptCopy(save)) {
      return false;
    }
    // The copy or the file is no longer as the box showed them: shown again as they are now.
    std::optional<InterruptedSave> now = platform::LookAgain(save);
    if (!now) return false;  // another program has dealt with it
    save = std::move(*now);
  }
}

}  // namespace

std::vector<std::string> TellInterruptedSaves(model::Env& env, const std::vector<InterruptedSave>& found,
                                              const std::vector<std::string>& opened) {
  std::vector<std::string> leftToOpen, putBack;
  for (const std::string& path : opened)
    for (const InterruptedSave& save : platform::InterruptedSavesOf(path)) leftToOpen.push_back(save.copy);
  for (const InterruptedSave& save : found) {
    if (save.notOurs) {
      model::MsgBoxUtf8(env, Line(env, msg::NotThisUsersOwnCopyLeftAlone) + model::kBoxBreak + save.copy,
                        platform::Buttons::OK, platform::Icon::Exclamation, 1, model::kTitleSystems);
      continue;
    }
    if (std::find(leftToOpen.begin(), leftToOpen.end(), save.copy) != leftToOpen.end()) continue;
    // Named as it is now: an answer to a box before may have changed it.
    if (std::optional<InterruptedSave> now = platform::LookAgain(save); now && AskAbout(env, std::move(*now)))
      putBack.push_back(save.file);
  }
  return putBack;
}

void TellInterruptedSavesOf(model::Env& env, const std::string& path) {
  for (const InterruptedSave& save : platform::InterruptedSavesOf(path))
    if (save.notOurs) return;  // said at the start
    else AskAbout(env, save);
}

}  // namespace ui

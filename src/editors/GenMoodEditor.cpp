/*
 * Holds the general mood editor's logic, working on a GeneralMoodEdit and on the window through
 * GeneralMoodView. LoadGeneralMood copies the record's relay and dimmer levels into the edit,
 * lists the named outputs with their level words, and binds the room, icon and function rows. A
 * click on a list gathers the selected outputs into the edit and puts their common level, or the
 * mixed mark, into the level field. Leaving or stepping the field, or clicking the Uncoupled box,
 * writes the field's tagged level to every selected output. The pending flag makes a tab change or
 * OK beep and send the focus back to the field, and StoreGeneralMood builds a fresh record from
 * the edit.
 */
#include "editors/GenMoodEditor.h"

#include <span>

#include "editors/EditorRows.h"
#include "editors/RoomBox.h"
#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"

namespace editors {
namespace {

// The window's two sets of outputs, 0 the relays and 1 the dimmers, by their function codes.
constexpr int kRelay = model::fnc::Switch, kDimmer = model::fnc::Dimming;
// KindOfSet and SetOfKind assume kDimmer equals kRelay + 1, so set 1 maps to the dimming code.
constexpr int KindOfSet(int set) { return kRelay + set; }
constexpr int SetOfKind(int kind) { return kind - kRelay; }
// Marks both a relay level that is neither off, on nor uncoupled and a level field whose selected
// outputs differ.
constexpr const char* kMixed = "????";

// The working levels and selection flags of one kind of output, indexed by output number.
struct Outputs {
  // Entry 0 is never used as an output; every loop starts at 1.
  std::span<uint8_t> level;
  std::span<bool> selected;
};

Outputs Of(GeneralMoodEdit& edit, int kind) {
  if (kind == kRelay) return {edit.relay, edit.relaySelected};
  return {edit.dimmer, edit.dimmerSelected};
}

// Off and uncoupled are checked before the kind. After that, a relay shows on only at 255 and the
// mixed mark otherwise, and a dimmer shows its level as a percentage.
std::string LevelWord(const model::Env& env, int kind, int level) {
  if (level == 0) return model::GetMsg(env, msg::SwitchLevelOff);
  if (level == model::UncoupledLevel) return model::GetMsg(env, msg::Uncoupled);
  if (kind == kRelay) return level == 255 ? model::GetMsg(env, msg::SwitchLevelOn) : kMixed;
  return std::to_string(model::LevelToPercent(level)) + " %";
}

std::string OutputName(const model::Env& env, int kind, int n) {
  const model::Text<50> name = kind == kRelay ? model::RelayOutputName(env.prj, n)
                                              : model::DimmerOutputName(env.prj, n);
  return std::string(name.RightTrimmed());
}

bool ShowsUncoupled(const model::Env& env, const platform::ValueField& field) {
  // Uncoupled is recognised from the field's shown text, so this holds only once the text is in
  // the current language's words.
  return field.Text() == model::GetMsg(env, msg::Uncoupled);
}

// Shows the raw level in the field's tag in the field's words.
void ShowLevel(const model::Env& env, platform::ValueField& field) {
  // The 0 to 105 range is passed to ParseValueField, and its result is ignored here.
  double lo = 0, hi = 105;
  model::ParseValueField(env, field, model::vkind::Level, lo, hi);
}

// The level of a level field's tag to every selected output of the tag's kind, their lines
// shown anew.
void ApplyLevel(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int32_t tag) {
  // The tag carries the kind and the level: its low byte, tag & 255, is the level written below.
  const int kind = model::LevelFieldFunction(tag);
  if (kind != kRelay && kind != kDimmer) return;  // a field no selection has reached yet
  const int set = SetOfKind(kind);
  const Outputs out = Of(edit, kind);
  for (size_t n = 1; n < out.level.size(); ++n) {
    if (!out.selected[n]) continue;
    out.level[n] = uint8_t(tag & 255);
    for (int line = 0; line < view.LineCount(set); ++line) {
      // A line's data is kind × 256 + output, as ListOutputs sets it, so the low byte finds the
      // output's line; for example, output 5 gives low byte 5. The inner search stops at the first
      // match.
      if (size_t(view.LineData(set, line) & 255) == n) {
        view.SetLineText(set, line, MakeText(env, edit, kind, int(n)));
        break;
      }
    }
  }
}

void ListOutputs(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int kind, const uint8_t* stored) {
  const Outputs out = Of(edit, kind);
  const int set = SetOfKind(kind);
  view.ClearLines(set);
  for (size_t n = 1; n < out.level.size(); ++n) {
    // Every selection is cleared on load.
    out.selected[n] = false;
    const bool listed = OutputName(env, kind, int(n)) != "";
    const bool driven = kind == kRelay ? model::RelayReserved(env.prj, int(n)) : model::DimmerReserved(env.prj, int(n));
    // Unnamed and reserved outputs get the uncoupled level instead of the stored one; a reserved
    // output that has a name is still listed.
    out.level[n] = !listed || driven ? model::UncoupledLevel : stored[n];
    if (listed) view.AddLine(set, MakeText(env, edit, kind, int(n)), kind * 256 + int(n));
  }
}

}  // namespace

std::string MakeText(const model::Env& env, const GeneralMoodEdit& edit, int kind, int output) {
  // at() throws for an output outside the level arrays.
  const int level = kind == kRelay ? edit.relay.at(size_t(output)) : edit.dimmer.at(size_t(output));
  // The level word is cut to nine characters, followed by a tab and then the function's name with
  // details.
  return LevelWord(env, kind, level).substr(0, 9) + "\t" +
         model::FunctionNameText(env, kind, output, model::nameflag::Details);
}

void LoadGeneralMood(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit) {
  const model::GeneralMoodRecord& rec = env.prj.GeneralMoods.at(size_t(edit.index));
  edit.pending = false;
  edit.mixed = {};
  for (int set : {0, 1}) view.SetLevelControlsEnabled(set, false);
  // Output 0 is zeroed, because ListOutputs fills from 1 and StoreGeneralMood copies from 1.
  edit.relay[0] = edit.dimmer[0] = 0;
  ListOutputs(env, view, edit, kRelay, rec.RelayLevel.data());
  ListOutputs(env, view, edit, kDimmer, rec.DimmerLevel.data());
  view.SetName(std::string(rec.Name.RightTrimmed()));
  edit.room = rec.Room;
  edit.icon = rec.Icon;
  LoadRoomIconBoxes(env, model::fnc::GeneralMood, view.Rooms(), view.Icons(), rec.Room, rec.Icon, edit.existing);
  // Called directly so that the room edit state matches the loaded room.
  GeneralMoodRoomChanged(view);
  // Only the first kGeneralMoodRows member functions are bound.
  BindRows(RowsOf<kGeneralMoodRows>(view), model::fnc::GeneralMood, std::span(rec.MemberFnc).first(kGeneralMoodRows));
  view.ShowTab(0);
}

void OutputListClick(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set) {
  const int kind = KindOfSet(set);
  const Outputs out = Of(edit, kind);
  // All selections of the set are cleared and rebuilt from the list's selected lines; a line whose
  // output is 0 or beyond the arrays is skipped.
  std::fill(out.selected.begin(), out.selected.end(), false);
  view.SetLevelControlsEnabled(set, true);
  int count = 0, last = 0;
  for (int line = 0; line < view.LineCount(set); ++line) {
    if (!view.LineSelected(set, line)) continue;
    const size_t n = size_t(view.LineData(set, line) & 255);
    if (n == 0 || n >= out.level.size()) continue;
    ++count;
    out.selected[n] = true;
    last = int(n);
  }
  const uint8_t level = count ? out.level[size_t(last)] : 0;
  bool differ = false;
  for (size_t n = 1; n < out.level.size() && count > 1; ++n)
    if (out.selected[n] && out.level[n] != level) differ = true;
  // With nothing selected, the output label is left as it was.
  if (count > 1) view.SetOutputLabel(set, "****");
  else if (count == 1) view.SetOutputLabel(set, OutputName(env, kind, last));
  platform::ValueField& field = view.LevelField(set);
  edit.mixed[size_t(set)] = differ;
  if (differ) {
    field.SetText(kMixed);
    field.SetTag(model::LevelFieldTag(kind, 255));
    return;
  }
  field.SetText("");
  field.SetTag(model::LevelFieldTag(kind, level));
  ShowLevel(env, field);
  view.SetUncoupled(set, ShowsUncoupled(env, field));
}

void LevelFieldLeft(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set,
                    bool toCommandButton) {
  platform::ValueField& field = view.LevelField(set);
  edit.pendingSet = set;
  // Levels that differ are left as they are until a level is typed or stepped.
  if (edit.mixed[size_t(set)] && field.Text() == kMixed) {
    edit.pending = false;
    return;
  }
  edit.mixed[size_t(set)] = false;
  double lo = 0, hi = 105;
  // pending is set only when the typed level parsed and the focus went to a command button; OK or
  // a tab change then returns to the field.
  edit.pending = model::ParseValueField(env, field, model::vkind::Level, lo, hi) && toCommandButton;
  view.SetUncoupled(set, ShowsUncoupled(env, field));
  // ApplyLevel uses the field's tag, not its text.
  ApplyLevel(env, view, edit, field.Tag());
}

void LevelFieldSpin(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set, bool up,
                    bool focusOnCommandButton) {
  platform::ValueField& field = view.LevelField(set);
  double lo = 0, hi = 105;
  model::StepValueField(env, up, field, model::vkind::Level, lo, hi);
  // Stepping ends the mixed state, so LevelFieldLeft applies the stepped level instead of leaving
  // the outputs as they were.
  edit.mixed[size_t(set)] = false;
  view.SetUncoupled(set, ShowsUncoupled(env, field));
  LevelFieldLeft(env, view, edit, set, focusOnCommandButton);
}

void UncoupledClick(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set, bool checked) {
  platform::ValueField& field = view.LevelField(set);
  field.SetText("");
  // Unchecking sets 255, full on, and does not restore the outputs' earlier levels.
  field.SetTag(model::LevelFieldTag(KindOfSet(set), checked ? model::UncoupledLevel : 255));
  ShowLevel(env, field);
  edit.mixed[size_t(set)] = false;
  ApplyLevel(env, view, edit, field.Tag());
}

void OutputTabChanged(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int previous, int shown) {
  // A tab change is undone only while a level entry is pending; pending is cleared either way, so
  // the next change goes through.
  const bool back = shown != previous && edit.pending;
  edit.pending = false;
  if (!back) return;
  if (env.ui) env.ui->Beep();
  view.ShowTab(previous);
  view.FocusLevelField(edit.pendingSet);
}

void GeneralMoodRoomChanged(GeneralMoodView& view) {
  // With no room chosen, the room edit state is left unchanged.
  if (view.Rooms().ListIndex() >= 0) view.SetRoomEditEnabled(RoomEditAllowed(view.Rooms()));
}

bool LevelEntryDone(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit) {
  // If an entry is pending, it beeps, shows the pending set's page (the page index equals the
  // set), focuses the field and clears pending, so a second OK goes through.
  if (!edit.pending) return true;
  edit.pending = false;
  if (env.ui) env.ui->Beep();
  view.ShowTab(edit.pendingSet);
  view.FocusLevelField(edit.pendingSet);
  return false;
}

void StoreGeneralMood(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit) {
  // A box without a choice takes its first entry, unless it keeps what the mood had.
  for (platform::ListControl* box : {&view.Rooms(), &view.Icons()})
    if (box->ListIndex() < 0 && !edit.existing && box->ListCount() > 0) box->SetListIndex(0);
  // A fresh record: any field not set below is not carried over from the stored mood.
  model::GeneralMoodRecord rec;
  rec.Name = view.Name();
  // ChosenOr is given the stored room or icon as its fallback for an existing mood, and 0 for a
  // new one.
  rec.Room = ChosenOr(view.Rooms(), edit.existing ? edit.room : 0);
  rec.Icon = ChosenOr(view.Icons(), edit.existing ? edit.icon : 0);
  // Index 0 of each level array is not copied from the edit.
  std::copy(edit.relay.begin() + 1, edit.relay.end(), rec.RelayLevel.begin() + 1);
  std::copy(edit.dimmer.begin() + 1, edit.dimmer.end(), rec.DimmerLevel.begin() + 1);
  PackRows(RowsOf<kGeneralMoodRows>(view), std::span(rec.MemberFnc).first(kGeneralMoodRows));
  env.prj.GeneralMoods.at(size_t(edit.index)) = rec;
}

}  // namespace editors

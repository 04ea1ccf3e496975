#pragma once
// The general mood editor (code 10) without its window: the working levels of every relay and
// dimmer output, the two output lists with their multiple selection, the level field with its
// spinner, the Uncoupled box and the guard that holds a corrected entry, the five function
// rows, and what OK stores. The window implements GeneralMoodView over its widgets; set 0 is
// the relay tab, set 1 the dimmer tab, tab 2 the function rows.
#include <array>
#include <cstdint>
#include <string>

#include "editors/FncSelector.h"
#include "model/Env.h"
#include "platform/ListControl.h"

namespace editors {

inline constexpr int kGeneralMoodRows = 5;

class GeneralMoodView {
 public:
  virtual ~GeneralMoodView() = default;
  // lstOutput_<set>: lines with item data, any number of them selected.
  virtual void ClearLines(int set) = 0;
  virtual void AddLine(int set, const std::string& text, int32_t data) = 0;
  virtual int LineCount(int set) const = 0;
  virtual int32_t LineData(int set, int line) const = 0;
  virtual bool LineSelected(int set, int line) const = 0;
  // A line shown anew; it stays selected.
  virtual void SetLineText(int set, int line, const std::string& text) = 0;
  virtual platform::ValueField& LevelField(int set) = 0;  // txtOnNiveauR_D_<set>
  // chkUncoupled_<set> set from code: its click handler does not run.
  virtual void SetUncoupled(int set, bool on) = 0;
  virtual void SetOutputLabel(int set, const std::string& text) = 0;  // lblOutputR_D_<set>
  // chkUncoupled, txtOnNiveauR_D and SpnOnNiveauR_D of a set.
  virtual void SetLevelControlsEnabled(int set, bool enabled) = 0;
  // The focus to the level field, its text selected up to its trailing blanks.
  virtual void FocusLevelField(int set) = 0;
  virtual void ShowTab(int tab) = 0;  // fraOutput

  virtual std::string Name() const = 0;  // TxtName, code-page bytes
  virtual void SetName(const std::string& name) = 0;
  virtual platform::ListControl& Rooms() = 0;  // CmbRoom
  virtual platform::ListControl& Icons() = 0;  // CmbIcon
  virtual void SetRoomEditEnabled(bool enabled) = 0;
  virtual FncSelector& Row(int row) = 0;  // rows 0..4
};

// The window's working state.
struct GeneralMoodEdit {
  int index = 0;
  bool existing = false;  // stored before this edit: a room or icon no longer offered is kept
  uint8_t room = 0, icon = 0;
  // Working levels and selection flags by output number; entry 0 belongs to no output.
  std::array<uint8_t, 241> relay{};
  std::array<uint8_t, 121> dimmer{};
  std::array<bool, 241> relaySelected{};
  std::array<bool, 121> dimmerSelected{};
  // A level entry that had to be corrected while the focus went to a command button: the next
  // OK or tab change returns to its field instead.
  bool pending = false;
  int pendingSet = 0;
  // The level field shows "????" for a selection whose levels differ.
  std::array<bool, 2> mixed{};
};

// The list line of an output: its level word (at most 9 characters), a tab, its display text.
std::string MakeText(const model::Env& env, const GeneralMoodEdit& edit, int kind, int output);

// Load: the working levels from the record, with level 3 ("Uncoupled") for every output that is
// not listed (no module or no name) or that a motor or sensor drives; the record itself is not
// touched, so Cancel leaves it as it was.
void LoadGeneralMood(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit);
// The selection of a list changed: its level controls, the output's name or "****", and the
// common level or "????".
void OutputListClick(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set);
// Leaving the level field. `toCommandButton`: the focus went to a command button (or OK runs
// the check): a corrected entry then holds the next OK or tab change. A field that still shows
// "????" applies nothing.
void LevelFieldLeft(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set, bool toCommandButton);
// The spinner steps the field (100 % for relays, 5 % for dimmers) and applies it.
void LevelFieldSpin(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set, bool up,
                    bool focusOnCommandButton);
// The user's click on Uncoupled: the selection becomes uncoupled, or on when cleared.
void UncoupledClick(const model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int set, bool checked);
// The tab shown changed: a pending entry beeps and brings its tab and field back.
void OutputTabChanged(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit, int previous, int shown);
void GeneralMoodRoomChanged(GeneralMoodView& view);
// OK's first check: a pending entry beeps and returns to its field, once. The name is checked
// after it.
bool LevelEntryDone(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit);
// OK: the whole record anew with the working levels and the rows packed.
void StoreGeneralMood(model::Env& env, GeneralMoodView& view, GeneralMoodEdit& edit);

}  // namespace editors

/*
 * Loads, lays out and writes back the editors of records that reference two or three functions:
 * process, if-then-else, timed, motion detector, motor, fan and transparent records.
 * LayoutFunctionFrames places the frames by kind. LoadTwoFunction fills the room and icon lists,
 * targets each row selector and copies the record's name, references and setting codes into the
 * view. TwoFunctionRowChanged keeps a motor's two rows on matching list positions and shows its
 * room, and WriteTwoFunction copies the view back into the record. RowsOf and NameOf give loading
 * and writing one mapping from kind to record fields, so row i reads and writes the same
 * reference.
 */
#include "editors/TwoFunctionEditor.h"

#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/Pickers.h"

namespace editors {

namespace fnc = model::fnc;
using namespace twofunction;

namespace {

constexpr int kFrameWidth = kTwoFunctionWidth - 240;  // across the form, 120 at each side
constexpr int kRowHeight = 855;
constexpr int kOptHeight = 1275;
constexpr int kGap = 225;          // taken away with each hidden frame besides its height
constexpr int kSettingStep = 420;  // from one setting row to the next

// The settings of a process and a fan: each text with the code the record keeps for it.
using Entries = std::initializer_list<std::pair<msg::Id, int>>;
// Monitoring codes 0 to 2 live in the low four bits and deactivation codes 0 and 16 in the high
// four. Loading masks them apart with 15 and 240, and writing ORs them together, so "keep output"
// with "on if true" is stored as 16 | 1 = 17.
const Entries kMonitoring = {
    {msg::ContinuousMonitoringOnAndOff, 0}, {msg::ContinuousOnIfTrue, 1}, {msg::OnIfTrueOffIfFalseAllEdges, 2}};
const Entries kDeactivation = {{msg::WhenProcessIsDeactivatedSwitchOffOutput, 0},
                               {msg::WhenProcessIsDeactivatedKeepOutput, 16}};
const Entries kVentilator = {{msg::VentilatorOnWhenSwitchingLightOff, 0}, {msg::VentilatorOnWhenSwitchingLightOn, 1}};

void AddEntries(const model::Env& env, platform::ListControl& list, const Entries& entries) {
  list.Clear();
  for (const auto& [text, data] : entries) {
    list.AddItem(model::GetMsg(env, text));
    list.SetItemData(list.NewIndex(), data);
  }
}

// With nothing selected the value is 0, so an unselected setting list writes the first entry's
// code of each table.
int SelectedData(const platform::ListControl& list) {
  const int i = list.ListIndex();
  return i < 0 ? 0 : list.ItemData(i);
}

// Uses at(), so an index outside the table throws std::out_of_range; a negative index becomes a
// huge size_t and throws too.
template <class Table>
auto& At(Table& table, int index) {
  return table.at(size_t(index));
}

// The room and icon controls are shown only when the referenced function has a room (not
// negative); otherwise they are hidden and the lists are left as they are.
void ShowMotorRoom(const model::Env& env, TwoFunctionView& view, const model::FncRef& ref) {
  const int16_t room = model::FunctionRoomOf(env.prj, ref.Fnc, ref.Load);
  for (C::Any c : kRoomAndIcon) view.SetVisible(c, room >= 0);
  if (room < 0) return;
  platform::SelectByItemData(view.List(CmbIcon), model::FunctionAttrOf(env.prj, ref.Fnc, ref.Load, true), 255);
  platform::SelectByItemData(view.List(CmbRoom), room, 255);
}

}  // namespace

// Frame tops start 1080 apart (kRowHeight 855 plus kGap 225: 1440, 2520, 3600); each hidden frame
// takes its height plus kGap off the form.
TwoFunctionLayout LayoutFunctionFrames(int kind) {
  TwoFunctionLayout l;
  l.fraOutp[0] = {120, 1440, kFrameWidth, kRowHeight};
  l.fraOutp[1] = {120, 2520, kFrameWidth, kRowHeight};
  l.fraOpt = {120, 3600, kFrameWidth, kOptHeight};
  switch (kind) {
    case fnc::Process:
      l.ifVisible = false;
      l.settingVisible[0] = l.settingVisible[1] = true;
      break;
    // The three tops rotate, so the option frame holds the If row at 1440, row 0 at 2520 and row 1
    // at 3600.
    case fnc::IfThenElse: {
      // The If row comes first, then THEN, then ELSE.
      const int optTop = l.fraOpt.top;
      l.fraOpt.top = l.fraOutp[0].top;
      l.fraOutp[0].top = l.fraOutp[1].top;
      l.fraOutp[1].top = optTop;
      l.fraOpt.height -= kSettingStep;
      l.formHeight -= kSettingStep;
      break;
    }
    case fnc::Timed:
    case fnc::Transparent:
    case fnc::MotionDetector:
      // Row 1 and the option frame are hidden: (855 + 225) + (1275 + 225) = 2580 comes off the
      // form.
      l.formHeight -= (kRowHeight + kGap) + (kOptHeight + kGap);
      l.outp1Visible = l.optVisible = false;
      break;
    case fnc::Motor:
      l.formHeight -= kOptHeight + kGap;
      l.optVisible = false;
      // The motor's room stays in the layout, since ShowMotorRoom shows or hides it by the
      // referenced function.
      l.hideRoom = false;
      break;
    case fnc::Fan:
      // A fan shows one setting row where a process shows two, so the form and option frame are
      // one 420 step shorter.
      l.formHeight -= kSettingStep;
      l.fraOpt.height -= kSettingStep;
      l.ifVisible = false;
      l.settingVisible[0] = true;
      break;
    default: break;
  }
  return l;
}

namespace {

// The record's references shown in rows 0, 1 and 2; none where the kind has no such row.
template <class Project, class Ref = std::conditional_t<std::is_const_v<Project>, const model::FncRef, model::FncRef>>
std::array<Ref*, 3> RowsOf(Project& prj, int16_t kind, int16_t index) {
  std::array<Ref*, 3> r{};
  switch (kind) {
    case fnc::Process: {
      auto& rec = At(prj.Processes, index);
      r[0] = &rec.MonitoredFnc, r[1] = &rec.ExecutedFnc;
      break;
    }
    case fnc::IfThenElse: {
      auto& rec = At(prj.IfThenElses, index);
      r[0] = &rec.ThenFnc, r[1] = &rec.ElseFnc, r[2] = &rec.IfFnc;
      break;
    }
    case fnc::Timed:
    case fnc::MotionDetector: r[0] = &At(prj.TimedFncs, index).OutputFnc; break;
    case fnc::Motor: {
      auto& rec = At(prj.Motors, index);
      r[0] = &rec.DirectionFnc, r[1] = &rec.PowerFnc;
      break;
    }
    case fnc::Fan: {
      auto& rec = At(prj.Fans, index);
      r[0] = &rec.LightFnc, r[1] = &rec.FanFnc;
      break;
    }
    case fnc::Transparent: r[0] = &At(prj.Transparents, index).TargetFnc; break;
    default: break;
  }
  return r;
}

// Returns a null pointer for any other kind, and both LoadTwoFunction and WriteTwoFunction stop
// there before touching rows.
template <class Project>
auto* NameOf(Project& prj, int16_t kind, int16_t index) {
  using Name = decltype(&prj.Processes[0].Name);
  switch (kind) {
    case fnc::Process: return &At(prj.Processes, index).Name;
    case fnc::IfThenElse: return &At(prj.IfThenElses, index).Name;
    case fnc::Timed:
    case fnc::MotionDetector: return &At(prj.TimedFncs, index).Name;
    case fnc::Motor: return &At(prj.Motors, index).Name;
    case fnc::Fan: return &At(prj.Fans, index).Name;
    case fnc::Transparent: return &At(prj.Transparents, index).Name;
    default: return Name{};
  }
}

}  // namespace

void LoadTwoFunction(const model::Env& env, TwoFunctionView& view, TwoFunctionState& state, int16_t kind,
                     int16_t index) {
  model::FillIconTypeList(env, kind, view.List(CmbIcon));
  model::FillFunctionPicker(env, view.List(CmbRoom), fnc::Room, env.SortMode);
  // Every selector is targeted at its owner kind and row before any reference is set into it.
  for (int i = 0; i < 3; ++i) {
    view.Selector(i).KeepUnlistedReference(true);
    view.Selector(i).SetTarget(kind, int16_t(i), 1);
  }
  const model::Project& prj = env.prj;
  const auto* name = NameOf(prj, kind, index);
  if (!name) return;
  view.SetText(TxtName, std::string(name->RightTrimmed()));
  const auto rows = RowsOf(prj, kind, index);
  // Set while the references are set, so change events they raise don't make a motor's rows copy
  // positions.
  state.loading = true;
  // The If row of an if-then-else is shown first, as the form shows it at the top.
  for (int i : {2, 0, 1})
    if (rows[size_t(i)]) view.Selector(i).MemberSet(*rows[size_t(i)]);
  state.loading = false;
  if (kind == fnc::Process) {
    const int16_t setting = At(prj.Processes, index).Setting;
    AddEntries(env, view.List(CboSetting[0]), kMonitoring);
    platform::SelectByItemData(view.List(CboSetting[0]), setting & 15);
    view.SetCaption(LblOpt[1], model::GetMsg(env, msg::DeactivateHandling));
    AddEntries(env, view.List(CboSetting[1]), kDeactivation);
    platform::SelectByItemData(view.List(CboSetting[1]), setting & 240);
  } else if (kind == fnc::Fan) {
    AddEntries(env, view.List(CboSetting[0]), kVentilator);
    platform::SelectByItemData(view.List(CboSetting[0]), At(prj.Fans, index).Setting);
  }
}

void TwoFunctionRowChanged(const model::Env& env, TwoFunctionView& view, const TwoFunctionState& state, int16_t kind,
                           int row, RowPart part) {
  // Only the direction and power rows (0 and 1) of a motor react.
  if (kind != fnc::Motor || row > 1) return;
  const int other = row == 1 ? 0 : 1;
  // The other row takes the same list position; a position already there changes nothing,
  // which ends the exchange.
  const auto follow = [&](RowPart list) {
    // Setting the other row's index raises its change in turn, which follows back. The exchange
    // stops because the position is already equal.
    const int position = view.RowList(row, list).ListIndex();
    if (!state.loading && position >= 0) view.RowList(other, list).SetListIndex(position);
  };
  if (part == RowPart::CboFnc) {
    follow(RowPart::CboFnc);
  } else if (part == RowPart::CboLoad) {
    const model::FncRef scratch = view.Selector(row).MemberGet();
    // The room shown follows the direction row (row 0) only.
    if (row == 0) ShowMotorRoom(env, view, scratch);
    // Direction and power name the same motor output.
    if (scratch.Fnc == fnc::MotorOutput) follow(RowPart::CboLoad);
  }
}

void WriteTwoFunction(model::Env& env, TwoFunctionView& view, int16_t kind, int16_t index) {
  auto* name = NameOf(env.prj, kind, index);
  if (!name) return;
  *name = view.Text(TxtName);
  const auto rows = RowsOf(env.prj, kind, index);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) *rows[i] = view.Selector(int(i)).MemberGet();
  // ORs the two nibble codes back into one Setting, the inverse of the masks used when loading.
  if (kind == fnc::Process)
    At(env.prj.Processes, index).Setting = int16_t(SelectedData(view.List(CboSetting[0])) |
                                                   SelectedData(view.List(CboSetting[1])));
  else if (kind == fnc::Fan) At(env.prj.Fans, index).Setting = uint8_t(SelectedData(view.List(CboSetting[0])));
}

}  // namespace editors

/*
 * Fills the list window: the groups of each mode, the rows of a group, column widths fitted to
 * their text and the buttons a selected row allows. It also deletes items and creates interfaces
 * in env.prj. Each row's data packs a code times 256 plus an item number, and RowKind and RowItem
 * split it again. CreateInterface returns the slot's earlier record along with the new row, so
 * DropNewInterface can put that record back when the new interface is not kept.
 */
#include "lists/ListRows.h"

#include <algorithm>

#include "messages/MessageIds.h"
#include "model/CleanUp.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"
#include "model/Pickers.h"

namespace lists {
namespace {

// A width of zero or less hides a column, and FitColumnWidths leaves such a column unchanged.
constexpr ColumnWidths kOneName{1000, 5000, 0, 0};
constexpr ColumnWidths kFourColumns{1000, 1000, 1000, 3000};
// Rows in tab-separated columns: the code, item number, room and icon, then the name.
constexpr int kColumns = model::nameflag::ReferenceColumns;
// The same, filled by the picker into a grid, with row data.
constexpr int kGridColumns = model::pickflag::Grid | kColumns;

std::string Msg(const model::Env& env, msg::Id n) { return model::GetMsg(env, n); }

namespace fnc = model::fnc;
using LC = model::ListCategory;
// The groups of the output and interface lists are list categories; those of the function and
// room lists are function codes.
constexpr int16_t Group(LC c) { return int16_t(c); }

// This relies on relay modules through motor interfaces being consecutive values of
// InterfaceCategory.
bool IsOutputCategory(model::InterfaceCategory c) {
  return c >= model::cat::RelayModules && c <= model::cat::MotorInterfaces;
}

// `a` is not range-checked here, so callers keep it below Modules.size().
bool ModuleUsed(const model::Project& prj, int a) { return prj.Modules[size_t(a)].Name != model::NotUsedName; }

// The data goes on the last row, which is the one just added.
void AddRow(platform::ListControl& grid, const std::string& text, int32_t data) {
  grid.AddItem(text);
  grid.SetRowData(grid.Rows() - 1, data);
}

void FillOutputs(const model::Env& env, platform::ListControl& grid, int group) {
  const model::Project& prj = env.prj;
  int kind = fnc::Switch, bound = 240;
  model::Text<50> (*name)(const model::Project&, int) = model::RelayOutputName;
  int (*module)(const model::Project&, int) = model::FindRelayModule;
  if (group == Group(LC::DimmerModules)) {
    kind = fnc::Dimming, bound = 120, name = model::DimmerOutputName, module = model::FindDimmerModule;
  } else if (group == Group(LC::MotorInterfaces)) {
    kind = fnc::MotorOutput, bound = prj.Limits.MaxMotors;
    name = model::MotorOutputName, module = model::FindMotorModule;
  }
  model::PickList picks;
  for (int n = 1; n <= bound; ++n) {
    // An output is left out only when it has the unused name and no module holds it.
    if (name(prj, n) == model::NotUsedName && module(prj, n) == -1) continue;
    model::FncRef r{};
    r.Fnc = uint8_t(kind);
    r.Opt = uint8_t(n);
    r.Load = uint8_t(model::FunctionRoomOf(prj, kind, n));
    r.Lvl = uint8_t(model::FunctionAttrOf(prj, kind, n));
    picks.push_back(r);
  }
  // Sorting comes before adding, so the grid shows the rows in the sort order that the row text
  // also follows.
  model::SortPickerItems(env, picks, env.SortMode);
  for (const model::FncRef& r : picks)
    AddRow(grid, model::FunctionNameText(env, r.Fnc, r.Opt, kGridColumns + env.SortMode), r.Fnc * 256 + r.Opt);
}

// Group 8: the eight keys of every input module; groups 9 and 10: the inputs that name a
// sensor zone or an audio zone.
void FillInputs(const model::Env& env, platform::ListControl& grid, int group) {
  const model::Project& prj = env.prj;
  // Addresses stop at 99 and never go past the end of Modules.
  const int last = std::min<int>(99, int(prj.Modules.size()) - 1);
  for (int a = 1; a <= last; ++a) {
    // The input groups carry the numbers of their interface categories.
    if (!ModuleUsed(prj, a) || int(model::GetListCategory(env, a, 2)) != group) continue;
    for (int k = 0; k < 8; ++k) {
      // The plain inputs group lists all eight keys whatever their function. Key 3 of module 12
      // gives row data (Inputs + 3) * 256 + 12.
      if (group == Group(LC::Inputs)) {
        AddRow(grid, model::FunctionNameText(env, fnc::Inputs + k, a, kColumns), (fnc::Inputs + k) * 256 + a);
        continue;
      }
      // The zone groups keep only keys whose short function is the zone kind. Such a row is named
      // after zone Load - 1, but its data still holds the key and the module address.
      const int zone = group == Group(LC::SensorZones) ? fnc::Sensor : fnc::AudioZone;
      const model::FncRef& in = prj.Modules[size_t(a)].Key[size_t(k)].ShortFnc;
      if (in.Fnc != zone) continue;
      AddRow(grid, model::FunctionNameText(env, zone, in.Load - 1, kColumns), (zone + k) * 256 + a);
    }
  }
}

// Rows collected before they go to the grid, behind a header row as in the grid.
class RowBuffer : public platform::ListControl {
 public:
  // Index 0 is the header row: ListCount counts it, ItemData gives 0 for it and SetItemData
  // ignores it. Any index i above 0 maps to rows[i - 1], and at() throws past the end.
  void Clear() override { rows.clear(); }
  void AddItem(const std::string& text) override { rows.push_back({text, 0}); }
  // After an AddItem this is the new row's index counting the header; two rows give 2.
  int NewIndex() const override { return int(rows.size()); }
  int ListCount() const override { return int(rows.size()) + 1; }
  int32_t ItemData(int index) const override { return index == 0 ? 0 : rows.at(size_t(index - 1)).second; }
  void SetItemData(int index, int32_t data) override {
    if (index > 0) rows.at(size_t(index - 1)).second = data;
  }
  // The buffer has no selection and nothing to show, so these calls do nothing.
  int ListIndex() const override { return -1; }
  void SetListIndex(int) override {}
  void SetVisible(bool) override {}

  std::vector<std::pair<std::string, int32_t>> rows;
};

}  // namespace

// Builds the group selector of a mode. Output and interface modes get four fixed list-category
// groups with captions from messages. Functions mode gets the timer and motor groups followed by
// ten function codes. Rooms mode gets a single group. Any other mode returns no groups.
ListSetup ListGroups(const model::Env& env, int mode) {
  ListSetup s;
  // Names a group after its function code in env.tt.FncName and uses the code as the group's id.
  const auto group = [&](int code) { s.groups.push_back({env.tt.FncName[size_t(code)], int16_t(code)}); };
  switch (mode) {
    case mode::Outputs:
      s.widths = kFourColumns;
      s.groups = {{Msg(env, msg::OutputInterfaces), Group(LC::OutputInterfaces)},
                  {Msg(env, msg::RelayList), Group(LC::RelayModules)},
                  {Msg(env, msg::DimmerList), Group(LC::DimmerModules)},
                  {Msg(env, msg::MotorList), Group(LC::MotorInterfaces)}};
      break;
    case mode::Interfaces:
      s.widths = kOneName;
      s.groups = {{Msg(env, msg::InputInterfaces), Group(LC::InputInterfaces)},
                  {Msg(env, msg::InputList), Group(LC::Inputs)},
                  {Msg(env, msg::SensorZoneList), Group(LC::SensorZones)},
                  {Msg(env, msg::AudioZoneList), Group(LC::AudioZones)}};
      break;
    case mode::Functions:
      s.groups = {{Msg(env, msg::TimerFunctions), fnc::Timed}, {Msg(env, msg::Motor), fnc::Motor}};
      for (int code : {fnc::Fan, fnc::LocalMood, fnc::TimedLocalMood, fnc::GeneralMood, fnc::Transparent, fnc::Message,
                       fnc::Condition, fnc::Process, fnc::IfThenElse, fnc::Flag})
        group(code);
      break;
    case mode::Rooms:
      s.widths = kOneName;
      group(fnc::Room);
      break;
    default: break;
  }
  return s;
}

// Clearing the grid first means a mode or group that matches nothing leaves it empty, with an
// empty caption and kOneName widths.
GroupView FillListGroup(const model::Env& env, platform::ListControl& grid, int mode, int group) {
  GroupView v;
  v.widths = kOneName;
  grid.Clear();
  if (mode == mode::Outputs) {
    if (group == Group(LC::OutputInterfaces)) {
      v.caption = Msg(env, msg::SelectOutputInterface);
      model::AddInterfaceRows(env, grid, model::ListCategory::OutputInterfaces, kColumns);
    } else if (group >= Group(LC::RelayModules) && group <= Group(LC::MotorInterfaces)) {
      v.widths = kFourColumns;
      // The group's offset from RelayModules picks its caption, so the caption range follows the
      // category order.
      v.caption = Msg(env, model::msgrange::OutputGroupCaptions.Nth(group - Group(LC::RelayModules)));
      FillOutputs(env, grid, group);
    }
  } else if (mode == mode::Interfaces) {
    if (group == Group(LC::InputInterfaces)) {
      v.caption = Msg(env, msg::SelectFromInterfaces);
      model::AddInterfaceRows(env, grid, model::ListCategory::InputInterfaces, kColumns);
    } else if (group >= Group(LC::Inputs) && group <= Group(LC::AudioZones)) {
      v.caption = Msg(env, model::msgrange::InputGroupCaptions.Nth(group - Group(LC::Inputs)));
      FillInputs(env, grid, group);
    }
  } else if (mode == mode::Functions) {
    // Only these groups show room and icon columns; Flag shows them only when the project has a
    // screen interface.
    const bool details = group == fnc::Motor || group == fnc::LocalMood || group == fnc::TimedLocalMood ||
                         group == fnc::GeneralMood || (group == fnc::Flag && model::HasScreenInterface(env.prj));
    if (details) v.widths = kFourColumns;
    model::FillFunctionPicker(env, grid, group, env.SortMode | kGridColumns);
  } else if (mode == mode::Rooms) {
    // Room 0 is the project's "None" room: never listed, so never edited or deleted.
    RowBuffer rows;
    model::FillFunctionPicker(env, rows, fnc::Room, env.SortMode | kGridColumns);
    // Only the first row whose item is 0 is dropped.
    bool dropped = false;
    for (const auto& [text, data] : rows.rows) {
      if (!dropped && RowItem(data) == 0) {
        dropped = true;
        continue;
      }
      AddRow(grid, text, data);
    }
  }
  return v;
}

// Keeps hidden columns as designed. Every visible column before the last grows to its needed width
// but never below its design. The last visible column takes the rest of the designed total, yet at
// least the smaller of its need and its design. For example, designed {1000,1000,1000,3000} with
// needed {1500,800,1000,4000} gives a total of 6000 and others 3500. The last column is then
// max(2500, 3000) = 3000, giving {1500,1000,1000,3000}.
ColumnWidths FitColumnWidths(const ColumnWidths& designed, const ColumnWidths& needed) {
  ColumnWidths out = designed;
  int last = -1, total = 0;
  for (size_t c = 0; c < designed.size(); ++c) {
    if (designed[c] <= 0) continue;
    last = int(c);
    total += designed[c];
  }
  // With no visible column there is nothing to fit.
  if (last < 0) return out;
  int others = 0;
  for (int c = 0; c < last; ++c) {
    if (designed[size_t(c)] <= 0) continue;
    out[size_t(c)] = std::max(designed[size_t(c)], needed[size_t(c)]);
    others += out[size_t(c)];
  }
  const size_t l = size_t(last);
  out[l] = std::max(total - others, std::min(needed[l], designed[l]));
  return out;
}

// Without a selected row the defaults are returned. With one, edit and default edit are on and
// delete is on unless one of the rules below withdraws it.
ListButtons UpdateListButtons(const model::Project& prj, int mode, int group, std::optional<int32_t> rowData) {
  ListButtons b;
  if (!rowData) return b;
  b.edit = b.editDefault = b.del = true;
  const int n = RowItem(*rowData);
  const bool big = prj.SystemType == model::sysmodel::Nuvelo || prj.SystemType == model::sysmodel::Tarsen;
  // Interface 0 can never be deleted; on the two system types in `big`, interfaces 1..5 cannot be
  // deleted either.
  if (mode == mode::Interfaces && ((big && n > 0 && n < 6) || n == 0)) b.del = false;
  if (mode == mode::Outputs) {
    // Rows of the relay, dimmer and motor groups are outputs, not modules, so they cannot be
    // deleted.
    if (group >= Group(LC::RelayModules) && group <= Group(LC::MotorInterfaces)) b.del = false;
    if (group == Group(LC::OutputInterfaces) && big && n < 3) b.del = false;
  }
  return b;
}

// Functions give their own kind and number. Relay and dimmer rows map to Switch or Dimming with
// the output number. Output interfaces give nothing, and every other row gives a default
// LiveFunction.
std::optional<LiveFunction> SelectedLiveFunction(int mode, int group, int32_t rowData) {
  const int kind = RowKind(rowData), n = RowItem(rowData);
  if (mode == mode::Functions) return LiveFunction{kind, 0, n};
  if (mode == mode::Outputs && group == Group(LC::OutputInterfaces)) return std::nullopt;
  if (mode == mode::Outputs && (group == Group(LC::RelayModules) || group == Group(LC::DimmerModules)))
    return LiveFunction{kind == fnc::Dimming ? fnc::Dimming : fnc::Switch, 0, n};
  return LiveFunction{};
}

// An item number outside its record list leaves the name empty.
std::string DeleteQuestion(const model::Env& env, int mode, int32_t rowData) {
  const int kind = RowKind(rowData), n = RowItem(rowData);
  std::string name;
  if (mode == mode::Outputs) {
    if (size_t(n) < env.prj.OutputModules.size()) name = env.prj.OutputModules[size_t(n)].Name.Str();
  } else if (mode == mode::Interfaces) {
    if (size_t(n) < env.prj.Modules.size()) name = env.prj.Modules[size_t(n)].Name.Str();
  } else {
    name = model::FunctionNameText(env, kind, n, 0);
  }
  // One blank between the verb and the name; the name's field padding says nothing.
  name.erase(name.find_last_not_of(' ') + 1);
  return Msg(env, msg::Delete) + " " + name;
}

// Returns how many further interfaces were cleared along with the selected one. For example,
// interface 10 followed by extensions at 11 and 12 and another type at 13 clears 10, 11 and 12 and
// returns 2. Zones are cleaned up after a delete in any mode.
int DeleteListItem(model::Env& env, int mode, int32_t rowData) {
  const int kind = RowKind(rowData), n = RowItem(rowData);
  model::Project& prj = env.prj;
  int extraRows = 0;
  if (mode == mode::Outputs) {
    model::ClearOutputModule(prj, n);
  } else if (mode == mode::Interfaces) {
    model::ClearInputInterface(prj, n);
    const auto typeAt = [&](int a) {
      // An address past 99 or past the end of Modules reads as type -1, which stops both checks
      // below.
      return a <= 99 && size_t(a) < prj.Modules.size() ? prj.Modules[size_t(a)].Type : -1;
    };
    // A module that extends the interface at the next address goes with it, and so do up to
    // four expansion modules after it.
    const int16_t next = typeAt(n + 1);
    if (next == 41 || next == 31 || next == 39) {
      model::ClearInputInterface(prj, n + 1);
      ++extraRows;
    }
    for (int a = n + 1; a <= n + 4; ++a) {
      const int16_t t = typeAt(a);
      if (t != model::itype::BoseExtension && t != model::itype::BoExtension) break;
      model::ClearInputInterface(prj, a);
      ++extraRows;
    }
  } else {
    // Functions and rooms are removed by their kind and number.
    model::RemoveItem(env, int16_t(kind), n);
  }
  model::CleanUpZones(prj);
  return extraRows;
}

// Entries 0..2 are the output categories offered in Outputs mode; entries 3..7 are offered in the
// other modes.
const std::array<InterfaceChoice, 8> kInterfaceChoices{{
    {model::cat::RelayModules, msg::RelayInterface},
    {model::cat::DimmerModules, msg::DimmerInterface},
    {model::cat::MotorInterfaces, msg::MotorInterface},
    {model::cat::TouchPanels, msg::GeneralInterface},
    {model::cat::Inputs, msg::ClockDigitalInputInterface},
    {model::cat::SensorZones, msg::ClockAnalogInputInterface},
    {model::cat::AudioZones, msg::AudioInterface},
    {model::cat::Other, msg::OtherInterface},
}};

// Each item keeps its index into kInterfaceChoices for CreateInterface. A category with no free
// slot stays in the menu but marked as not free, and its caption adds the no-more-space message.
std::vector<InterfaceMenuItem> InterfaceMenu(model::Env& env, int mode) {
  std::vector<InterfaceMenuItem> menu;
  const int first = mode == mode::Outputs ? 0 : 3, last = mode == mode::Outputs ? 2 : 7;
  for (int i = first; i <= last; ++i) {
    const InterfaceChoice& c = kInterfaceChoices[size_t(i)];
    InterfaceMenuItem item;
    item.index = i;
    item.free = model::NewInterfaceSlot(env, c.category, true) != -1;
    item.caption = item.free ? Msg(env, c.msg) : model::GetMsgWith(env, c.msg, ": ") + Msg(env, msg::NoMoreFreeSpace);
    menu.push_back(std::move(item));
  }
  return menu;
}

// Looks for the slot again, so a category that filled up since the menu was built gives nullopt.
// The slot's record is copied before StoreInterface overwrites it. The new row is listed under
// OutputInterfaces for output categories and under TouchPanels for all others, with data category
// * 256 + slot. An index outside kInterfaceChoices makes at() throw.
std::optional<NewInterface> CreateInterface(model::Env& env, int index) {
  const model::InterfaceCategory c = kInterfaceChoices.at(size_t(index)).category;
  const int16_t s = model::NewInterfaceSlot(env, c, true);
  if (s == -1) return std::nullopt;
  NewInterface made;
  if (IsOutputCategory(c)) made.before = env.prj.OutputModules.at(size_t(s));
  else made.before = env.prj.Modules.at(size_t(s));
  std::string name;
  int16_t type = 0;
  model::StoreInterface(env, c, s, name, type, true);
  const model::ListCategory rowCat = IsOutputCategory(c) ? model::ListCategory::OutputInterfaces
                                                         : model::ListCategory::TouchPanels;
  made.slot = s;
  made.rowText = model::NumberedLabel(env, rowCat, s, kColumns).value_or("");
  made.rowData = int32_t(rowCat) * 256 + s;
  return made;
}

// Puts back the record that CreateInterface saved for the slot. For an input module, zones left
// without a link are freed afterwards.
void DropNewInterface(model::Env& env, const NewInterface& made) {
  model::Project& prj = env.prj;
  if (const auto* output = std::get_if<model::OutputModuleRecord>(&made.before)) {
    prj.OutputModules.at(size_t(made.slot)) = *output;
  } else {
    // The clear drops a touch-screen record the module may have been given.
    model::ClearInputInterface(prj, made.slot);
    prj.Modules.at(size_t(made.slot)) = std::get<model::ModuleRecord>(made.before);
    model::FreeUnlinkedZones(prj, nullptr);
  }
}

}  // namespace lists

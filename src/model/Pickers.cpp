/*
 * Fills platform list controls with the editor's choices. FillFunctionPicker gathers the existing
 * items of a function code, packs each into a FncRef with its room in Load and icon in Lvl, orders
 * them through SortPickerItems and adds them with item data fnc * 256 + item. The other fillers
 * add fixed sets of function codes or icon types, or interface rows with data category * 256 +
 * index.
 */
#include "model/Pickers.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "messages/MessageIds.h"
#include "model/DisplayTexts.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/Slots.h"
#include "model/TextCase.h"

namespace model {
namespace {

void AddEntry(platform::ListControl& list, const std::string& text, int32_t data, int flags) {
  list.AddItem(text);
  // With pickflag::Grid the data goes to the new row's row data, otherwise to the item data of the
  // newly added entry.
  if (flags & pickflag::Grid) list.SetRowData(list.Rows() - 1, data);
  else list.SetItemData(list.NewIndex(), data);
}

void AddWithData(platform::ListControl& list, const std::string& text, int32_t data) {
  list.AddItem(text);
  list.SetItemData(list.NewIndex(), data);
}

bool IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The modules that the buzzer, button-simulation and display-panel codes offer.
bool OfferedModuleType(int fnc, int type) {
  // The type ranges rely on the numeric order of the itype codes; codes other than buzzer and
  // button simulation, DisplayPanel among them, use the default set.
  switch (fnc) {
    case fnc::Buzzer:
      return (type >= itype::Panel2 && type <= itype::Panel8) ||
             IsOneOf(type, {itype::PanelItaly5, itype::PanelItaly5Vfd, itype::TvInterface, itype::QuinoLow});
    case fnc::ButtonSimulation:
      return (type >= itype::Panel2 && type <= itype::DigitalInputBuiltin) ||
             (type >= itype::PanelItaly5 && type <= itype::Input25To32) ||
             IsOneOf(type, {itype::Digital16Low, itype::Digital16High, itype::DigitalInputFeedback, itype::QuinoLow,
                            itype::QuinoHigh});
    default:
      return IsOneOf(type, {itype::Panel5Lcd, itype::PanelItaly5Vfd, itype::Palven, itype::Orvex, itype::TvInterface});
  }
}

std::vector<int> CandidateItems(const Env& env, int fnc) {
  const Project& prj = env.prj;
  const ModelLimits& lim = prj.Limits;
  std::vector<int> items;
  // Relays and dimmers count from 1 and need a non-blank output name; sensors and audio zones
  // count from 0, bounded by limit and table size; other codes probe 0..254 through ItemExists.
  switch (fnc) {
    case fnc::None: break;
    case fnc::Switch:
      for (int n = 1; n <= lim.MaxRelays; ++n)
        if (!RelayOutputName(prj, n).IsBlank()) items.push_back(n);
      break;
    case fnc::Dimming:
      for (int n = 1; n <= lim.MaxDimmers; ++n)
        if (!DimmerOutputName(prj, n).IsBlank()) items.push_back(n);
      break;
    case fnc::SensorFunctions:
      for (int i = 0; i < std::min<int>(lim.MaxSensors, int(prj.Sensors.size())); ++i)
        if (prj.Sensors[size_t(i)].Name != NotUsedName) items.push_back(i);
      break;
    case fnc::Audio:
      for (int i = 0; i < std::min<int>(lim.MaxAudioZones, int(prj.AudioZones.size())); ++i)
        if (prj.AudioZones[size_t(i)].Name != NotUsedName) items.push_back(i);
      break;
    case fnc::Buzzer:
    case fnc::ButtonSimulation:
    case fnc::DisplayPanel:
      // Address 0 is skipped; with MaxModuleAddr 50 and 40 module records, addresses 1..39 are
      // checked.
      for (int a = 1; a <= std::min<int>(lim.MaxModuleAddr, int(prj.Modules.size()) - 1); ++a) {
        const ModuleRecord& m = prj.Modules[size_t(a)];
        if (m.Name != NotUsedName && OfferedModuleType(fnc, m.Type)) items.push_back(a);
      }
      break;
    default:
      for (int i = 0; i <= 254; ++i)
        if (ItemExists(env, int16_t(fnc), int16_t(i))) items.push_back(i);
      break;
  }
  return items;
}

}  // namespace

void FillFunctionPicker(const Env& env, platform::ListControl& list, int fnc, int flags) {
  // The busy cursor lasts for the whole fill. Without Keep the list is cleared first.
  platform::BusyCursor busy(env.ui);
  if (!(flags & pickflag::Keep)) list.Clear();
  list.SetVisible(true);
  if (flags & pickflag::WithNone) {
    // Item 0 of the sensor and audio zones is a real item, so their "None" carries -1.
    const bool zeroIsItem = fnc == fnc::Sensor || fnc == fnc::AudioZone;
    AddEntry(list, GetMsg(env, msg::NoneChoice), zeroIsItem ? -1 : 0, flags);
  }
  // Display offers three fixed entries with items 3, 1 and 2 and skips the candidate search.
  if (fnc == fnc::Display) {
    AddEntry(list, GetMsg(env, msg::Menu), PickerItemData(fnc::Display, 3), flags);
    AddEntry(list, GetMsg(env, msg::DisplayUp), PickerItemData(fnc::Display, 1), flags);
    AddEntry(list, GetMsg(env, msg::DisplayDown), PickerItemData(fnc::Display, 2), flags);
    return;
  }
  PickList picks;
  for (int item : CandidateItems(env, fnc)) {
    FncRef e;
    e.Fnc = int16_t(fnc);
    e.Opt = int16_t(item);
    // Room and icon ride in Load and Lvl so that SortPickerItems can key on them.
    e.Load = FunctionRoomOf(env.prj, fnc, item);
    e.Lvl = FunctionAttrOf(env.prj, fnc, item);
    picks.push_back(e);
  }
  SortPickerItems(env, picks, flags);
  for (const FncRef& e : picks)
    AddEntry(list, FunctionNameText(env, e.Fnc, e.Opt, flags), PickerItemData(e.Fnc, e.Opt), flags);
}

void SortPickerItems(const Env& env, PickList& picks, int flags) {
  // ByRoom wins when both sort flags are set; with neither, or fewer than two entries, the order
  // stays.
  const bool byRoom = flags & pickflag::ByRoom;
  if (picks.size() < 2 || !(byRoom || (flags & pickflag::ByIcon))) return;
  struct Keyed {
    FncRef entry;
    std::string name;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(picks.size());
  for (const FncRef& e : picks)
    keyed.push_back({e, LowerCase(env.codePage, FunctionItemName(env, e.Fnc, e.Opt).value_or(""))});
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    const auto key = [&](const Keyed& k) {
      // Tuples compare key by key: by room, (room 1, icon 3, a) precedes (room 2, icon 1, b); by
      // icon the order flips.
      return byRoom ? std::tie(k.entry.Load, k.entry.Lvl, k.name) : std::tie(k.entry.Lvl, k.entry.Load, k.name);
    };
    return key(a) < key(b);
  });
  for (size_t i = 0; i < picks.size(); ++i) picks[i] = keyed[i].entry;
}

void FillFunctionTypeLists(const Env& env, platform::ListControl& shortPress, platform::ListControl& longPress,
                           int moduleType) {
  shortPress.Clear();
  longPress.Clear();
  // Screens lack codes 11 and 12 on short press; the long press also gets 16, 18 and 19, and the
  // two display panels get Display last in both lists.
  const bool screen = itype::IsScreen(int16_t(moduleType));
  const bool display = moduleType == itype::Panel5Lcd || moduleType == itype::PanelItaly5Vfd;
  std::vector<int> shortCodes{0, 1, 2, 5, 6, 7, 8, 9, 10};
  if (!screen) shortCodes.insert(shortCodes.end(), {11, 12});
  shortCodes.insert(shortCodes.end(), {66, 65, 14, 54, 4, 3, 53});
  std::vector<int> longCodes{0, 1, 2, 5, 6, 7, 8, 9, 10, 66, 65, 14, 54, 4, 3, 53, 16, 18, 19};
  if (display) {
    shortCodes.push_back(fnc::Display);
    longCodes.push_back(fnc::Display);
  }
  for (int code : shortCodes) AddWithData(shortPress, env.tt.FncName[size_t(code)], code);
  for (int code : longCodes) AddWithData(longPress, env.tt.FncName[size_t(code)], code);
}

void FillIconTypeList(const Env& env, int fnc, platform::ListControl& list) {
  list.Clear();
  std::vector<int> icons;
  // Flag offers Control where the other listed codes offer Motor; any other code leaves the list
  // empty.
  if (fnc == fnc::Flag) icons = {icon::NotVisible, icon::Control, icon::Light, icon::Device, icon::Mood};
  else if (IsOneOf(fnc, {fnc::Timed, fnc::Motor, fnc::LocalMood, fnc::TimedLocalMood, fnc::GeneralMood,
                         fnc::Transparent, fnc::MotionDetector}))
    icons = {icon::NotVisible, icon::Device, icon::Light, icon::Motor, icon::Mood};
  for (int i : icons) AddWithData(list, env.tt.IconTypeName[size_t(i)], i);
}

void AddInterfaceRows(const Env& env, platform::ListControl& grid, ListCategory category, int flags) {
  const int c = int(category);
  const auto addRow = [&](int index) {
    grid.AddItem(NumberedLabel(env, category, index, flags).value_or(""));
    grid.SetRowData(grid.Rows() - 1, c * 256 + index);
  };
  // The whole tables, whatever the model's limits.
  if (c >= 1 && c <= 5) {
    for (int i = 0; i < int(env.prj.OutputModules.size()); ++i) {
      if (env.prj.OutputModules[size_t(i)].Name == NotUsedName) continue;
      const InterfaceCategory kind = GetListCategory(env, i, 1);
      // "Relay modules" and "MOTOR interfaces" both list relay and motor modules.
      const bool listed = c == 1 || (c == 3 && kind == cat::DimmerModules) ||
                          ((c == 2 || c == 4) && (kind == cat::RelayModules || kind == cat::MotorInterfaces)) ||
                          (c == 5 && kind >= cat::RelayModules && kind <= cat::MotorInterfaces);
      if (listed) addRow(i);
    }
  } else if (c >= 6 && c <= 11) {
    for (int i = 0; i < int(env.prj.Modules.size()); ++i) {
      // Category 6 takes every used input module; 7..11 take those whose category from
      // GetListCategory equals c.
      if (env.prj.Modules[size_t(i)].Name == NotUsedName) continue;
      if (c == 6 || int(GetListCategory(env, i, 2)) == c) addRow(i);  // 7..11 alike in both
    }
  }
}

}  // namespace model

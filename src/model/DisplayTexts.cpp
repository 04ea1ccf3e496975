/*
 * Builds the texts the lists and print-outs show for functions and interfaces: names, rooms,
 * icons, number fields and numbered labels. A function kind and index are resolved through
 * AttributesOf to the record that holds its room and icon: a relay, dimmer or motor channel, a
 * motor's power or direction channel, a mood, or a flag. FunctionNameText joins the code, the
 * number field, the icon and room columns and the item name, and stops early where one of these
 * cannot be found. Table lookups go through At, so an index outside a table gives nullopt or a
 * missing record rather than a read past the end.
 */
#include "model/DisplayTexts.h"

#include <cstdio>

#include "messages/MessageIds.h"
#include "model/CleanUp.h"
#include "model/Items.h"
#include "model/Messages.h"

namespace model {
namespace {

// Bounds-checked pointer into any indexable table: nullptr for a negative index or one at or past
// the end.
template <class Table>
const auto* At(const Table& table, int index) {
  return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

// A negative slot means no module holds output n. The channel is (n - 1) % perModule: relay output
// 11 with 8 per module is channel 2, and motor output 6 with 4 per module is channel 1.
const OutputChannel* ChannelOf(const Project& prj, int slot, int n, int perModule) {
  return slot < 0 ? nullptr : &prj.OutputModules[size_t(slot)].Channel[size_t((n - 1) % perModule)];
}

const OutputChannel* RelayChannel(const Project& prj, int n) { return ChannelOf(prj, FindRelayModule(prj, n), n, 8); }
const OutputChannel* DimmerChannel(const Project& prj, int n) { return ChannelOf(prj, FindDimmerModule(prj, n), n, 8); }
const OutputChannel* MotorChannel(const Project& prj, int n) { return ChannelOf(prj, FindMotorModule(prj, n), n, 4); }

// All four dimming kinds name a dimmer output by its number.
bool IsDimmerKind(int fnc) {
  return fnc == fnc::Dimming || fnc == fnc::ContinuousDimming || fnc == fnc::DimUp || fnc == fnc::DimDown;
}

// Where a function keeps its room and icon.
struct Attributes {
  // A default-built Attributes ({}) is the result for kinds that have no room at all.
  bool hasRoom = false;  // false: the kind has no room at all
  bool found = false;
  int room = 0;
  int icon = 0;
};

// A kind that has rooms but whose record is missing still reports hasRoom, with room and icon 0,
// so it shows as unplaced rather than without a room.
template <class Rec>
Attributes OfRecord(const Rec* rec) {
  return rec ? Attributes{true, true, rec->Room, rec->Icon} : Attributes{true, false, 0, 0};
}

Attributes OfChannel(const OutputChannel* ch) { return OfRecord(ch); }

// Switch reads the relay channel, the dimming kinds the dimmer channel and MotorOutput the motor
// channel. Motors and moods read their own records. Any other kind has no room.
Attributes AttributesOf(const Project& prj, int fnc, int index) {
  if (fnc == fnc::Switch) return OfChannel(RelayChannel(prj, index));
  if (IsDimmerKind(fnc)) return OfChannel(DimmerChannel(prj, index));
  switch (fnc) {
    case fnc::MotorOutput: return OfChannel(MotorChannel(prj, index));
    case fnc::Motor:
    case fnc::MotorUpDown: {
      const MotorRecord* m = At(prj.Motors, index);
      if (!m) return OfChannel(nullptr);
      // A motor on two relays shows its power relay; one on a motor interface its motor output.
      if (m->PowerFnc.Fnc != fnc::MotorOutput) return OfChannel(RelayChannel(prj, m->PowerFnc.Load));
      // On a motor interface the direction function's Load is the motor output number whose
      // channel carries the room and icon.
      return OfChannel(MotorChannel(prj, m->DirectionFnc.Load));
    }
    case fnc::LocalMood: return OfRecord(At(prj.LocalMoods, index));
    case fnc::TimedLocalMood: return OfRecord(At(prj.TimedLocalMoods, index));
    case fnc::GeneralMood: return OfRecord(At(prj.GeneralMoods, index));
    case fnc::Flag:
      // Flags are placed in rooms only for the touch screens.
      if (HasScreenInterface(prj)) return OfRecord(At(prj.Flags, index));
      return {};
    default: return {};
  }
}

// "#00" and "#0" of the display formats.
std::string Digits(int n, int minDigits) {
  // A negative n gets one more digit of width so the minus sign takes no digit: Digits(-5, 2) is
  // "-05" and Digits(7, 2) is "07".
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*d", n < 0 ? minDigits + 1 : minDigits, n);
  return buf;
}

// Pads on the left only; a string already as wide as width, or wider, is returned unchanged.
std::string RightJustified(std::string s, size_t width) {
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Exactly `width` characters: cut, or padded with blanks on the right.
std::string Fixed(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// Input kinds 110..117 show the module index and the key: kind 112 with index 3 gives " 3/3".
// Other kinds give a two-digit number, right-justified to three and padded to four: index 5 gives
// " 05 ", or " 06 " for a kind numbered from 1.
std::string NumberField(int fnc, int index) {
  if (fnc >= fnc::Inputs && fnc <= fnc::Inputs + 7)
    return Fixed(RightJustified(Digits(index, 1), 2) + "/" + std::to_string(fnc - 109), 4);
  // Sensors, sensor levels and audio zones are numbered from 1.
  const bool fromOne = fnc == fnc::Sensor || fnc == fnc::SensorLevels || fnc == fnc::AudioZone ||
                       fnc == fnc::SensorFunctions || fnc == fnc::Audio;
  return Fixed(RightJustified(Digits(fromOne ? index + 1 : index, 2), 3), 4);
}

// An all-blank string becomes empty, because npos + 1 wraps to 0.
std::string RightTrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Cuts blanks from both ends; an all-blank or empty view gives an empty string.
std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string NameOf(const Text<50>& name) { return std::string(name.RightTrimmed()); }

template <class Table>
std::optional<std::string> NameIn(const Table& table, int index) {
  const auto* rec = At(table, index);
  if (!rec) return std::nullopt;
  return NameOf(rec->Name);
}

template <class Table>
std::optional<std::string> TextIn(const Table& table, int index) {
  const auto* text = At(table, index);
  if (!text) return std::nullopt;
  return std::string(text->RightTrimmed());
}

// Looks up an entry of a string table, right-trimmed; nullopt when the index is outside the table.
std::optional<std::string> EntryIn(const auto& table, int index) {
  const auto* s = At(table, index);
  if (!s) return std::nullopt;
  return RightTrim(*s);
}

// The marker for room 0 or icon 0, encoded in the project's code page.
std::string Unplaced(const Env& env) { return platform::EncodeFromUtf8(env.codePage, "» "); }

}  // namespace

// NotUsedName when no relay module holds output n.
Text<50> RelayOutputName(const Project& prj, int n) {
  const OutputChannel* ch = RelayChannel(prj, n);
  return ch ? ch->Name : NotUsedName;
}

Text<50> DimmerOutputName(const Project& prj, int n) {
  const OutputChannel* ch = DimmerChannel(prj, n);
  return ch ? ch->Name : NotUsedName;
}

Text<50> MotorOutputName(const Project& prj, int n) {
  const OutputChannel* ch = MotorChannel(prj, n);
  return ch ? ch->Name : NotUsedName;
}

// -1 for kinds without rooms, so the room and icon columns stay empty for them.
int16_t FunctionRoomOf(const Project& prj, int fnc, int index) {
  const Attributes a = AttributesOf(prj, fnc, index);
  return int16_t(a.hasRoom ? a.room : -1);
}

// For Motor and MotorUpDown, or when the caller asks, the power and direction icons read as the
// plain motor icon.
int16_t FunctionAttrOf(const Project& prj, int fnc, int index, bool motorIconsAsMotor) {
  int icon = AttributesOf(prj, fnc, index).icon;
  const bool motor = fnc == fnc::Motor || fnc == fnc::MotorUpDown;
  if ((motor || motorIconsAsMotor) && (icon == icon::MotorPower || icon == icon::MotorDirection)) icon = icon::Motor;
  return int16_t(icon);
}

// Category 0 labels bus names and 1 output modules, both without a prefix and with FncCode[0] as
// code. Categories 2..5 label output modules with "O " and their type code, and 6..11 label input
// modules with "I ". With Code and Details, category 2 and index 4 give "O 04  " and then the
// code. Other categories get only the separator. nullopt when the index or the type is outside its
// table.
std::optional<std::string> NumberedLabel(const Env& env, ListCategory category, int index, int flags) {
  const Project& prj = env.prj;
  const int c = int(category);
  std::string prefix, code;
  const Text<50>* name = nullptr;
  if (c == 0 || c == 1) {
    if (c == 0) {
      const BusNameRecord* b = At(prj.BusNames, index);
      if (!b) return std::nullopt;
      name = &b->Name;
    } else {
      const OutputModuleRecord* m = At(prj.OutputModules, index);
      if (!m) return std::nullopt;
      name = &m->Name;
    }
    code = env.tt.FncCode[0];
  } else if (c >= 2 && c <= 5) {
    const OutputModuleRecord* m = At(prj.OutputModules, index);
    if (!m) return std::nullopt;
    const std::string* type = At(env.tt.IfcCode, m->Type);
    if (!type) return std::nullopt;
    prefix = "O ", code = *type, name = &m->Name;
  } else if (c >= 6 && c <= 11) {
    const ModuleRecord* m = At(prj.Modules, index);
    if (!m) return std::nullopt;
    const std::string* type = At(env.tt.IfcCode, m->Type);
    if (!type) return std::nullopt;
    prefix = "I ", code = *type, name = &m->Name;
  }
  std::string label;
  if (flags & nameflag::Code) label += prefix + Fixed(Digits(index, 2), 3);
  if ((flags & nameflag::Code) && (flags & nameflag::Details)) label += ' ';
  if (flags & nameflag::Details) label += code;
  label += (flags & nameflag::Tabs) ? '\t' : ' ';
  if (name) label += name->Str();
  return label;
}

// When the function code is outside the code table, the text is empty. When the icon, room or name
// part cannot be found, the text built so far is returned without it.
std::string FunctionNameText(const Env& env, int fnc, int index, int flags) {
  if (fnc == fnc::None) return GetMsg(env, msg::NoneChoice);
  const bool tabs = flags & nameflag::Tabs;
  std::string text;
  if (flags & nameflag::Code) {
    const std::string* code = At(env.tt.FncCode, fnc);
    if (!code) return text;
    text = *code;
    if (flags & nameflag::Details) text += " " + NumberField(fnc, index);
    text += tabs ? '\t' : ' ';
  } else if (flags & nameflag::Details) {
    text = NumberField(fnc, index) + (tabs ? '\t' : ' ');
  }
  if (flags & nameflag::Details) {
    const bool iconFirst = flags & nameflag::IconFirst;
    // Column 0 is the icon when IconFirst is set, otherwise the room.
    for (int column = 0; column < 2; ++column) {
      const auto part = (column == 0) == iconFirst ? FunctionIconText(env, fnc, index, flags)
                                                   : FunctionRoomText(env, fnc, index, flags);
      if (!part) return text;
      text += *part;
    }
  }
  const auto name = FunctionItemName(env, fnc, index);
  if (!name) return text;
  return RightTrim(text + *name);
}

// Returns an empty string for roomless kinds and the unplaced marker for room 0. " - " follows
// only a placed room when flags are set without Tabs. nullopt when the room index is outside the
// room table.
std::optional<std::string> FunctionRoomText(const Env& env, int fnc, int index, int flags) {
  const int room = FunctionRoomOf(env.prj, fnc, index);
  if (room < 0) return std::string();
  std::string text;
  if (room == 0) {
    text = Unplaced(env);
  } else {
    const RoomRecord* r = At(env.prj.Rooms, room);
    if (!r) return std::nullopt;
    text = std::string(r->Name.Trimmed());
  }
  if (flags & nameflag::Tabs) text += '\t';
  else if (flags != 0 && room != 0) text += " - ";
  return text;
}

// Returns an empty string for roomless kinds and the unplaced marker for icon 0. " - " follows
// only a real icon name when flags are set without Tabs.
std::optional<std::string> FunctionIconText(const Env& env, int fnc, int index, int flags) {
  if (FunctionRoomOf(env.prj, fnc, index) < 0) return std::string();
  const int icon = FunctionAttrOf(env.prj, fnc, index);
  std::string text;
  if (icon == 0) {
    text = Unplaced(env);
  } else {
    const std::string* name = At(env.tt.IconTypeName, icon);
    if (!name) return std::nullopt;
    text = Trim(*name);
  }
  if (flags & nameflag::Tabs) text += '\t';
  else if (flags != 0 && icon != 0) text = RightTrim(text) + " - ";
  return text;
}

// An input key shows its comment, or the input number (index - 1) * 8 + key + 1: index 2 and key 3
// give input 12.
std::optional<std::string> FunctionItemName(const Env& env, int fnc, int index) {
  const Project& prj = env.prj;
  if (fnc >= fnc::Inputs && fnc <= fnc::Inputs + 7) {
    const ModuleRecord* m = At(prj.Modules, index);
    if (!m) return std::nullopt;
    const int key = fnc - fnc::Inputs;
    const Text<50>& comment = m->Key[size_t(key)].Comment;
    if (!comment.IsBlank()) return NameOf(comment);
    return RightTrim(GetMsg(env, msg::DigitalInputNumber) + " " + std::to_string((index - 1) * 8 + key + 1));
  }
  if (IsDimmerKind(fnc)) return NameOf(DimmerOutputName(prj, index));
  switch (fnc) {
    case fnc::None: return RightTrim(GetMsg(env, msg::NoneChoice));
    case fnc::Switch: return NameOf(RelayOutputName(prj, index));
    case fnc::Process: return NameIn(prj.Processes, index);
    case fnc::IfThenElse: return NameIn(prj.IfThenElses, index);
    case fnc::Timed:
    case fnc::MotionDetector: return NameIn(prj.TimedFncs, index);
    case fnc::Motor:
    case fnc::MotorUpDown: return NameIn(prj.Motors, index);
    case fnc::Fan: return NameIn(prj.Fans, index);
    case fnc::LocalMood: return NameIn(prj.LocalMoods, index);
    case fnc::TimedLocalMood: return NameIn(prj.TimedLocalMoods, index);
    case fnc::GeneralMood: return NameIn(prj.GeneralMoods, index);
    case fnc::Transparent: return NameIn(prj.Transparents, index);
    case fnc::ClockFunction: return EntryIn(env.tt.RegimeName, index);
    case fnc::Flag: return NameIn(prj.Flags, index);
    case fnc::Sensor:
    case fnc::SensorLevels:
    case fnc::SensorFunctions: return NameIn(prj.Sensors, index);
    case fnc::AudioZone:
    case fnc::Audio: return NameIn(prj.AudioZones, index);
    case fnc::Buzzer:
    case fnc::ButtonSimulation:
    case fnc::DisplayPanel:
    case fnc::InputModule: return NameIn(prj.Modules, index);
    case fnc::Service: return EntryIn(env.tt.NoActionName, index);
    case fnc::Message: return NameIn(prj.DisplayMessages, index);
    case fnc::Condition: {
      const ConditionRecord* c = At(prj.Conditions, index);
      if (!c) return std::nullopt;
      return std::string(c->Name.Trimmed());
    }
    case fnc::Room: {
      const RoomRecord* r = At(prj.Rooms, index);
      if (!r) return std::nullopt;
      return std::string(r->Name.Trimmed());
    }
    case fnc::MotorOutput: return NameOf(MotorOutputName(prj, index));
    case fnc::Volume: return std::string("VOLUME");
    case fnc::TvPreset: return TextIn(prj.TvPresets.Name, index);
    case fnc::RadioPreset: return TextIn(prj.RadioPresets.Name, index);
    case fnc::DoorEntry: return TextIn(prj.DoorPresets.Name, index);
    case fnc::BusInterface: return NameIn(prj.BusNames, index);
    // An unknown kind still shows its code and index, so the entry is never blank.
    default: return "Function: " + std::to_string(fnc) + " " + std::to_string(index);
  }
}

// Which of the eight keys the input module type uses: the screen interfaces and RC5 use key 0
// only, and types not listed use all eight. Keys outside 0..7 are never in use.
bool KeysInUseByType(int key, int type) {
  if (key < 0 || key > 7) return false;
  switch (type) {
    case itype::AnalogInputBuiltin: return key <= 3;
    case itype::AudioAccess: return key <= 5;
    case itype::Rc5: return key == 0;
    case itype::AnalogInput1And2: return key <= 1;
    case itype::Palven:
    case itype::Orvex:
    case itype::TvInterface: return key == 0;
    default: return true;
  }
}

// The message text for an AND or an OR link.
std::string LogicWord(const Env& env, bool andLink) { return GetMsg(env, andLink ? msg::And : msg::Or); }

}  // namespace model

#include "editors/SelectorLists.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ValueText.h"
#include "platform/Codepage.h"

namespace editors {
namespace {

using model::Env;
using platform::ListControl;
namespace fnc = model::fnc;

void Add(ListControl& list, const std::string& text, int32_t data) {
  list.AddItem(text);
  list.SetItemData(list.NewIndex(), data);
}

std::string FncNameOf(const Env& env, int code) {
  return code >= 0 && size_t(code) < env.tt.FncName.size() ? env.tt.FncName[size_t(code)] : std::string();
}

std::vector<int> OfferedKinds(const RowState& r) {
  using namespace model::fnc;
  switch (r.Kind) {
    case Process:
      if (r.Sub == 0)
        return {Switch,      Dimming, Timed,           Motor, MotorUpDown, Fan,           LocalMood, TimedLocalMood,
                GeneralMood, Audio,   SensorFunctions, Flag,  Condition,   ClockFunction, Process};
      if (r.Sub == 1)
        return {Switch,      Dimming, Timed,           MotorUpDown, Fan,           LocalMood, TimedLocalMood,
                GeneralMood, Audio,   SensorFunctions, Flag,        ClockFunction, Process};
      return {};
    case IfThenElse:
      if (r.Sub == 2) return {Condition, Flag, Switch, Dimming, LocalMood, TimedLocalMood, GeneralMood};
      return {None,           Switch,      Dimming, Timed, Motor,           MotorUpDown, Fan,    LocalMood,
              TimedLocalMood, GeneralMood, Flag,    Audio, SensorFunctions, IfThenElse,  Process};
    case Timed:
    case Transparent:
    case MotionDetector: return {Switch, Dimming, LocalMood, Fan, Flag, IfThenElse, Process};
    case Motor: return r.Sub == 0 || r.Sub == 1 ? std::vector<int>{Switch, MotorOutput} : std::vector<int>{};
    case Fan:
      if (r.Sub == 0) return {Switch, Dimming, LocalMood, Flag};
      if (r.Sub == 1) return {Switch};
      return {};
    case LocalMood:
    case TimedLocalMood:
      return {None,      Switch,         Dimming,     Timed,   Motor,  MotorUpDown, Fan,
              LocalMood, TimedLocalMood, GeneralMood, Message, Buzzer, Audio,       SensorFunctions,
              Flag,      ClockFunction,  IfThenElse,  Process, Service};
    case GeneralMood:
      return {None,  Timed,           MotorUpDown, LocalMood,     TimedLocalMood, Message, Buzzer,
              Audio, SensorFunctions, Flag,        ClockFunction, IfThenElse,     Process, Service};
    case Sensor: return {None, Switch, Dimming, LocalMood, Flag};
    case Service: return {None, Switch, LocalMood, TimedLocalMood, GeneralMood, Process};
    case Condition:
      return {None,      Switch,        Dimming,         Timed,        Motor,  MotorUpDown,
              Fan,       LocalMood,     TimedLocalMood,  GeneralMood,  Audio,  Flag,
              Condition, ClockFunction, SensorFunctions, SensorLevels, Process};
    case ClockLine: return {std::begin(model::kClockLineFunctions), std::end(model::kClockLineFunctions)};
    case TvPreset: return {None, Timed, LocalMood, TimedLocalMood};
    default: return {};
  }
}

// Sensor type and regulation bytes of the sensor a row points to; type 0 outside the table.
struct SensorView {
  int type = 0, heating = 0, cooling = 0;
};
SensorView SensorOf(const Env& env, int load) {
  if (load < 0 || size_t(load) >= env.prj.Sensors.size()) return {};
  const auto& s = env.prj.Sensors[size_t(load)].SensorSettings;
  return {s[0] & 7, s[4], s[5]};
}

bool IsTemperature(const Env& env, int type) {
  return type == model::sensortype::Temperature ||
         (type == model::sensortype::Airzone && env.program == model::Program::Configuration);
}

// The row classes of the level list.
bool FixedRow(const RowState& r) {
  return (r.Kind == fnc::IfThenElse && r.Sub == 2) || r.Kind == fnc::Motor || (r.Kind == fnc::Fan && r.Sub == 1) ||
         r.Kind == fnc::Transparent;
}
bool KeyRow(const RowState& r) { return r.Kind == fnc::InputModule; }
// A row of a local mood that repeats: it alternates, and a repeating mood in it alternates with it.
bool InRepeatingMood(const RowState& r) { return r.Kind == fnc::LocalMood && r.TargetOpt != 0; }
bool AlternatingRow(const RowState& r) {
  return (r.Kind == fnc::Process && r.Sub == 1) || (r.Kind == fnc::IfThenElse && (r.Sub == 0 || r.Sub == 1)) ||
         (r.Kind == fnc::Timed && r.Sub == 0) || (r.Kind == fnc::Fan && r.Sub == 0) || InRepeatingMood(r) ||
         r.Kind == fnc::TimedLocalMood;
}
bool TestRow(const RowState& r) { return (r.Kind == fnc::Process && r.Sub == 0) || r.Kind == fnc::Condition; }

void SensorLevels(const Env& env, const RowState& r, ListControl& list) {
  const int t = SensorOf(env, r.Load).type;
  const char sep = model::DecimalSeparator(env);
  if (IsTemperature(env, t)) {
    const std::string unit = " " + platform::EncodeFromUtf8(env.codePage, "°C");
    for (int i = 0; i <= 240; ++i) Add(list, model::FormatNumber((i - 200) / 2.0 + 60, 1, sep) + unit, i);
  } else if (t == 2) {
    for (int i = 0; i <= 100; ++i) Add(list, std::to_string(i) + " %", i);
  } else if (t >= 3 && t <= 5) {
    for (int i = 0; i <= 200; ++i) {
      const float lux = std::pow(10.0f, float(i) / 40.0f) - 1.0f;
      const int decimals = lux < 1 ? 2 : lux < 20 ? 1 : 0;
      Add(list, model::FormatNumber(lux, decimals, sep) + " Lux", i);
    }
  }
}

}  // namespace

void FillFncList(const Env& env, const RowState& row, ListControl& fncList) {
  fncList.Clear();
  // Most owners call outputs by their module kind; the sensor row and the service list by function.
  const bool byFunction = row.Kind == fnc::Sensor || row.Kind == fnc::Service;
  for (int code : OfferedKinds(row)) {
    std::string text = FncNameOf(env, code);
    if (!byFunction && code == fnc::Switch) text = model::GetMsg(env, msg::Relays);
    if (!byFunction && code == fnc::Dimming) text = model::GetMsg(env, msg::Dimmers);
    if (code == fnc::MotorOutput) text = model::GetMsg(env, msg::MotorOutput);
    Add(fncList, text, code);
  }
}

void FillFadeLists(const Env& env, ListControl& fadeIn, ListControl& fadeOut) {
  // Each fade code's time, its number and unit: seconds, minutes, hours.
  struct Fade {
    const char* number;
    msg::Id unit;
  };
  static constexpr Fade kFades[] = {
      {"0,5", msg::FadeSeconds}, {"1", msg::FadeSeconds},  {"2", msg::FadeSeconds},  {"3", msg::FadeSeconds},
      {"4", msg::FadeSeconds},   {"7", msg::FadeSeconds},  {"10", msg::FadeSeconds}, {"15", msg::FadeSeconds},
      {"30", msg::FadeSeconds},  {"1", msg::FadeMinutes},  {"2", msg::FadeMinutes},  {"5", msg::FadeMinutes},
      {"10", msg::FadeMinutes},  {"15", msg::FadeMinutes}, {"30", msg::FadeMinutes}, {"1", msg::FadeHours}};
  const auto text = [&](const Fade& f) { return f.number + std::string(" ") + model::GetMsg(env, f.unit); };
  fadeIn.Clear();
  for (int code = 0; code < 16; ++code) Add(fadeIn, text(kFades[code]), code);
  fadeOut.Clear();
  for (int code = 0; code < 16; ++code)
    Add(fadeOut, text(code == 15 ? Fade{"60", msg::FadeMinutes} : kFades[code]), code);
}

namespace {

// To whom an option is offered.
enum class Offer {
  Always,
  Key,                    // the key of an input module
  NotProcessOrCondition,  // any owner but a process function or a condition
  SecondProcessRow,       // the executed row of a process function
  NotSecondProcessRow,
  SpeedRegulated,  // no key; the sensor regulates a fan speed
  BothRegulated,   // the sensor regulates heating and cooling
};

// An option: its code, to whom it is offered, and the message it shows where its function-name
// text does not serve.
struct Option {
  int16_t code;
  Offer offer = Offer::Always;
  std::optional<msg::Id> text = std::nullopt;
};
using Options = std::initializer_list<Option>;

constexpr Offer kNotProcess = Offer::NotProcessOrCondition;
namespace ao = model::audioopt;
namespace so = model::sensoropt;

// clang-format off
const Options kAudioOptions = {
    {ao::Fm}, {ao::Cd}, {ao::Tape}, {ao::Video}, {ao::Aux}, {ao::Source6}, {ao::Source7}, {ao::Source8},
    {ao::FmExtra}, {ao::CdExtra}, {ao::TapeExtra}, {ao::VideoExtra}, {ao::AuxExtra},
    {ao::Source6Extra}, {ao::Source7Extra}, {ao::Source8Extra},
    {ao::Off},
    {ao::PowerOnOff, Offer::Key},
    {ao::VolumeUp, kNotProcess}, {ao::VolumeDown, kNotProcess},
    {ao::Mute}, {ao::OffExtra},
    {ao::Preset0}, {ao::Preset1}, {ao::Preset2}, {ao::Preset3}, {ao::Preset4},
    {ao::Preset5}, {ao::Preset6}, {ao::Preset7}, {ao::Preset8}, {ao::Preset9},
};

const Options kTemperatureOptions = {
    {so::ToggleDayNight, Offer::SecondProcessRow}, {so::ToggleDayStandby, Offer::SecondProcessRow},
    {so::ToggleStandbyNight, Offer::SecondProcessRow},
    {so::Day, Offer::NotSecondProcessRow}, {so::Night, Offer::NotSecondProcessRow},
    {so::Standby, Offer::NotSecondProcessRow}, {so::Frost, Offer::NotSecondProcessRow},
    {so::Up, kNotProcess}, {so::Down, kNotProcess},
    {so::ToggleDayNight, kNotProcess}, {so::ToggleDayStandby, kNotProcess}, {so::ToggleStandbyNight, kNotProcess},
    {so::WindowOpen, Offer::Key},
    {so::SpeedAuto, Offer::SpeedRegulated}, {so::SpeedSlow, Offer::SpeedRegulated},
    {so::SpeedMedium, Offer::SpeedRegulated}, {so::SpeedHigh, Offer::SpeedRegulated},
    {so::CoolHeatAuto, Offer::BothRegulated}, {so::HeatingOnly, Offer::BothRegulated},
    {so::CoolingOnly, Offer::BothRegulated},
};

// A sensor of another kind regulates nothing: its presets switch the sensor itself.
const Options kSensorOptions = {
    {so::Day}, {so::Night}, {so::Standby, Offer::Always, msg::OptionSwitchOff},
    {so::Up, kNotProcess, msg::SensorUp}, {so::Down, kNotProcess, msg::SensorDown},
    {so::ToggleDayNight, kNotProcess}, {so::ToggleDayStandby, kNotProcess, msg::ToggleDayOff},
};
// clang-format on

bool ProcessOrCondition(const RowState& r) { return r.Kind == fnc::Process || r.Kind == fnc::Condition; }

// The clock program knows no regulation by the AIRZONE interface.
bool SpeedRegulated(const Env& env, const SensorView& s) {
  namespace rm = model::regmode;
  const auto speed = [&](int v) {
    return v == rm::FourStepsAnd || v == rm::FourStepsOr || (v == rm::Airzone && env.program != model::Program::Clock);
  };
  return speed(s.heating) || speed(s.cooling);
}

bool Offered(const Env& env, const RowState& r, Offer offer) {
  const bool secondProcessRow = r.Kind == fnc::Process && r.Sub == 1;
  const SensorView s = SensorOf(env, r.Load);
  switch (offer) {
    case Offer::Always: return true;
    case Offer::Key: return KeyRow(r);
    case Offer::NotProcessOrCondition: return !ProcessOrCondition(r);
    case Offer::SecondProcessRow: return secondProcessRow;
    case Offer::NotSecondProcessRow: return !secondProcessRow;
    case Offer::SpeedRegulated: return !KeyRow(r) && SpeedRegulated(env, s);
    case Offer::BothRegulated: return s.heating != 0 && s.cooling != 0;
  }
  return false;
}

void AddOptions(const Env& env, const RowState& r, const Options& options, ListControl& list) {
  for (const Option& o : options)
    if (Offered(env, r, o.offer)) Add(list, o.text ? model::GetMsg(env, *o.text) : FncNameOf(env, o.code), o.code);
}

// The presets of the row's sensor; none for a temperature sensor that regulates nothing.
const Options* SensorOptionsOf(const Env& env, const RowState& r) {
  if (r.Load == -1) return nullptr;
  const SensorView s = SensorOf(env, r.Load);
  if (!IsTemperature(env, s.type)) return &kSensorOptions;
  return s.heating == 0 && s.cooling == 0 ? nullptr : &kTemperatureOptions;
}

}  // namespace

void FillOptList(const Env& env, const RowState& row, ListControl& optList, ListControl& fadeIn, ListControl& fadeOut) {
  optList.Clear();
  if (row.Fnc == fnc::Dimming) FillFadeLists(env, fadeIn, fadeOut);
  if (row.Fnc == fnc::Audio) AddOptions(env, row, kAudioOptions, optList);
  if (row.Fnc != fnc::SensorFunctions) return;
  if (const Options* options = SensorOptionsOf(env, row)) AddOptions(env, row, *options, optList);
}

namespace {

// The text of a level entry: a message, with "/ -" behind it on a row that leaves the state as it
// is. Two stand-ins: "???" where the unit shows no state, and no entry at all.
struct Text {
  constexpr Text(msg::Id m, bool slashed = false) : message(m), slash(slashed) {}
  msg::Id message;
  bool slash;
};
constexpr msg::Id kUnknown = msg::Id(0), kNoEntry = msg::Id(-1);

constexpr Text kOn = msg::OptionOn, kOff = msg::OptionOff, kOnOff = msg::OptionOnOff, kOffOff = msg::OffOff,
               kOnSlash = {msg::OptionOn, true}, kUp = msg::OptionUp, kDown = msg::OptionDown, kUpDown = msg::UpDown,
               kDownDown = msg::DownDown, kOnNext = msg::OnNext;

// A row's entries: the first (level 255) and, where the row may switch off too, "off" (level 0).
struct Entries {
  Text first;
  std::optional<Text> off = std::nullopt;
};

// The level list of an on/off function by the class of the row. A key has one entry, level 3:
// it only describes what a press does.
struct OnOffLists {
  Text key;
  Entries alternating, inRepeatingMood, test, other;
};

// clang-format off
//                                   key       alternating           in a repeating mood   test          other
constexpr OnOffLists kSwitching   = {kOnOff,   {kOnOff, kOffOff},    {kOnOff, kOffOff},    {kOn, kOff},  {kOn, kOff}};
constexpr OnOffLists kRepeating   = {kOnOff,   {kOnOff, kOff},       {kOnOff, kOffOff},    {kOn, kOff},  {kOn, kOff}};
constexpr OnOffLists kSwitchingOn = {kOn,      {kOnSlash},           {kOnSlash},           {kOn, kOff},  {kOn}};
constexpr OnOffLists kOnCommand   = {kOn,      {kOnSlash},           {kOnSlash},           {kOn},        {kOn}};
constexpr OnOffLists kMotorUpDown = {kUpDown,  {kUpDown, kDownDown}, {kUpDown, kDownDown}, {kUp, kDown}, {kUp, kDown}};
constexpr OnOffLists kNoLevels    = {kNoEntry, {kNoEntry},           {kNoEntry},           {kNoEntry},   {kNoEntry}};
constexpr OnOffLists kUnknownOnly = {kUnknown, {kUnknown},           {kUnknown},           {kUnknown},   {kUnknown}};

// Where the text of the first entry is one message for a key and every alternating row, and the
// row that tests may switch off too.
constexpr OnOffLists Toggling(Text both, Text one, bool testOff) {
  return {both, {both}, {both}, testOff ? Entries{one, kOff} : Entries{one}, {one}};
}

// A clock function by its regime: automatic, workday, weekend day, presence simulation, none, a
// custom clock table (it alternates as a repeating mood does), and any other.
constexpr OnOffLists kClockRegimes[] = {
    kSwitchingOn,
    Toggling(msg::WorkdayAuto, kOn, true),
    Toggling(msg::WeekendAuto, kOn, true),
    Toggling(msg::PresenceAuto, kOn, true),
    Toggling(msg::NoneAuto, kOn, true),
    kRepeating,
    Toggling(kOnOff, kOn, true),
};

// A service by its item: the reset, the service that switches, and any other.
constexpr OnOffLists kServices[] = {
    Toggling(msg::ResetReset, msg::Reset, true),
    kSwitching,
    Toggling(kOnOff, kOn, true),
};

struct ByOption {
  std::initializer_list<int> options;
  OnOffLists lists;
};

// An audio command by its option: a source, power, a command that only switches on, off, extra off.
const ByOption kAudioLevels[] = {
    //   key       alternating  in a repeating mood  test          other
    {{ao::Fm, ao::Cd, ao::Tape, ao::Video, ao::Aux, ao::Source6, ao::Source7, ao::Source8},
        {kOnNext, {kOnOff},    {kOnOff},            {kOn, kOff},  {kOn}}},
    {{ao::PowerOnOff},
        {kOnOff,  {kOnOff},    {kOnOff},            {kOn},        {kOn}}},
    {{ao::VolumeUp, ao::VolumeDown, ao::AuxExtra, ao::VideoExtra, ao::FmExtra, ao::CdExtra, ao::TapeExtra,
      ao::Source6Extra, ao::Source7Extra, ao::Source8Extra, ao::Mute, ao::Preset0, ao::Preset1, ao::Preset2,
      ao::Preset3, ao::Preset4, ao::Preset5, ao::Preset6, ao::Preset7, ao::Preset8, ao::Preset9},
        kOnCommand},
    {{ao::Off},
        {kOff,    {kOffOff},   {kOffOff},           {kOff, kOff}, {kOff}}},
    {{ao::OffExtra},
        {kOff,    {kOffOff},   {kOffOff},           {kOff},       {kOff}}},
};

// Where a key and an alternating row show the two states a preset moves between.
const ByOption kSensorFunctionLevels[] = {
    {{so::Up, so::Down},                            Toggling(kOn, kOn, false)},
    {{so::Frost, so::Night, so::Day, so::Standby},  Toggling(kOn, kOn, true)},
    {{so::ToggleDayStandby},                        Toggling(msg::DayStandby, msg::OptionDay, false)},
    {{so::ToggleStandbyNight},                      Toggling(msg::StandbyNight, msg::OptionStandby, false)},
    {{so::ToggleDayNight},                          Toggling(msg::OptionDayNight, msg::OptionDay, false)},
    {{so::HeatingOnly},                             Toggling(msg::HeatAuto, kOn, true)},
    {{so::CoolingOnly},                             Toggling(msg::CoolAuto, kOn, true)},
    {{so::SpeedAuto, so::CoolHeatAuto},             Toggling(msg::AutoAuto, kOn, true)},
    {{so::SpeedSlow},                               Toggling(msg::SlowAuto, kOn, true)},
    {{so::SpeedMedium},                             Toggling(msg::MediumAuto, kOn, true)},
    {{so::SpeedHigh},                               Toggling(msg::HighAuto, kOn, true)},
    {{so::WindowOpen},                              Toggling(msg::FrostPrevious, kUnknown, false)},
};
// clang-format on

template <size_t N>
const OnOffLists& ByOptionOf(const ByOption (&table)[N], int option, const OnOffLists& otherwise) {
  for (const ByOption& b : table)
    for (int o : b.options)
      if (o == option) return b.lists;
  return otherwise;
}

bool Repeats(const Env& env, int mood) {
  return size_t(mood) < env.prj.LocalMoods.size() && env.prj.LocalMoods[size_t(mood)].Toggle != 0;
}
bool IsAlarm(const Env& env, int message) {
  return size_t(message) < env.prj.DisplayMessages.size() && env.prj.DisplayMessages[size_t(message)].Panel == 0;
}
// An index into a table of `n` rows whose last row stands for every other value.
size_t RowOf(int value, size_t n) { return value >= 0 && size_t(value) < n ? size_t(value) : n - 1; }

// The on/off lists of the row's function for its item and option; nullptr for a function whose
// levels are no on/off list.
const OnOffLists* OnOffListsOf(const Env& env, const RowState& r) {
  switch (r.Fnc) {
    case fnc::Switch:
    case fnc::Process:
    case fnc::IfThenElse:
    case fnc::Timed:
    case fnc::Fan:
    case fnc::TimedLocalMood:
    case fnc::Flag:
    case fnc::Condition: return &kSwitching;
    case fnc::MotorUpDown: return &kMotorUpDown;
    case fnc::LocalMood: return Repeats(env, r.Load) ? &kRepeating : &kSwitchingOn;
    case fnc::GeneralMood: return &kSwitchingOn;
    case fnc::ClockFunction: return &kClockRegimes[RowOf(r.Load, std::size(kClockRegimes))];
    case fnc::ContinuousDimming:
    case fnc::DimUp:
    case fnc::DimDown:
    case fnc::Display: return &kOnCommand;
    case fnc::Service: return &kServices[RowOf(r.Load, std::size(kServices))];
    case fnc::Message: return IsAlarm(env, r.Load) ? &kSwitching : &kOnCommand;
    case fnc::Audio: return &ByOptionOf(kAudioLevels, r.Opt, kNoLevels);
    case fnc::SensorFunctions: return &ByOptionOf(kSensorFunctionLevels, r.Opt, kUnknownOnly);
    default: return nullptr;
  }
}

std::string TextOf(const Env& env, const Text& t) {
  if (t.message == kUnknown) return "???";
  return model::GetMsg(env, t.message) + (t.slash ? "/ -" : "");
}

void AddText(const Env& env, ListControl& list, const Text& t, int32_t level) {
  if (t.message != kNoEntry) Add(list, TextOf(env, t), level);
}

LevelListLook AddOnOff(const Env& env, const RowState& r, const OnOffLists& lists, ListControl& list,
                       LevelListLook look) {
  if (KeyRow(r)) {
    AddText(env, list, lists.key, 3);
    return look;
  }
  const Entries& e = AlternatingRow(r) ? (InRepeatingMood(r) ? lists.inRepeatingMood : lists.alternating)
                     : TestRow(r)      ? lists.test
                                       : lists.other;
  AddText(env, list, e.first, 255);
  if (e.off) AddText(env, list, *e.off, 0);
  look.enabled = e.off.has_value();
  return look;
}

// What follows the number of a numbered entry: a message, a literal, or both.
struct Tail {
  constexpr Tail(const char* l) : literal(l) {}
  constexpr Tail(msg::Id m, const char* l = "") : message(m), literal(l) {}
  msg::Id message = kNoEntry;
  const char* literal;
};
// Entries numbered from `first` to `last`, down where first > last.
struct Run {
  int first, last;
  Tail other, alternating;
};
// A list of numbered entries; a key has one entry, level 3. The level of a percentage is the
// unit's level for it, else the number itself.
struct NumberedLists {
  Text key;
  bool percent;
  std::initializer_list<Run> runs;
};

// clang-format off
const NumberedLists kDimmingLevels = {kOnOff,                 true,  {{100, 0, "%", msg::PercentOff}}};
const NumberedLists kMotorLevels   = {msg::StartStop,         true,  {{100, 21, "%", msg::PercentStop},
                                                                       {20, 0, msg::PercentP, msg::PercentPStop}}};
const NumberedLists kBuzzerLevels  = {kUnknown,               false, {{1, 255, msg::Times, {msg::Times, " / -"}}}};
const NumberedLists kButtonLevels  = {kUnknown,               false, {{1, 8, "", "/ -"}}};
// clang-format on

const NumberedLists* NumberedListsOf(int function) {
  switch (function) {
    case fnc::Dimming: return &kDimmingLevels;
    case fnc::Motor: return &kMotorLevels;
    case fnc::Buzzer: return &kBuzzerLevels;
    case fnc::ButtonSimulation: return &kButtonLevels;
    default: return nullptr;
  }
}

std::string TailOf(const Env& env, const Tail& t) {
  return (t.message == kNoEntry ? std::string() : model::GetMsg(env, t.message)) + t.literal;
}

LevelListLook AddNumbered(const Env& env, const RowState& r, const NumberedLists& lists, ListControl& list,
                          LevelListLook look) {
  if (KeyRow(r)) {
    AddText(env, list, lists.key, 3);
    return look;
  }
  for (const Run& run : lists.runs) {
    const std::string tail = TailOf(env, AlternatingRow(r) ? run.alternating : run.other);
    const int step = run.first <= run.last ? 1 : -1;
    for (int n = run.first; n != run.last + step; n += step)
      Add(list, std::to_string(n) + tail, lists.percent ? model::LevelTable[size_t(n)] : n);
  }
  look.enabled = true;
  return look;
}

}  // namespace

LevelListLook FillLvlList(const Env& env, const RowState& r, ListControl& list) {
  list.Clear();
  LevelListLook look;
  look.windowColour = r.Fnc != fnc::None;
  if (r.Load == -1) return look;
  if (FixedRow(r)) {
    Add(list, model::GetMsg(env, msg::DimmingLevelOn), 255);
    list.SetListIndex(0);
    return look;
  }
  if (const OnOffLists* lists = OnOffListsOf(env, r)) return AddOnOff(env, r, *lists, list, look);
  if (const NumberedLists* lists = NumberedListsOf(r.Fnc)) return AddNumbered(env, r, *lists, list, look);
  if (r.Fnc == fnc::SensorLevels) {
    SensorLevels(env, r, list);
    look.enabled = true;
    return look;
  }
  look.windowColour = false;  // a function without levels
  return look;
}

}  // namespace editors

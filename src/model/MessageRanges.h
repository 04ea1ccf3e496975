#pragma once
// The runs of messages the code walks by number: a list, a set of captions or a table whose
// entries are messages that follow each other. Each range stands here once, for the code that
// walks it and for tests/messages, which checks that every number from first to last has a
// text in every language block; a range the code walks is added to msgrange::kAll too.
#include "messages/MessageIds.h"

namespace model {

// The messages `first` to `last`, numbers that follow each other.
struct MessageRange {
  msg::Id first, last;

  constexpr int Count() const { return msg::NumberOf(last) - msg::NumberOf(first) + 1; }
  // The message `n` places after `first`, checked to stay up to `last`.
  constexpr msg::Id Nth(int n) const { return msg::Nth(first, last, n); }

  // For a walk over the range: for (msg::Id m : msgrange::Weekdays) ...
  struct Iterator {
    msg::Id id;
    constexpr msg::Id operator*() const { return id; }
    constexpr Iterator& operator++() {
      id = msg::Nth(id, 1);
      return *this;
    }
    constexpr bool operator==(const Iterator&) const = default;
  };
  constexpr Iterator begin() const { return {first}; }
  constexpr Iterator end() const { return {msg::Nth(last, 1)}; }
};

namespace msgrange {
inline constexpr MessageRange Weekdays{msg::Monday, msg::Sunday};
// The rooms a new project has, from "No room" (0) on.
inline constexpr MessageRange Rooms{msg::NoRoom, msg::Garden};
inline constexpr MessageRange AudioPresets{msg::Preset0, msg::Preset9};
// The names of the unit's own inputs, by type from itype::Input1To8 to itype::AnalogInput1And2.
inline constexpr MessageRange BuiltinInputs{msg::Input1To8, msg::AnalogInput1And2};
// The options' heating and cooling types, by the value a project stores.
inline constexpr MessageRange HeatingTypes{msg::HeatingStandard, msg::HeatingUnderfloor30Min};
inline constexpr MessageRange CoolingTypes{msg::CoolingStandard, msg::CoolingAir15Min};
inline constexpr MessageRange ModemTypes{msg::BaushProximaLite, msg::CustomModem};
// The touch-screen editor's preset tabs 0 and 1.
inline constexpr MessageRange HeatingCoolingTabs{msg::Heating, msg::Cooling};
inline constexpr MessageRange SecurityEvents{msg::EventBurglaryAlarm, msg::EventSystemDisarmedFromPartiallyArmed};
// The clock line's table options.
inline constexpr MessageRange ClockTableOptions{msg::ContinueTableOption, msg::SpecialTableOption};
// The list window's captions of the output groups (relays to motors) and input groups (inputs to audio).
inline constexpr MessageRange OutputGroupCaptions{msg::SelectFromRelaysList, msg::SelectFromMotorList};
inline constexpr MessageRange InputGroupCaptions{msg::SelectFromInputsList, msg::SelectFromAudioList};
// The TV interface's texts: its menu, user settings, color schemes and beeper modes (25
// characters), its words (11) and its prompts (29).
inline constexpr MessageRange TvMenu{msg::Lights, msg::Technical};
inline constexpr MessageRange TvUserSettings{msg::ChangePassword, msg::BeeperSettings};
inline constexpr MessageRange TvColorSchemes{msg::Normal, msg::Soft};
inline constexpr MessageRange TvBeeperModes{msg::BeeperNormal, msg::BeeperOff};
inline constexpr MessageRange TvWords{msg::Main, msg::TvAudioOn};
inline constexpr MessageRange TvPrompts{msg::SelectWithOr, msg::CommunicationError};

// Every range above: the one list the tests check.
// clang-format off
inline constexpr MessageRange kAll[] = {
    Weekdays,       Rooms,          AudioPresets,       BuiltinInputs,     HeatingTypes,        CoolingTypes,
    ModemTypes,     SecurityEvents, HeatingCoolingTabs, ClockTableOptions, OutputGroupCaptions, InputGroupCaptions,
    TvMenu,         TvUserSettings, TvColorSchemes,     TvBeeperModes,     TvWords,             TvPrompts,
};
// clang-format on
}  // namespace msgrange

}  // namespace model

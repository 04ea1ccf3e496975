#pragma once
// What the flag and room editors read into their boxes and write back on OK, over the core's
// list interface so that it runs without a window.
#include <array>
#include <string>

#include "model/Env.h"
#include "platform/ListControl.h"
#include "model/ZoneRecords.h"

namespace editors {

// The flag's screen room and icon boxes: filled and preselected only when the project holds a
// screen interface. True when they are to be shown.
bool LoadFlagBoxes(const model::Env& env, int index, platform::ListControl& rooms, platform::ListControl& icons);
// Stores the typed name (leading blanks kept) and, with a screen interface, the chosen room
// and icon; without one both become 0.
void WriteFlag(model::Env& env, int index, const std::string& name, const platform::ListControl& rooms,
               const platform::ListControl& icons);

using SensorBoxes = std::array<platform::ListControl*, 5>;

// Fills the audio-zone box and the five sensor boxes ("None" first, zone numbers shown) and
// selects what the room holds.
void LoadRoomBoxes(const model::Env& env, const model::RoomRecord& room, platform::ListControl& audio,
                   const SensorBoxes& sensors);
// The working copy after OK: name, audio zone and sensors 1..5 from the boxes; the sixth sensor
// keeps its value.
void ReadRoomBoxes(model::RoomRecord& room, const std::string& name, const platform::ListControl& audio,
                   const SensorBoxes& sensors);

}  // namespace editors

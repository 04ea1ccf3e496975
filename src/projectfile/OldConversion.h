#pragma once
// What the readers of older project files share once their records are read: the move of every
// function reference to the current command coding, the two old sensor layouts, and the passes
// over the keys that turned old key codings into the current ones.
#include <array>
#include <cstdint>

#include "model/Env.h"
#include "model/Project.h"

namespace projectfile {

// ConvertFncRefCode over the references that used the old coding. If-conditions, the fan
// output, the monitored function of a process and the motor references never did.
void ConvertAllFncRefs(model::Project& prj);

// The sensor record read up to version 72: six setting bytes and the name.
struct SensorRecordV24 {
  std::array<uint8_t, 6> b{};
  model::Text<50> Name;
};
// Version 24 wrote its sensors in the same shape but meant both channels alike.
void ConvertOldSensorA(model::SensorRecord& dst, const SensorRecordV24& src);
// Versions 10 and 11: five setting bytes; the sixth counts as 0.
struct SensorRecordV10 {
  std::array<uint8_t, 5> b{};
  model::Text<50> Name;
};
void ConvertOldSensorB(model::SensorRecord& dst, const SensorRecordV10& src);
void ConvertSensorV24(model::SensorRecord& dst, const SensorRecordV24& src);

// The old key codes that the long press of a key repeats of its short press.
void CompleteLongPresses(model::Project& prj);
// The old motor code 17 of a long press became code 6.
void LongPressMotorCodes(model::Project& prj);
// Keys whose long press arms a security zone give that zone the name of their key position.
void NameZonesFromKeys(model::Project& prj, const std::array<model::Text<50>, 8>& names);

// A blank comment of a digital input gets its number, as the input appears to the user.
void DefaultInputComment(const model::Env& env, model::ModuleRecord& m, int address, int key);

// Fields of an old key, shared by every old module layout: codes in bits 0-5, the function
// button and remote-control bits of the short code and the invert bit of the long code.
void ConvertOldKey(const model::Env& env, model::ModuleRecord& m, int address, int key, uint8_t zoneByte,
                   uint8_t shortCode, uint8_t shortItem, uint8_t longCode, uint8_t longItem);

}  // namespace projectfile

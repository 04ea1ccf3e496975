#pragma once
// The record layouts of older project files that several versions share, each read whole and
// moved field by field into the current record. Fields a layout does not hold are left alone.
#include <cstddef>

#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/OldConversion.h"

namespace projectfile::oldlayout {

// Reads n records one after another into entries 0, 1, ...; a record beyond the table is
// read and dropped.
template <class Table, class F>
void Each(Table& table, int n, F read) {
  typename Table::value_type spare{};
  for (int i = 0; i < n; ++i) {
    if (size_t(i) < table.size()) {
      read(table[size_t(i)], i);
    } else {
      spare = {};
      read(spare, i);
    }
  }
}

void Action(model::ByteReader& in, model::FncRef& r);
// Versions 24 to 72; keySize 104 (version 24), 68 or 120 (version 72).
void ReadOldModule(model::ByteReader& in, const model::Env& env, model::ModuleRecord& m, int address, size_t keySize);
// Version 24 on; version 24 takes the link speed and language of the settings.
void ReadOptions(model::ByteReader& in, const model::Env& env, model::OptionsRecord& o, int version);
// Versions 24 to 60.
void ReadOldOutputModule(model::ByteReader& in, model::OutputModuleRecord& m);
void ReadCondition(model::ByteReader& in, model::ConditionRecord& c);
void ReadTimedFnc(model::ByteReader& in, model::TimedFncRecord& t);
// Without room and icon (up to version 60) room 0 and icon 7.
void ReadLocalMood(model::ByteReader& in, model::LocalMoodRecord& m, bool roomAndIcon);
void ReadTimedLocalMood(model::ByteReader& in, model::TimedLocalMoodRecord& m, bool roomAndIcon);
// `relays` relay levels, the 121 dimmer levels, six actions and the name; room and icon from
// version 65, two unused bytes in versions 63 and 64.
void ReadGeneralMood(model::ByteReader& in, model::GeneralMoodRecord& m, size_t relays, int version);
SensorRecordV24 ReadSensorV24(model::ByteReader& in);

}  // namespace projectfile::oldlayout

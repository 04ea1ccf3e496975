/*
 * Builds the byte image of an older project file. The constructor picks the table list for the
 * version: one fixed list for versions 10 and 11, or a version- and model-dependent list for 24 to
 * 72. It lays the tables end to end in `body`, noting each table's start in `At` and filling every
 * record with its `Code` byte. `At` and `KeyAt` turn a table name and index into a body offset,
 * and `File` wraps the body in the header and, from version 24, the closing signature.
 */
#include "FixtureOld.h"

#include <array>
#include <stdexcept>

namespace fixture {
namespace {

using ByModel = std::array<size_t, 5>;

// Model numbers of 5 and above take model 3's count; for example model 7 reads `counts[3]`.
size_t Pick(const ByModel& counts, uint8_t model) { return counts[model < 5 ? model : 3]; }

// The tables of versions 24 to 72 in file order, with their counts and record sizes.
std::vector<OldTable> FamilyTables(int v, uint8_t m, const model::ModelLimits& l, int sensors) {
  auto by = [m](ByModel c) { return Pick(c, m); };
  std::vector<OldTable> t;
  auto add = [&t](const char* name, size_t count, size_t size) {
    // Tables whose count is zero are left out, so the tables after them move up and `TableIndex`
    // throws for the missing name.
    if (count) t.push_back({name, count, size});
  };
  add("BusNames", 251, 53);
  // The module record is 885 bytes in version 24, 1013 in version 72 and 597 in every other
  // version.
  add("Modules", v >= 38 ? by({100, 41, 11, 26, 21}) : by({100, 41, 11, 21, 21}), v == 24 ? 885 : v == 72 ? 1013 : 597);
  add("AudioZones", size_t(l.MaxAudioZones), 52);
  add("Transparents", 25, 52);
  add("TimedFncs", v <= 26 ? 20 : size_t(l.MaxTimedFncs), 55);
  add("IfThenElses", v <= 26 ? 10 : v <= 68 ? by({40, 30, 30, 20, 20}) : size_t(l.MaxIfThenElses), v <= 26 ? 57 : 58);
  add("Fans", 10, v == 24 ? 56 : 57);
  add("Motors", v <= 27 ? 30 : v <= 60 ? by({40, 40, 40, 30, 30}) : size_t(l.MaxMotors), v <= 60 ? 54 : 55);
  add("LocalMoods",
      v <= 64   ? 100
      : v <= 68 ? by({125, 100, 100, 100, 100})
                : size_t(l.MaxLocalMoods),
      v <= 60 ? 81 : 83);
  add("TimedLocalMoods", 10, v <= 60 ? 101 : 103);
  add("GeneralMoods", 20, v <= 60 ? 366 : v <= 64 ? 376 : 432);
  // Only versions 41 to 65 use `sensors`, as the count for models 2 and 4.
  const size_t s = sensors;
  add("Sensors", v <= 40 ? by({32, 16, 10, 10, 10}) : v <= 65 ? by({32, 24, s, 18, s}) : size_t(l.MaxSensors), 56);
  add("Options", 1, v == 24 ? 30 : v == 25 ? 338 : v <= 38 ? 340 : 346);
  add("Modem", v >= 60 ? 1 : 0, 152);
  add("Conditions", v <= 26 ? 20 : v <= 68 ? by({30, 25, 25, 20, 20}) : size_t(l.MaxConditions), 74);
  add("Alarm", 1, v == 24 ? 14 : 4);
  add("Messages", v <= 68 ? 10 : 50, 84);
  size_t outputs = v <= 37   ? by({37, 18, 5, 10, 10})
                   : v <= 60 ? by({37, 18, 5, 14, 14})
                   : v <= 64 ? by({55, 25, 20, 20, 20})
                   : v <= 68 ? by({65, 25, 25, 20, 20})
                             : by({67, 34, 10, 22, 20});
  add("OutputModules", outputs, v <= 60 ? 492 : 508);
  add("Processes", v <= 68 ? 10 : size_t(l.MaxProcesses), 57);
  add("Flags", v <= 26 ? 10 : v <= 68 ? by({40, 30, 30, 20, 20}) : size_t(l.MaxFlags), v >= 67 ? 52 : 50);
  add("ZoneNames", v >= 37 && v <= 40 ? 8 : 0, 50);
  add("SecurityZones", v < 60 ? 0 : v <= 67 ? 256 : 512, 50);
  add("Rooms", v < 64 ? 0 : v == 64 ? 15 : 50, 32);
  add("PalvenCount", v >= 70 ? 1 : 0, 1);
  add("SpareBytes", v >= 70 ? 101 : 0, 1);
  return t;
}

// Versions 10 and 11: relay and dimmer lists, GO functions, no closing signature.
std::vector<OldTable> TablesV10(int v, uint8_t m) {
  const size_t zones = Pick({32, 16, 2, 10, 10}, m);
  std::vector<OldTable> t = {
      {"Relays", Pick({145, 73, 17, 41, 41}, m), 53},
      {"Dimmers", Pick({121, 41, 9, 17, 17}, m), 54},
      {"BusNames", 251, 53},
      {"Modules", Pick({101, 41, 11, 21, 21}, m), 605},
      {"Skipped", 25, 54},
      {"AudioZones", zones, 52},
      {"Transparents", 25, 2},
      {"TimedFncs", 20, 55},
      {"Go", 20, 53},
      {"Fans", 10, 55},
      {"Motors", 30, 53},
      {"LocalMoods", 100, 81},
      {"TimedLocalMoods", 10, 91},
      {"GeneralMoods", 20, 334},
      {"SkippedPairs", 25, 2},
      {"Sensors", zones, 55},
      {"Options", 1, 30},
      {"Conditions", 20, 74},
      {"Tail", 1, 14},
  };
  // Only version 11 adds the message table.
  if (v == 11) t.push_back({"Messages", 10, 83});
  return t;
}

}  // namespace

OldFile::OldFile(int v, uint8_t m, const model::ModelLimits& l, int sensors) : version(v), model(m) {
  tables_ = v <= 11 ? TablesV10(v, m) : FamilyTables(v, m, l, sensors);
  for (size_t ti = 0; ti < tables_.size(); ++ti) {
    OldTable& t = tables_[ti];
    // Offsets are into `body`; in `File()` every offset is 5 bytes later, after the signature, the
    // version byte and the model byte.
    t.At = body.size();
    // For example, record 2 of table 1 is filled with 32 + (37 + 22) % 90 = 91.
    for (size_t i = 0; i < t.Count; ++i) body.append(t.Size, char(Code(ti, i)));
  }
  // No touch-screen records: the block is its count alone.
  if (v >= 70) body[At("PalvenCount")] = 0;
}

size_t OldFile::TableIndex(const std::string& name) const {
  for (size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i].Name == name) return i;
  // An unknown table name throws instead of giving a wrong offset.
  throw std::out_of_range(name);
}
const OldTable& OldFile::Table(const std::string& name) const { return tables_[TableIndex(name)]; }
size_t OldFile::At(const std::string& name, size_t index) const {
  const OldTable& t = Table(name);
  return t.At + index * t.Size;
}

size_t OldFile::KeyAt(size_t module, int key) const {
  // Keys start 53 bytes into the module record, and each key is 69, 104, 120 or 68 bytes long
  // depending on the version.
  const size_t keySize = version <= 11 ? 69 : version == 24 ? 104 : version == 72 ? 120 : 68;
  return At("Modules", module) + 53 + keySize * size_t(key);
}

std::string OldFile::File() const {
  std::string f = "Q&V";
  f += char(version);
  // Versions up to 11 store the model as a digit character, so model 2 becomes '2'; later versions
  // store the raw byte.
  f += version <= 11 ? char('0' + model) : char(model);
  f += body;
  if (version >= 24) f += "Q&V";
  return f;
}

}  // namespace fixture

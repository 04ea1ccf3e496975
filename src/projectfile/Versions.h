#pragma once
// Every project-file version that can be opened, one row each: how its body is read, how many
// records its tables hold, and what the opener does around it. Adding a version is adding a
// row and its reader.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/Layout.h"

namespace projectfile {

struct VersionRow;
// What a read has to tell the user once the file is taken (after the question whether to
// convert it): the lines naming what the file holds beyond the tables of the project, read and
// dropped (`NotKeptLine`), and the texts that ask to check what the conversion changed.
struct BodyNotes {
  std::string leftOut;
  std::vector<std::string> checks;
};
// Reads the body of a file (everything after the five header bytes, up to the closing
// signature) into env.prj, a project just reset with the file's model applied, as the file's
// version row says. A file that ends early shows in in.Short(). It shows nothing: what it has
// to say it returns.
using BodyReader = BodyNotes (*)(model::ByteReader& in, model::Env& env, const TableCounts& counts,
                                 const VersionRow& row);
// The counts of the file's tables, from its model byte and the limits in force for it.
using CountsOf = TableCounts (*)(uint8_t systemType, const model::ModelLimits& limits);

// How many records a table of an older file holds: a number by model (SystemType 0..4), or a
// limit of the model in force.
enum class Limit : uint8_t { None, TimedFncs, IfThenElses, Motors, LocalMoods, Sensors, Conditions, Processes, Flags };
struct Count {
  std::array<int16_t, 5> byModel{};  // -1: left open by the program that wrote it (the Sensors of TableCounts)
  Limit of = Limit::None;
};
// The tables whose counts changed between the older versions.
struct OldCounts {
  Count modules, timedFncs, ifThenElses, motors, localMoods, sensors, conditions, messages, outputModules, processes,
      flags, securityZones, rooms;
};

struct VersionRow {
  uint8_t version;
  BodyReader read;
  CountsOf counts;
  bool conversionNotice;  // the user is told that the file will be converted
  bool closingSignature;  // the body is followed by the signature once more
  bool modelAsDigit;      // the model byte is an ASCII digit
  OldCounts old{};        // versions before 73
};

// The row of a version byte; nullptr when that version has no reader.
const VersionRow* FindVersion(uint8_t version);

// The records a count of an older version gives for the project's model and limits.
int CountOf(const Count& c, const model::Project& prj, const TableCounts& counts);
// The sensor counts to try for a file whose version left the count of its model open, as the
// models 0, 1 and 3 of that version have it; a single 0 where the version fixes it.
std::vector<int> SensorCountsToTry(const VersionRow& row, uint8_t model);

}  // namespace projectfile

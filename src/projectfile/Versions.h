#pragma once
// Every project-file version that can be opened, one row each: how its body is read, how many
// records its tables hold, and what the opener does around it. Adding a version is adding a
// row and its reader.
#include <cstdint>

#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/Layout.h"

namespace projectfile {

// Reads the body of a file (everything after the five header bytes, up to the closing
// signature) into env.prj, a project just reset with the file's model applied. A file that
// ends early shows in in.Short().
using BodyReader = void (*)(model::ByteReader& in, model::Env& env, const TableCounts& counts);
// The counts of the file's tables, from its model byte and the limits in force for it.
using CountsOf = TableCounts (*)(uint8_t systemType, const model::ModelLimits& limits);

struct VersionRow {
  uint8_t version;
  BodyReader read;
  CountsOf counts;
  bool conversionNotice;  // the user is told that the file will be converted
  bool closingSignature;  // the body is followed by the signature once more
  bool modelAsDigit;      // the model byte is an ASCII digit
};

// The row of a version byte; nullptr when that version has no reader.
const VersionRow* FindVersion(uint8_t version);

}  // namespace projectfile

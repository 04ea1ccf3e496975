#pragma once
// The readers of the project files that older programs wrote, one row per file version. A
// reader starts after the five header bytes, on a project that was reset and given the file's
// model, and ends where the version's tables end (for versions from 24 on, at the closing
// signature). Every reader leaves the references in the current coding.
#include <array>
#include <cstdint>
#include <vector>

#include "model/Bytes.h"
#include "model/Env.h"

namespace projectfile {

// How many records a table of an old file holds: a number by model (SystemType 0..4), or a
// limit of the model in force.
enum class Limit : uint8_t { None, AudioZones, TimedFncs, IfThenElses, Motors, LocalMoods, Sensors, Conditions,
                             Processes, Flags };
struct Count {
  std::array<int16_t, 5> ByModel{};  // -1: the file's writer left it open (see OldFit)
  Limit Of = Limit::None;
};

// What a reader of models 2 and 4 must be told because the file does not fix it: versions
// 60 to 65 stored a sensor count for those models that nothing records.
struct OldFit {
  int Sensors = 0;
};

using OldReader = void (*)(model::ByteReader& in, model::Env& env, const OldFit& fit);

struct OldVersion {
  uint8_t Version;
  OldReader Read;
  bool HasTrailer;  // versions 10 and 11 end without the closing signature
  Count Modules, TimedFncs, IfThenElses, Motors, LocalMoods, Sensors, Conditions, Messages, OutputModules,
      Processes, Flags, SecurityZones, Rooms;
};

// The row of an old version; nullptr when no reader exists for it (73 included).
const OldVersion* FindOldVersion(uint8_t version);
// The records a count gives for the project's model and limits.
int CountOf(const Count& c, const model::Project& prj, const OldFit& fit = {});
// The sensor counts to try for a file of models 2 and 4 whose version left it open; a single
// entry 0 where the version fixes it.
std::vector<int> SensorCountsToTry(const OldVersion& v, uint8_t model);

void ReadProjectV10(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV11(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV24(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV25(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV26(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV27(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV28(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV37(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV38(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV40(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV60(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV63(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV64(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV65(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV66(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV67(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV68(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV69(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV70(model::ByteReader& in, model::Env& env, const OldFit& fit);
void ReadProjectV72(model::ByteReader& in, model::Env& env, const OldFit& fit);

}  // namespace projectfile

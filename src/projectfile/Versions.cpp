#include "projectfile/Versions.h"

#include "projectfile/FormatV73.h"

namespace projectfile {
namespace {

void ReadV73(model::ByteReader& in, model::Env& env, const TableCounts& counts) {
  ReadProjectV73(in, env.prj, counts);
}

TableCounts CountsV73(uint8_t, const model::ModelLimits& limits) { return CountsOfLimits(limits); }

constexpr VersionRow kVersions[] = {
    {73, ReadV73, CountsV73, false, true, false},
};

}  // namespace

const VersionRow* FindVersion(uint8_t version) {
  for (const VersionRow& row : kVersions)
    if (row.version == version) return &row;
  return nullptr;
}

}  // namespace projectfile

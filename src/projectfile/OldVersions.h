#pragma once
// The readers of the project files that older programs wrote; their rows, with the counts of
// their tables, are in the version table. A reader starts after the five header bytes, on a
// project that was reset and given the file's model, and ends where the version's tables end
// (for versions from 24 on, at the closing signature). Every reader leaves the references in
// the current coding.
#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/Layout.h"

namespace projectfile {

void ReadProjectV10(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV11(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV24(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV25(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV26(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV27(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV28(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV37(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV38(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV40(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV60(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV63(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV64(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV65(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV66(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV67(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV68(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV69(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV70(model::ByteReader& in, model::Env& env, const TableCounts& counts);
void ReadProjectV72(model::ByteReader& in, model::Env& env, const TableCounts& counts);

}  // namespace projectfile

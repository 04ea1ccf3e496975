#pragma once
// The readers of the project files that older programs wrote; their rows, with the counts of
// their tables, are in the version table. A reader starts after the five header bytes, on a
// project that was reset and given the file's model, and ends where the version's tables end
// (for versions from 24 on, at the closing signature). Every reader leaves the references in
// the current coding, and returns what the file held beyond the project's tables (`BodyReader`).
#include <string>

#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/Layout.h"

namespace projectfile {

std::string ReadProjectV10(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV11(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV24(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV25(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV26(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV27(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV28(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV37(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV38(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV40(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV60(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV63(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV64(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV65(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV66(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV67(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV68(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV69(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV70(model::ByteReader& in, model::Env& env, const TableCounts& counts);
std::string ReadProjectV72(model::ByteReader& in, model::Env& env, const TableCounts& counts);

}  // namespace projectfile

#pragma once
// The readers of the project files that older programs wrote; their rows, with the counts of
// their tables, are in the version table. A reader starts after the five header bytes, on a
// project that was reset and given the file's model, and ends where the version's tables end
// (for versions from 24 on, at the closing signature). Every reader leaves the references in
// the current coding, and returns what the file held beyond the project's tables and what the
// user is to check (`BodyReader`).
#include <string>

#include "model/Bytes.h"
#include "model/Env.h"
#include "projectfile/Layout.h"
#include "projectfile/Versions.h"

namespace projectfile {

BodyNotes ReadProjectV10(model::ByteReader& in, model::Env& env, const TableCounts& counts, const VersionRow& row);
BodyNotes ReadProjectV11(model::ByteReader& in, model::Env& env, const TableCounts& counts, const VersionRow& row);
// Versions 24 to 72, one reader: what tells them apart is their row.
BodyNotes ReadProjectV24To72(model::ByteReader& in, model::Env& env, const TableCounts& counts, const VersionRow& row);

}  // namespace projectfile

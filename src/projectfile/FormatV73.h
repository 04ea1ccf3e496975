#pragma once
// The current project file, version 73: the project tables dumped field by field in a fixed
// order, with the touch-screen block only when the project has touch-screen records.
#include <string>

#include "model/Bytes.h"
#include "model/Project.h"
#include "projectfile/Layout.h"

namespace projectfile {

// The whole file of the project as it stands, header and closing signature included, with the
// counts of the project's limits. Writes the records it holds: creating the first touch-screen
// record is the saver's business. Written into the storage of `room` (ByteWriter).
std::string EncodeProjectV73(const model::Project& prj, std::string room = {});
// The length of what EncodeProjectV73 writes.
size_t EncodedSizeV73(const model::Project& prj);

// The largest file a project can be, whatever its version: every table at its capacity, 255
// touch-screen records, and room for the longer keys of the older layouts. A longer file is no
// project and is refused before it is read.
size_t MaxProjectFileSize();

// Reads the body (everything between the header and the closing signature) into the project.
// A file that ends early shows in in.Short(); what was missing reads as zeros.
void ReadProjectV73(model::ByteReader& in, model::Project& prj, const TableCounts& counts);

// The touch-screen block (its count, then the map, records and presets when there are any) and
// the spare bytes that close the body; versions 70 and 72 end in the same block. Without
// `records` the records are stepped over unread, and the project holds none.
void ReadTouchScreenBlock(model::ByteReader& in, model::Project& prj, bool records);

}  // namespace projectfile

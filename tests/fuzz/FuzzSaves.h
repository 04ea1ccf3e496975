#pragma once
// What the fuzz targets whose check is a save share: the project saved in memory and opened
// again, as the file layer does it (FuzzSupport.h has the rest).
#include "FuzzSupport.h"
#include "projectfile/ProjectFile.h"

namespace fuzz {

// Options of an open that works in a room kept for the whole run: an open that takes its room
// anew maps and faults in two projects' storage.
const projectfile::OpenOptions& InKeptRoom();

// Saves the project, opens what was saved in a program just started (slot 3) and saves that:
// the second save must equal the first. In memory: the bytes the save would write are opened as
// the file's. Returns the program that opened it again.
model::Env& CheckSaveRoundTrip(model::Env& env);
// The bytes that saving the project writes (SaveProjectBytes), kept in `slot` as InMemory keeps
// its bytes.
const platform::ReadResult& SavedInMemory(model::Env& env, int slot = 0);

}  // namespace fuzz

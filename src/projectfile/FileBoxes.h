#pragma once
// Message boxes of the file commands that name the file, and the system's reason where there
// is one.
#include <string>
#include <string_view>

#include "model/Env.h"

namespace projectfile {

inline constexpr int kMsgFileNotFound = 905;
inline constexpr int kMsgFileNotSaved = 955;
inline constexpr int kMsgCannotOpen = 1350;
inline constexpr int kMsgFileDamaged = 1351;
// An older file holds records beyond the model's limits; the lines that name them follow.
inline constexpr int kMsgRecordsNotKept = 2000;
// Presets in use in a project whose file keeps no presets (it has no touch screen).
inline constexpr int kMsgPresetsNotKept = 2001;

// A line of that box: the table's name and the number of the first record it names, with
// " - " and the number of the last when there are more.
std::string NotKeptLine(const std::string& table, int first, int last);
// Whether a record named so holds anything: a name of blanks or of zero bytes is a free record.
bool NamedInUse(std::string_view name);

// Message `msg`, then the path, then the reason when there is one; critical icon.
void ShowFileProblem(model::Env& env, int msg, const std::string& path, const std::string& reason = {});

}  // namespace projectfile

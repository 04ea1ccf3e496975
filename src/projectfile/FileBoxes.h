#pragma once
// Message boxes of the file commands that name the file, and the system's reason where there
// is one.
#include <string>
#include <string_view>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "platform/AtomicFile.h"

namespace projectfile {


// A line of that box: the table's name and the number of the first record it names, with
// " - " and the number of the last when there are more.
std::string NotKeptLine(const std::string& table, int first, int last);
// Whether a record named so holds anything: a name of blanks or of zero bytes is a free record.
bool NamedInUse(std::string_view name);

// Message `what`, then the path, then the reason when there is one; critical icon.
void ShowFileProblem(model::Env& env, msg::Id what, const std::string& path, const std::string& reason = {});

// The reason a box gives below the path of a file that was not read or written, in UTF-8: ours
// for a folder, device or pipe, for a file too large to read and for one the user may not write,
// else the system's, with the line that the file was left as it was where a save left it so.
std::string ReasonOf(const model::Env& env, const platform::ReadResult& read);
std::string ReasonOf(const model::Env& env, const platform::WriteResult& written);

}  // namespace projectfile

#pragma once
// Table 22: the fixed English texts of the unit's LCDs, in fields of fixed width, with a banner
// naming the model and one naming the project file and the day of the send.
#include <string>
#include <string_view>

#include "centraltables/TableBlock.h"
#include "centraltables/TableImage.h"
#include "model/Env.h"
#include "platform/Locale.h"

namespace centraltables {

// Image lengths: every model but NUVELO, and NUVELO with its function names, repeat units and
// selection lines.
inline constexpr int kLcdTableShortLen = 2314;
inline constexpr int kLcdTableLongLen = 3681;

// Writes the first W - 1 bytes of `text` at `pos` and zeros up to relative place W: W + 1
// bytes in all, so the next field's first byte overwrites the extra zero. Advances `pos` past
// them and returns pos - 1, the start of the next field. Nothing is written past the buffer.
int PutFixedText(TableBlock& block, int& pos, std::string_view text, int w);

// The 40-character model banner of `systemType`.
std::string ModelBanner(int systemType);
// "***      <ddmmyy NAME         >      ***": the file name behind the last "/" or "\" of
// `projectFile` (UTF-8), in code page `page`, cut or blank-filled to 13 characters.
std::string ProjectBanner(platform::CodePage page, std::string_view projectFile, const platform::LocalDateTime& today);

// Builds the image from position 0 and sets ImageLen to its length.
void BuildLcdTextTable(TableBlock& block, const model::Env& env, const platform::LocalDateTime& today);
// The same into block `tableNo` of the job, on the job's day.
void BuildLcdTextTable(BuildJob& job, int tableNo);

}  // namespace centraltables

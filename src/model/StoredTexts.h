#pragma once
// The texts a project stores (names, comments, engravings, message lines, addresses, presets,
// modem texts) are bytes of the storage page. When the page changes under a project, they move
// to the new page letter for letter, so that nothing is read in a page it was not written in.
#include "model/Project.h"
#include "platform/Codepage.h"

namespace model {

// How many stored texts hold a letter that page `to` lacks, were they moved from page `from`.
int TextsLackingPage(const Project& prj, platform::CodePage from, platform::CodePage to);
// Moves every stored text from page `from` to page `to`; a letter `to` lacks becomes "?". The
// reserved fields keep their bytes.
void RecodeStoredTexts(Project& prj, platform::CodePage from, platform::CodePage to);

}  // namespace model

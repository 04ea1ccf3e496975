#pragma once
// The input-module editor's touch-screen button and the end of its session. The button makes
// sure the module has a touch-screen record and opens the touch-screen editor on it, which shows
// the record in line with the project and stores it so only on OK; a record made during a
// session that does not keep a screen module is dropped again at its end, so that a cancelled
// editor leaves no record behind.
#include <vector>

#include "editors/FncSelector.h"
#include "model/Env.h"

namespace modules {

// The dispatcher kind of the touch-screen editor.
inline constexpr int16_t kPalvenEditorKind = 70;

// What one input-module editor session allocated: the addresses that got a new record.
struct PalvenSession {
  std::vector<int> allocated;
};

// `CmdPalven`: the record of the module being edited (allocated for the address as entered when
// it has none), edited through the dispatcher. `newLd` is the address the editor was opened on;
// when the module already has a record there, that record is the one edited, whatever address
// is entered now. A record the module has is left as it is; allocating marks nothing as changed.
void CmdPalvenClick(model::Env& env, editors::ItemEditors& editors, PalvenSession& session, int curAddress, int newLd);

// The input-module editor has ended: with `ok` it stored a module of `storedType` at
// `storedAddress`. A record the session allocated stays only for a touch-screen type stored
// by OK; one allocated under an address the module was not stored at follows the module when
// that address has no record yet.
void EndPalvenSession(model::Env& env, PalvenSession& session, bool ok, int storedType, int storedAddress);

}  // namespace modules

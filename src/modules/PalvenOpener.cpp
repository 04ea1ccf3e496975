#include "modules/PalvenOpener.h"

#include "model/Codes.h"
#include "model/Items.h"
#include "model/Palven.h"

namespace modules {
namespace {

bool ValidAddress(const model::Project& prj, int a) { return a >= 0 && size_t(a) < prj.PalvenMap.size(); }

}  // namespace

void CmdPalvenClick(model::Env& env, editors::ItemEditors& editors, PalvenSession& session, int curAddress, int newLd) {
  model::Project& prj = env.prj;
  int record = 0;
  if (curAddress != newLd && ValidAddress(prj, newLd) && prj.PalvenMap[size_t(newLd)] != 0) {
    // The module's own record moves with it when the editor stores the new address.
    record = model::MappedPalvenRecord(prj, newLd);
  } else if (ValidAddress(prj, curAddress)) {
    if (prj.PalvenMap[size_t(curAddress)] != 0) {
      // Not brought in line with the project here: the editor does so on its own copy, so that
      // opening and cancelling leaves the record as it was.
      record = model::MappedPalvenRecord(prj, curAddress);
    } else {
      record = model::AllocatePalvenRecord(env, curAddress);
      if (record != 0) session.allocated.push_back(curAddress);
    }
  }
  if (record == 0) {
    if (env.ui) env.ui->Beep();
    return;
  }
  editors.EditItem(kPalvenEditorKind, int16_t(record));
}

void EndPalvenSession(model::Env& env, PalvenSession& session, bool ok, int storedType, int storedAddress) {
  model::Project& prj = env.prj;
  const bool screenStored = ok && model::itype::IsScreen(int16_t(storedType)) && ValidAddress(prj, storedAddress);
  for (int a : session.allocated) {
    if (!ValidAddress(prj, a) || prj.PalvenMap[size_t(a)] == 0) continue;
    if (screenStored && a == storedAddress) continue;
    if (screenStored && prj.PalvenMap[size_t(storedAddress)] == 0) {
      prj.PalvenMap[size_t(storedAddress)] = prj.PalvenMap[size_t(a)];
      prj.PalvenMap[size_t(a)] = 0;
      continue;
    }
    model::DropPalvenRecord(prj, a);
  }
  session.allocated.clear();
}

}  // namespace modules

/*
 * Keeps the condition editor's operator codes in step with its five function rows. Loading binds
 * each row to its stored reference and splits the row's stored operator word into a comparison
 * code (low four bits) and a logic code (next four bits). Clicks step a code round, and storing
 * packs the rows and writes each word back beside its row. ConditionEdit carries the codes and the
 * per-row enabled flags between these calls, and every change ends in ShowOperators, which sends
 * both captions to the view. LoadCondition must run first, since it fills the codes for the record
 * at edit.index.
 */
#include "editors/CondEditor.h"

#include "editors/EditorRows.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"

namespace editors {
namespace {

// Both buttons of a row take the row's enabled flag; the logic button's caption is empty while the
// row is disabled.
void ShowOperators(const model::Env& env, ConditionView& view, const ConditionEdit& edit, int row) {
  const size_t i = size_t(row);
  view.SetOperator(row, false, edit.enabled[i], CondCaption(edit.cond[i]));
  view.SetOperator(row, true, edit.enabled[i], LogCaption(env, edit.log[i], edit.enabled[i]));
}

}  // namespace

int16_t UpdateCond(int16_t code, bool spin) {
  if (spin) ++code;
  // The spin cycles 0..4: code 4 stepped becomes 5, which returns 0.
  return code > 4 ? 0 : code;
}

int16_t UpdateLog(int16_t code, bool spin) {
  if (spin) ++code;
  // The spin cycles 0 and 1: code 1 stepped becomes 2, which returns 0.
  return code > 1 ? 0 : code;
}

std::string CondCaption(int16_t code) {
  static const char* const kWords[] = {"=", ">", "<", ">=", "<="};
  // A code outside 0..4 gets an empty caption.
  return code >= 0 && code <= 4 ? kWords[code] : "";
}

std::string LogCaption(const model::Env& env, int16_t code, bool enabled) {
  if (!enabled || (code != 0 && code != 1)) return "";
  return model::LogicWord(env, code == 1);
}

void LoadCondition(const model::Env& env, ConditionView& view, ConditionEdit& edit) {
  const model::ConditionRecord& rec = env.prj.Conditions.at(size_t(edit.index));
  // Clears the previous record's codes and flags, so every button shows blank and disabled until
  // its row is bound.
  edit.cond.fill(0);
  edit.log.fill(0);
  edit.enabled.fill(false);
  for (int i = 0; i < kConditionRows; ++i) ShowOperators(env, view, edit, i);
  view.SetName(std::string(rec.Name.RightTrimmed()));
  // Rows take the condition owner with their index as sub and target option 1, fed from the first
  // five stored references.
  BindRows(RowsOf<kConditionRows>(view), model::fnc::Condition, std::span(rec.TermFnc).first(kConditionRows));
  for (int i = 0; i < kConditionRows; ++i) {
    const size_t r = size_t(i);
    // The refresh sets enabled from the bound row before the codes are read, so the ShowOperators
    // below shows the logic word only for rows with a function.
    ConditionRowRefresh(env, view, edit, i);
    // Example: OpWord 19 gives 19 & 15 = 3 (">=") and (19 & 240) / 16 = 1, the logic code 1.
    edit.cond[r] = UpdateCond(int16_t(rec.OpWord[r] & 15), false);
    edit.log[r] = UpdateLog(int16_t((rec.OpWord[r] & 240) / 16), false);
    ShowOperators(env, view, edit, i);
  }
}

void ConditionRowRefresh(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row) {
  const size_t i = size_t(row);
  // A row without a function or an item reads as empty, so its buttons go disabled.
  edit.enabled[i] = !view.Row(row).MemberGet().Empty();
  // Normalises without stepping; the codes themselves are kept while the row is disabled.
  edit.cond[i] = UpdateCond(edit.cond[i], false);
  edit.log[i] = UpdateLog(edit.log[i], false);
  ShowOperators(env, view, edit, row);
}

void CondClick(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row) {
  edit.cond[size_t(row)] = UpdateCond(edit.cond[size_t(row)], true);
  ShowOperators(env, view, edit, row);
}

void LogClick(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row) {
  edit.log[size_t(row)] = UpdateLog(edit.log[size_t(row)], true);
  ShowOperators(env, view, edit, row);
}

void StoreCondition(model::Env& env, ConditionView& view, const ConditionEdit& edit) {
  model::ConditionRecord rec;
  // Starts from a default-constructed record, so anything not set here is replaced on OK.
  rec.Name = view.Name();
  // Each row's operator word goes with it; a dropped row's word stays at the position after.
  PackRows(RowsOf<kConditionRows>(view), std::span(rec.TermFnc).first(kConditionRows),
           [&](size_t row, size_t pos) { rec.OpWord[pos] = int16_t(edit.log[row] * 16 + edit.cond[row]); });
  // at() throws for an index outside the project's conditions.
  env.prj.Conditions.at(size_t(edit.index)) = rec;
}

}  // namespace editors

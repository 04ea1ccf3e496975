/*
 * Connects an editor's function-row selectors to stored references. On load each row is bound to
 * its owner and shown one reference; on store the rows are read back with the empty ones squeezed
 * out.
 */
#include "editors/EditorRows.h"

namespace editors {

void BindRows(std::span<FncSelector* const> rows, int16_t kind, std::span<const model::FncRef> refs) {
  for (size_t i = 0; i < rows.size() && i < refs.size(); ++i) {
    rows[i]->KeepUnlistedReference(true);
    // Each row's sub is its own index and its target option is 1.
    rows[i]->SetTarget(kind, int16_t(i), 1);
    rows[i]->MemberSet(refs[i]);
  }
}

size_t PackRows(std::span<FncSelector* const> rows, std::span<model::FncRef> out,
                const std::function<void(size_t row, size_t pos)>& each) {
  size_t p = 0;
  for (size_t i = 0; i < rows.size() && p < out.size(); ++i) {
    out[p] = rows[i]->MemberGet();
    if (each) each(i, p);
    // Example: rows A, empty, B into three slots: A goes to 0, the empty row is read into 1
    // without moving p, B overwrites slot 1, and 2 is returned.
    if (!out[p].Empty()) ++p;
  }
  return p;
}

}  // namespace editors

#pragma once
// The function rows of the editors that hold several (moods and conditions): bound to their
// owner when the editor loads, packed when OK stores them.
#include <array>
#include <cstddef>
#include <functional>
#include <span>

#include "editors/FncSelector.h"
#include "model/FncRef.h"

namespace editors {

// The selectors of an editor's rows 0..N-1 (its view's Row(i)).
template <size_t N, class View>
std::array<FncSelector*, N> RowsOf(View& view) {
  std::array<FncSelector*, N> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = &view.Row(int(i));
  return rows;
}

// Row i of owner `kind` shows refs[i]; a reference the row cannot show is kept as stored.
void BindRows(std::span<FncSelector* const> rows, int16_t kind, std::span<const model::FncRef> refs);

// Rows whose function is none are dropped and the others move up in their order: row i is read
// into out[p], p starting at 0 and moving on past each row with a function, so the last row
// without a function that follows them stays read at position p. `each` runs for every row
// with its position, before p moves on. Returns how many rows had a function.
size_t PackRows(std::span<FncSelector* const> rows, std::span<model::FncRef> out,
                const std::function<void(size_t row, size_t pos)>& each = nullptr);

}  // namespace editors

#pragma once
// The condition editor (code 60) without its window: the comparison and logic words of each
// row, what loading puts into the controls, the row refresh and what OK stores. The window
// implements ConditionView over its widgets.
#include <array>
#include <cstdint>
#include <string>

#include "editors/FncSelector.h"
#include "model/Env.h"

namespace editors {

inline constexpr int kConditionRows = 5;

// A comparison code 0..4 ("=", ">", "<", ">=", "<="): one step on with `spin`; a code beyond 4
// becomes 0.
int16_t UpdateCond(int16_t code, bool spin);
// A logic code 0 "OR" or 1 "AND": one step on with `spin`; a code beyond 1 becomes 0.
int16_t UpdateLog(int16_t code, bool spin);
std::string CondCaption(int16_t code);
// An enabled logic button shows its word; a disabled one shows nothing.
std::string LogCaption(const model::Env& env, int16_t code, bool enabled);

class ConditionView {
 public:
  virtual ~ConditionView() = default;
  // TxtName, in code-page bytes.
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual FncSelector& Row(int row) = 0;  // rows 0..4
  // CmdCond_<row> (logic false) and CmdLog_<row> (logic true).
  virtual void SetOperator(int row, bool logic, bool enabled, const std::string& caption) = 0;
};

// The codes the operator buttons of the rows hold.
struct ConditionEdit {
  int index = 0;
  std::array<int16_t, kConditionRows> cond{}, log{};
  std::array<bool, kConditionRows> enabled{};
};

void LoadCondition(const model::Env& env, ConditionView& view, ConditionEdit& edit);
// After the function or the item of a row changed: its buttons are enabled exactly while the
// row has a function.
void ConditionRowRefresh(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row);
void CondClick(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row);
void LogClick(const model::Env& env, ConditionView& view, ConditionEdit& edit, int row);
// OK: the whole record anew, the rows packed, each with its operator word (logic × 16 +
// comparison).
void StoreCondition(model::Env& env, ConditionView& view, const ConditionEdit& edit);

}  // namespace editors

#pragma once
// Tables 13 and 14: reverse indexes from function items (relays, dimmers, moods, flags,
// climate regimes, audio sources ...) to the keys (table 13) and the local moods (table 14)
// that act on them. Both are derived from the project at every send.
#include <cstdint>
#include <vector>

#include "centraltables/Diagnostics.h"
#include "centraltables/TableBlock.h"
#include "centraltables/TableImage.h"
#include "model/Env.h"

namespace centraltables {

inline constexpr int kSwitchLists = 29;
inline constexpr int kLocalMoodLists = 33;

// One pool record plays two roles: an entry of some list (Next and the key or mood), and the
// holder of the heads of every list of one item number.
struct SwitchVariationRecord {
  int16_t Next = 0;  // pool index of the next entry of the same list, 0 = last
  uint8_t Module = 0;
  uint8_t KeyNo = 0;
  int16_t Heads[kSwitchLists] = {};
};

struct LocalMoodVariationRecord {
  int16_t Next = 0;
  uint8_t Mood = 0;  // index in LocalMoods
  int16_t Heads[kLocalMoodLists] = {};
};

// Entries are handed out from the top down; record 0 is never one, so a free counter of 0
// means the pool is full.
struct SwitchVariationPool {
  std::vector<SwitchVariationRecord> Records;  // 0..N13, N13 = (MaxModuleAddr + 1) * 8 + 1
  int16_t Free = 0;
};

struct LocalMoodVariationPool {
  std::vector<LocalMoodVariationRecord> Records;  // 0..1000 for every model
  int16_t Free = 0;
};

// Put a new entry at the front of the list `head`; false (nothing changed) when the pool is full.
bool AllocSwitchVariation(SwitchVariationPool& pool, int16_t& head, uint8_t module, uint8_t keyNo);
bool AllocLocalMoodVariation(LocalMoodVariationPool& pool, int16_t& head, uint8_t mood);

enum class Resolved {
  Final,      // the pair names the item (or Fnc 0: none)
  Forwarded,  // the pair is the target of a forwarding function: resolve it in turn
  Invalid,    // the reference names a record or sensor that does not exist
};

// One step from a reference to the item whose list receives it. `module` is the bus address of
// the key's module, 0 for a local-mood row.
// On Invalid, `bad` (when given) receives the value that names nothing.
Resolved ResolveFunctionRef(const model::Project& prj, int16_t& fnc, int16_t& load, int module, uint8_t opt,
                            int* bad = nullptr);

// Each builds its pool anew from the project, writes the image from position 0 and sets
// ImageLen. References that name no record, and entries that find the pool full, are left out
// and reported as warnings (the full pool once per build, with the number left out); the table
// goes out with what fitted.
void BuildSwitchXrefTable(TableBlock& block, const model::Env& env, Diagnostics& diags, int tableNo = 13);
void BuildLocalMoodXrefTable(TableBlock& block, const model::Env& env, Diagnostics& diags, int tableNo = 14);
// The same into block `tableNo` of the job.
void BuildSwitchXrefTable(BuildJob& job, int tableNo);
void BuildLocalMoodXrefTable(BuildJob& job, int tableNo);

// The image lengths of the current model.
int SwitchXrefImageLen(const model::ModelLimits& lim);
int LocalMoodXrefImageLen(const model::ModelLimits& lim);

}  // namespace centraltables

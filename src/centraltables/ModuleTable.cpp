/*
 * Packs each bus address's module record into table 0 and reads it back. Key flags travel as four
 * mask bytes, one per flag in kMaskFlags, with one bit per key. Each of the eight keys then takes
 * six bytes for its short and long function rows.
 */
#include "centraltables/ModuleTable.h"

#include <string>

#include "model/Codes.h"
#include "model/TextTables.h"

namespace centraltables {

namespace {

constexpr int kModuleSize = 56;
constexpr int kKeys = 8;

// Mask bytes 3..6 and the key flag each one collects, one bit per key.
constexpr uint8_t kMaskFlags[4] = {model::keyflag::RemoteControl, model::keyflag::FunctionButton,
                                   model::keyflag::Invert, model::keyflag::Bistable};

// One record per address 0..MaxModuleAddr, but never more than the project holds.
int ModuleCount(const model::Project& prj) { return RecordCount(prj.Limits.MaxModuleAddr + 1, prj.Modules.size()); }

}  // namespace

void BuildModuleTable(BuildJob& job, int tableNo) {
  const model::Project& prj = job.prj();
  const int n = ModuleCount(prj);
  TableWriter w(job, tableNo, n * kModuleSize);
  for (int i = 0; i < n; ++i) {
    const model::ModuleRecord& module = prj.Modules[i];
    const int p = i * kModuleSize;
    w.Record(i, module.Name.View());
    w.Byte(p, module.Type, "Type");
    w.Byte(p + 1, module.AudioZone, "AudioZone");
    w.Byte(p + 2, module.TempZone, "TempZone");
    for (int m = 0; m < 4; ++m) {
      uint8_t mask = 0;
      for (int k = 0; k < kKeys; ++k)
        if (module.Key[k].KeyFlags & kMaskFlags[m]) mask |= uint8_t(1 << k);
      w.Put(p + 3 + m, mask);
    }
    w.Byte(p + 7, module.OptionBits, "OptionBits");
    for (int k = 0; k < kKeys; ++k) {
      // Key k's rows start at p + 8 + 6k and p + 11 + 6k; key 7's long row ends at byte 55, the
      // record's last.
      w.Row(p + 8 + 6 * k, module.Key[k].ShortFnc, RowForm::CodeItemOpt, {"Key", k, "ShortFnc"});
      w.Row(p + 11 + 6 * k, module.Key[k].LongFnc, RowForm::CodeItemOpt, {"Key", k, "LongFnc"});
    }
  }
}

bool ParseModuleTable(ParseJob& job, int tableNo) {
  model::Project& prj = job.prj();
  const int n = ModuleCount(prj);
  TableReader r(job, tableNo, n * kModuleSize);
  for (int i = 0; i < n; ++i) {
    model::ModuleRecord& module = prj.Modules[i];
    const int p = i * kModuleSize;
    module.Type = r.Byte(p);
    module.AudioZone = r.Byte(p + 1);
    module.TempZone = r.Byte(p + 2);
    module.OptionBits = r.Byte(p + 7);
    for (int k = 0; k < kKeys; ++k) {
      model::KeyRecord& key = module.Key[k];
      r.Row(p + 8 + 6 * k, key.ShortFnc, RowForm::CodeItemOpt, i, "ShortFnc");
      r.Row(p + 11 + 6 * k, key.LongFnc, RowForm::CodeItemOpt, i, "LongFnc");
      // Flags are rebuilt from the masks alone, so flags set earlier do not survive.
      key.KeyFlags = 0;
      for (int m = 0; m < 4; ++m)
        if (r.Byte(p + 3 + m) & (1 << k)) key.KeyFlags |= kMaskFlags[m];
    }
    // A type without a name (255 among them) leaves the name blank.
    if (module.Type > 0 || i == 0) module.Name = model::ModuleTypeName(job.env, module.Type);
  }
  return r.Ok();
}

}  // namespace centraltables

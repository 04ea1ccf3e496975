/*
 * Writes the project's conditions and display messages into fixed-size table records, and reads
 * them back from received blocks at the same positions. Builders go through TableWriter, which
 * reports bad values per record. Parsers go through TableReader, whose Ok() tells whether every
 * read succeeded. Record counts come from the model's limits, clamped to what the project holds.
 */
#include "centraltables/MessageTables.h"

#include <string>

#include "messages/MessageIds.h"

namespace centraltables {

namespace {

constexpr int kConditionSize = 25, kMessageSize = 34;
constexpr int kConditionRows = 5;

}  // namespace

void BuildConditionTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Conditions;
  const int n = RecordCount(job.prj().Limits.MaxConditions, table.size());
  TableWriter w(job, tableNo, n * kConditionSize);
  for (int c = 0; c < n; ++c) {
    const model::ConditionRecord& cond = table[c];
    const int p = c * kConditionSize;
    w.Record(c, cond.Name.View());
    // Rows are grouped by field: row r's Fnc is at p + r, its Load at p + 5 + r, and so on; for
    // condition 2, row 3, Lvl lands at 50 + 15 + 3 = 68.
    for (int r = 0; r < kConditionRows; ++r) {
      const model::FncRef& row = cond.TermFnc[r];
      const FieldName field("TermFnc", r);
      w.Byte(p + r, row.Fnc, field, "Fnc");
      w.Byte(p + 5 + r, row.Load, field, "Load");
      w.Byte(p + 10 + r, row.Opt, field, "Opt");
      w.Byte(p + 15 + r, row.Lvl, field, "Lvl");
      w.Byte(p + 20 + r, cond.OpWord[r], {"OpWord", r});
    }
  }
}

bool ParseConditionTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Conditions;
  const int n = RecordCount(job.prj().Limits.MaxConditions, table.size());
  TableReader r(job, tableNo, n * kConditionSize);
  for (int c = 0; c < n; ++c) {
    model::ConditionRecord& cond = table[c];
    const int p = c * kConditionSize;
    for (int k = 0; k < kConditionRows; ++k) {
      model::FncRef& row = cond.TermFnc[k];
      row.Fnc = r.Byte(p + k);
      row.Load = r.Byte(p + 5 + k);
      row.Opt = r.Byte(p + 10 + k);
      row.Lvl = r.Byte(p + 15 + k);
      cond.OpWord[k] = r.Byte(p + 20 + k);
    }
    // Only a condition whose first row has a function is renamed; the others keep the name they
    // had.
    if (cond.TermFnc[0].Fnc > 0) cond.Name = job.DefaultName(msg::ConditionFunction, c);
  }
  return r.Ok();
}

void BuildDisplayMessageTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().DisplayMessages;
  const int n = RecordCount(job.prj().Limits.MaxMessages, table.size());
  TableWriter w(job, tableNo, n * kMessageSize);
  for (int m = 0; m < n; ++m) {
    const model::DisplayMessageRecord& msg = table[m];
    const int p = m * kMessageSize;
    // Each line goes whole: its trailing blanks are the blanks the unit shows.
    w.Text(p, msg.Line1.View());
    w.Text(p + 16, msg.Line2.View());
    // Panel and beeps close each 34-byte record.
    w.Put(p + 32, msg.Panel);
    w.Put(p + 33, msg.Beeps);
  }
}

bool ParseDisplayMessageTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().DisplayMessages;
  const int n = RecordCount(job.prj().Limits.MaxMessages, table.size());
  TableReader r(job, tableNo, n * kMessageSize);
  for (int m = 0; m < n; ++m) {
    model::DisplayMessageRecord& msg = table[m];
    const int p = m * kMessageSize;
    // Exactly 16 bytes per line are read, from the places where the build wrote them.
    for (int k = 0; k < 16; ++k) {
      msg.Line1[k] = char(r.Byte(p + k));
      msg.Line2[k] = char(r.Byte(p + 16 + k));
    }
    msg.Panel = r.Byte(p + 32);
    msg.Beeps = r.Byte(p + 33);
    // Blank lines leave the name blank, so the message stays free.
    const model::Text<50> joined(msg.Line1.Str() + " " + msg.Line2.Str());
    msg.Name = joined.Trimmed();
  }
  return r.Ok();
}

}  // namespace centraltables

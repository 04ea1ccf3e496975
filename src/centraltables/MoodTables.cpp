/*
 * Lays out local, timed local and general moods as table records and reads them back. Local and
 * timed local moods share BuildRowMoods and ParseRowMoods, which differ only in the row form and
 * so in record size. General moods pack relay levels into bit masks, followed by the dimmer levels
 * and five function rows, with sizes taken from GeneralLayout. TableWriter::Row and
 * TableReader::Row return the position after each row, so rows are chained without computing
 * offsets.
 */
#include "centraltables/MoodTables.h"

#include <string>

#include "messages/MessageIds.h"
#include "model/Codes.h"

namespace centraltables {

using model::UncoupledLevel;

namespace {

constexpr int kRows = 10, kGeneralRows = 5;

FieldName RowField(int r) { return {"MemberFnc", r}; }

// The sizes of a general-mood record for the project's model.
struct GeneralLayout {
  // With MaxRelays 240 and MaxDimmers 120 there are 30 mask bytes, and a record takes 2 * 30 + 120
  // + 20 = 200 bytes.
  int relays, dimmers, maskBytes, size;
  explicit GeneralLayout(const model::Project& prj)
      : relays(RecordCount(prj.Limits.MaxRelays, 240)),
        dimmers(RecordCount(prj.Limits.MaxDimmers, 120)),
        maskBytes(relays / 8),
        size(2 * maskBytes + dimmers + 4 * kGeneralRows) {}
};

// Local and timed local moods share their layout but for the size of a row.
template <class Table>
void BuildRowMoods(BuildJob& job, int tableNo, const Table& table, int count, RowForm form) {
  // One toggle byte, then ten rows: 41 bytes for four-byte rows and 61 for six-byte rows.
  const int size = 1 + kRows * RowSize(form);
  TableWriter w(job, tableNo, count * size);
  for (int i = 0; i < count; ++i) {
    const auto& mood = table[i];
    w.Record(i, mood.Name.View());
    w.Put(i * size, mood.Toggle);
    int p = i * size + 1;
    for (int r = 0; r < kRows; ++r) p = w.Row(p, mood.MemberFnc[r], form, RowField(r));
  }
}

template <class Table>
bool ParseRowMoods(ParseJob& job, int tableNo, Table& table, int count, RowForm form, msg::Id name) {
  const int size = 1 + kRows * RowSize(form);
  TableReader r(job, tableNo, count * size);
  // Parsing stops after a record whose reads failed; later records stay untouched.
  for (int i = 0; i < count && r.Ok(); ++i) {
    auto& mood = table[i];
    mood.Toggle = r.Byte(i * size);
    int p = i * size + 1;
    for (int k = 0; k < kRows; ++k) p = r.Row(p, mood.MemberFnc[k], form, i, RowField(k));
    if (mood.MemberFnc[0].Fnc > 0) mood.Name = job.DefaultName(name, i);
  }
  return r.Ok();
}

}  // namespace

void BuildLocalMoodTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().LocalMoods;
  BuildRowMoods(job, tableNo, table, RecordCount(job.prj().Limits.MaxLocalMoods, table.size()),
                RowForm::CodeItemOptLevel);
}

bool ParseLocalMoodTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().LocalMoods;
  return ParseRowMoods(job, tableNo, table, RecordCount(job.prj().Limits.MaxLocalMoods, table.size()),
                       RowForm::CodeItemOptLevel, msg::LocalMood);
}

void BuildTimedLocalMoodTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().TimedLocalMoods;
  // Timed local moods use the whole table, with no model limit.
  BuildRowMoods(job, tableNo, table, int(table.size()), RowForm::CodeItemOptLevelDelay);
}

bool ParseTimedLocalMoodTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().TimedLocalMoods;
  return ParseRowMoods(job, tableNo, table, int(table.size()), RowForm::CodeItemOptLevelDelay, msg::TimedLocalMood);
}

void BuildGeneralMoodTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().GeneralMoods;
  const GeneralLayout l(job.prj());
  // The unit expects this length although the records take less; the zeros behind them are
  // never sent.
  TableWriter w(job, tableNo, int(table.size()) * (l.relays + l.dimmers + 4 * kGeneralRows));
  int p = 0;
  // p moves by the record size even for a skipped mood, so every mood keeps its place.
  for (int i = 0; i < int(table.size()); ++i, p += l.size) {
    const model::GeneralMoodRecord& mood = table[i];
    // A free mood goes as zeros of the full record size.
    if (mood.Name == model::NotUsedName) continue;
    w.Record(i, mood.Name.View());
    for (int byte = 0; byte < l.maskBytes; ++byte) {
      uint8_t uncoupled = 0, on = 0;
      for (int b = 0; b < 8; ++b) {
        // Relays are counted from 1, so bit b of mask byte `byte` is relay byte * 8 + b + 1.
        const uint8_t level = mood.RelayLevel[byte * 8 + b + 1];
        if (level == UncoupledLevel) uncoupled |= uint8_t(1 << b);
        if (level != UncoupledLevel && level != 0) on |= uint8_t(1 << b);
      }
      w.Put(p + byte, uncoupled);
      w.Put(p + l.maskBytes + byte, on);
    }
    // Dimmers are counted from 1 as well; dimmer d is byte d - 1 of the dimmer part.
    for (int d = 1; d <= l.dimmers; ++d) w.Put(p + 2 * l.maskBytes + d - 1, mood.DimmerLevel[d]);
    int q = p + 2 * l.maskBytes + l.dimmers;
    for (int r = 0; r < kGeneralRows; ++r) q = w.Row(q, mood.MemberFnc[r], RowForm::CodeItemOptLevel, RowField(r));
  }
}

bool ParseGeneralMoodTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().GeneralMoods;
  const GeneralLayout l(job.prj());
  // The reader's extent is the count times the record stride.
  TableReader r(job, tableNo, int(table.size()) * l.size);
  int p = 0;
  for (int i = 0; i < int(table.size()); ++i, p += l.size) {
    model::GeneralMoodRecord& mood = table[i];
    for (int byte = 0; byte < l.maskBytes; ++byte) {
      const uint8_t uncoupled = r.Byte(p + byte), on = r.Byte(p + l.maskBytes + byte);
      for (int b = 0; b < 8; ++b) {
        uint8_t& level = mood.RelayLevel[byte * 8 + b + 1];
        // Uncoupled wins over on, and an on relay comes back as 255 whatever level it was sent
        // with.
        level = (uncoupled >> b & 1) ? UncoupledLevel : (on >> b & 1) ? 255 : 0;
      }
    }
    for (int d = 1; d <= l.dimmers; ++d) mood.DimmerLevel[d] = r.Byte(p + 2 * l.maskBytes + d - 1);
    int q = p + 2 * l.maskBytes + l.dimmers;
    for (int k = 0; k < kGeneralRows; ++k) q = r.Row(q, mood.MemberFnc[k], RowForm::CodeItemOptLevel, i, RowField(k));
    // Every general mood is renamed, free ones included.
    mood.Name = job.DefaultName(msg::GeneralMood, i);
  }
  return r.Ok();
}

}  // namespace centraltables

/*
 * Provides the machinery the table builders and parsers share: diagnostic text, field naming, row
 * sizes, record counts, and TableWriter and TableReader. A writer binds to one block and sets its
 * image length. It then checks each value's range and position before storing it, recording errors
 * in the job's diagnostics rather than throwing. A reader returns bytes of the received buffer,
 * with zeros outside it, and keeps an ok flag that the parsers return.
 */
#include "centraltables/TableImage.h"

#include <algorithm>

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace centraltables {

using model::FncRef;
using model::GetMsg;

std::string ParseJob::DefaultName(msg::Id name, int index) const {
  // The name is the message text, a blank and the index, so index 3 ends in " 3".
  return GetMsg(env, name) + " " + std::to_string(index);
}

std::string FieldName::Str(std::string_view member) const {
  // Name "Key", index 3, sub "ShortFnc" and member "Fnc" give "Key[3].ShortFnc.Fnc"; when
  // everything else is empty, the member stands alone.
  std::string s(name);
  if (index >= 0) s += "[" + std::to_string(index) + "]";
  if (!sub.empty()) s.append(".").append(sub);
  if (!member.empty()) s.append(s.empty() ? "" : ".").append(member);
  return s;
}

int RowSize(RowForm form) {
  switch (form) {
    case RowForm::CodeItemOpt: return 3;
    case RowForm::CodeItemOptLevel: return 4;
    case RowForm::CodeItemOptLevelDelay: return 6;
  }
  // A form outside the three gives 0.
  return 0;
}

// A limit of 300 with room for 240 gives 240; a negative limit gives 0.
int RecordCount(int limit, size_t capacity) { return std::clamp(limit, 0, int(capacity)); }

Diagnostic MakeDiagnostic(const model::Env& env, Severity level, int table, int record, std::string_view name,
                          std::string_view field, int value, std::string_view what) {
  std::string text = GetMsg(env, msg::Table) + " " + std::to_string(table);
  // A negative record leaves the record part out; an empty field leaves out both field and value.
  if (record >= 0) text += ", " + GetMsg(env, msg::Record) + " " + std::to_string(record);
  if (!name.empty()) text.append(" (").append(name).append(")");
  if (!field.empty()) text.append(", ").append(field).append(" = ").append(std::to_string(value));
  text.append(model::Sign(env, ": ")).append(what);
  return {table, record, std::string(field), value, level, std::move(text)};
}

TableBlock* JobBlock(BuildJob& job, int tableNo) {
  TableBlock* block = job.blocks.Block(tableNo);
  if (!block)
    job.diags.push_back(MakeDiagnostic(job.env, Severity::Error, tableNo, -1, "", "", 0,
                                       GetMsg(job.env, msg::TheTableIsNotInTheSetOfTables)));
  return block;
}

std::string OutOfRangeText(const model::Env& env, int hi) {
  return GetMsg(env, msg::OutOfRangeAllowedIs) + " 0 " + GetMsg(env, msg::To) + " " + std::to_string(hi) + ".";
}

bool HasErrors(const Diagnostics& diags) {
  return std::any_of(diags.begin(), diags.end(), [](const Diagnostic& d) { return d.Level == Severity::Error; });
}

std::string DiagnosticsText(const Diagnostics& diags) {
  std::string text;
  for (const Diagnostic& d : diags) {
    // Texts are separated by a line feed and a carriage return, in that order.
    if (!text.empty()) text += "\n\r";
    text += d.Text;
  }
  return text;
}

// ---- writing

TableWriter::TableWriter(BuildJob& job, int tableNo, int length)
    : job_(job), table_(tableNo), block_(job.blocks.Block(tableNo)) {
  // Without a block, Writable drops every later write, so only this error is reported.
  if (!block_) {
    Fail("", 0, msg::TheTableIsNotInTheSetOfTables);
    return;
  }
  // The clamped length still fits the int16_t ImageLen.
  if (length > int(kBlockSize)) {
    Fail("", length, msg::TheTableIsLongerThanTheTableBuffer);
    length = int(kBlockSize);
  }
  block_->ImageLen = int16_t(length);
}

void TableWriter::Record(int index, std::string_view name) {
  record_ = index;
  name_ = name;
}

void TableWriter::Report(Severity level, const FieldName& field, std::string_view member, int value,
                         std::string_view what) {
  // The record name is reported without leading and trailing blanks; an all-blank name becomes
  // empty.
  size_t first = name_.find_first_not_of(' ');
  std::string_view name = first == std::string_view::npos ? std::string_view() : name_.substr(first);
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  job_.diags.push_back(MakeDiagnostic(job_.env, level, table_, record_, name, field.Str(member), value, what));
}

void TableWriter::Warn(const FieldName& field, int value, msg::Id what) {
  Report(Severity::Warning, field, {}, value, GetMsg(job_.env, what));
}

void TableWriter::Fail(const FieldName& field, int value, msg::Id what) {
  Report(Severity::Error, field, {}, value, GetMsg(job_.env, what));
}

bool TableWriter::Writable(int pos) {
  if (!block_) return false;
  if (pos >= 0 && pos < int(kBlockSize)) return true;
  // Only the first position outside the buffer is reported; later ones are dropped without a
  // message.
  if (!overrun_) {
    overrun_ = true;
    Fail("", pos, msg::TheTableIsLongerThanTheTableBuffer);
  }
  return false;
}

void TableWriter::Put(int pos, uint8_t value) {
  if (Writable(pos)) block_->Image[pos] = value;
}

void TableWriter::Byte(int pos, int value, const FieldName& field, std::string_view member) {
  // An out-of-range value is reported and nothing is written, so the byte keeps what it held.
  if (value < 0 || value > 255) {
    Report(Severity::Error, field, member, value, OutOfRangeText(job_.env, 255));
    return;
  }
  Put(pos, uint8_t(value));
}

void TableWriter::Word(int pos, int value, const FieldName& field, std::string_view member) {
  // A received high byte of 128 or more does not fit the signed field: send only what comes back.
  if (value < 0 || value > 32767) {
    Report(Severity::Error, field, member, value, OutOfRangeText(job_.env, 32767));
    return;
  }
  // High byte first: 300 goes as 1, 44.
  Put(pos, uint8_t(value >> 8));
  Put(pos + 1, uint8_t(value & 255));
}

int TableWriter::Row(int pos, const FncRef& ref, RowForm form, const FieldName& field) {
  Byte(pos, ref.Fnc, field, "Fnc");
  Byte(pos + 1, ref.Load, field, "Load");
  Byte(pos + 2, ref.Opt, field, "Opt");
  // The level goes with the four- and six-byte forms, and the delay only with the six-byte one.
  if (form != RowForm::CodeItemOpt) Byte(pos + 3, ref.Lvl, field, "Lvl");
  if (form == RowForm::CodeItemOptLevelDelay) Word(pos + 4, ref.Delay, field, "Delay");
  return pos + RowSize(form);
}

void TableWriter::Text(int pos, std::string_view bytes) {
  // Bytes go as given, with no padding or terminator.
  for (size_t i = 0; i < bytes.size(); ++i) Put(pos + int(i), uint8_t(bytes[i]));
}

// ---- reading

TableReader::TableReader(ParseJob& job, int tableNo, int extent)
    : job_(job), table_(tableNo), block_(job.blocks.Block(tableNo)) {
  if (!block_) {
    ok_ = false;
    job_.diags.push_back(MakeDiagnostic(job_.env, Severity::Error, tableNo, -1, "", "", 0,
                                        GetMsg(job_.env, msg::TheTableIsNotInTheSetOfTables)));
    return;
  }
  // A longer reception only draws a warning; parsing goes on.
  if (block_->RecvLen > extent)
    job_.diags.push_back(MakeDiagnostic(job_.env, Severity::Warning, tableNo, -1, "", "RecvLen", block_->RecvLen,
                                        GetMsg(job_.env, msg::TheTableReceivedIsLongerThanThisModels)));
}

uint8_t TableReader::Byte(int pos) const {
  // Positions outside the buffer read as 0, and so does every position when there is no block.
  return block_ && pos >= 0 && pos < int(kBlockSize) ? block_->RecvBuf[size_t(pos)] : 0;
}

bool TableReader::Word(int pos, int16_t& out, int record, const FieldName& field, std::string_view member) {
  uint8_t hi = Byte(pos), lo = Byte(pos + 1);
  // A high byte of 128 or more is reported, clears ok_ and leaves `out` unchanged.
  if (hi >= 128) {
    int value = hi * 256 + lo;
    job_.diags.push_back(MakeDiagnostic(job_.env, Severity::Error, table_, record, "", field.Str(member), value,
                                        OutOfRangeText(job_.env, 32767)));
    ok_ = false;
    return false;
  }
  out = int16_t(hi * 256 + lo);
  return true;
}

int TableReader::Row(int pos, FncRef& ref, RowForm form, int record, const FieldName& field) {
  ref.Fnc = Byte(pos);
  ref.Load = Byte(pos + 1);
  ref.Opt = Byte(pos + 2);
  if (form != RowForm::CodeItemOpt) ref.Lvl = Byte(pos + 3);
  // Row ignores Word's result; a failure still shows in Ok().
  if (form == RowForm::CodeItemOptLevelDelay) Word(pos + 4, ref.Delay, record, field, "Delay");
  return pos + RowSize(form);
}

}  // namespace centraltables

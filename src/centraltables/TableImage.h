#pragma once
// What every table builder and parser shares: writing one-byte fields with a range check and
// 16-bit values high byte first into a block's image, reading them back from the received
// bytes, and turning what does not fit into a diagnostic instead of an abort.
#include <cstdint>
#include <string>
#include <string_view>

#include "centraltables/Diagnostics.h"
#include "centraltables/TableBlock.h"
#include "messages/MessageIds.h"
#include "model/Env.h"
#include "platform/Locale.h"

namespace centraltables {

struct BuildJob {
  const model::Env& env;
  TableBlocks& blocks;
  Diagnostics& diags;
  // From the user's settings: the decimal separator of the lux texts, and the day of the send
  // that the LCD banner shows.
  char Decimal = '.';
  platform::LocalDateTime Today{};

  const model::Project& prj() const { return env.prj; }
};

// env.prj is the project being rebuilt; default names come in its language.
struct ParseJob {
  model::Env& env;
  const TableBlocks& blocks;
  Diagnostics& diags;

  model::Project& prj() { return env.prj; }
  // Message `name`, a blank and the record index: the name of a received item.
  std::string DefaultName(msg::Id name, int index) const;
};

// The form in which a function row travels. The item number always comes before the option.
enum class RowForm {
  CodeItemOpt,            // Fnc, Load, Opt
  CodeItemOptLevel,       // Fnc, Load, Opt, Lvl
  CodeItemOptLevelDelay,  // Fnc, Load, Opt, Lvl, Delay as a 16-bit value
};
int RowSize(RowForm form);

// The number of records a table holds: the model's limit, never more than the project table.
int RecordCount(int limit, size_t capacity);

// A diagnostic whose text reads "Table 3, record 5 (Hall), OutputFnc.Load = 300: " and then
// `what`; a record below 0 and an empty name or field are left out.
Diagnostic MakeDiagnostic(const model::Env& env, Severity level, int table, int record, std::string_view name,
                          std::string_view field, int value, std::string_view what);
// The block of `tableNo`; nullptr, with an error in the job, when the table is not in the set.
TableBlock* JobBlock(BuildJob& job, int tableNo);

// "out of range, allowed is 0 to hi."
std::string OutOfRangeText(const model::Env& env, int hi);

// A field's name for a diagnostic, put together only when one is made: "Key[5].LongFnc".
struct FieldName {
  FieldName(const char* name) : name(name) {}
  FieldName(std::string_view name, int index, std::string_view sub = {}) : name(name), index(index), sub(sub) {}
  std::string Str(std::string_view member = {}) const;

  std::string_view name;
  int index = -1;        // "[index]" after the name when not negative
  std::string_view sub;  // ".sub" after that
};

class TableWriter {
 public:
  // Sets ImageLen of block `tableNo` to `length`. A table outside the set, or an image longer
  // than the buffer, is reported; nothing beyond the buffer is written.
  TableWriter(BuildJob& job, int tableNo, int length);

  // Diagnostics name this record, and its name when not blank, until the next call. The name
  // is a view into the project, which outlives the build.
  void Record(int index, std::string_view name = {});

  // A value that must fit one byte.
  void Byte(int pos, int value, const FieldName& field, std::string_view member = {});
  // A value that must fit 0..32767, high byte first.
  void Word(int pos, int value, const FieldName& field, std::string_view member = {});
  // A value that is a byte already.
  void Put(int pos, uint8_t value);
  // A row in the given form; returns the position behind it.
  int Row(int pos, const model::FncRef& ref, RowForm form, const FieldName& field);
  // Text bytes as they stand.
  void Text(int pos, std::string_view bytes);

  void Warn(const FieldName& field, int value, msg::Id what);
  void Fail(const FieldName& field, int value, msg::Id what);

  int Table() const { return table_; }

 private:
  void Report(Severity level, const FieldName& field, std::string_view member, int value, std::string_view what);
  bool Writable(int pos);

  BuildJob& job_;
  int table_;
  TableBlock* block_;
  bool overrun_ = false;
  int record_ = -1;
  std::string_view name_;
};

class TableReader {
 public:
  // `extent`: the bytes that this model's records take. When the link recorded more, the table
  // is still read with this model's records, and a warning says the unit may be of another
  // model.
  TableReader(ParseJob& job, int tableNo, int extent);

  // False once a value did not fit (or when the table is not in the set).
  bool Ok() const { return ok_; }
  // Positions never received read as 0.
  uint8_t Byte(int pos) const;
  // High byte first into a signed 16-bit field; a high byte of 128 or more fails the table.
  bool Word(int pos, int16_t& out, int record, const FieldName& field, std::string_view member = {});
  // Reads a row in the given form (only the fields it carries); returns the position behind it.
  int Row(int pos, model::FncRef& ref, RowForm form, int record, const FieldName& field);

 private:
  ParseJob& job_;
  int table_;
  const TableBlock* block_;
  bool ok_ = true;
};

}  // namespace centraltables
